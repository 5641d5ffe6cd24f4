// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes; plus whole-file helpers on it.
//
// Every step is checked: a directory that cannot be made, a file that cannot
// be written or read throws std::runtime_error naming the path and the
// system's reason, so that a test never goes on against a directory that is
// not there. `prefix` starts the directory's name (any bytes the file system
// takes, such as UTF-8 accents). One thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mz::test {

class TempDir {
public:
    explicit TempDir(std::string_view prefix = "mz-test-");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory with its trailing separator, as the engine and the
    // settings want it.
    std::string dir() const { return path_ + "/"; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    // The names of the directory's entries, sorted.
    std::vector<std::string> names() const;

private:
    std::string path_;
};

} // namespace mz::test
