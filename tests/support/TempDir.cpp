/*
 * Implements TempDir with the POSIX mkdtemp call and std::filesystem. The constructor makes the
 * directory and the destructor removes it recursively, ignoring errors. The write, read and exists
 * helpers address files by name through file(). Failures in construction, write and read go
 * through fail(), which throws with the path and strerror text.
 */
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace mz::test {

namespace {

// Message shape: what "path": system reason.
[[noreturn]] void fail(const std::string& what, const std::string& path, int err) {
    throw std::runtime_error(what + " \"" + path + "\": " + std::strerror(err));
}

} // namespace

TempDir::TempDir(std::string_view prefix) {
    // mkdtemp replaces the six trailing X characters in place and creates the directory, so
    // `pattern` becomes its path.
    std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        fail("cannot make the temporary directory", pattern, errno);
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out << bytes;
    // Closing first makes a failed flush show in the stream state checked next.
    out.close();
    if (!out)
        fail("cannot write", file(name), errno);
}

std::string TempDir::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    if (!in)
        fail("cannot read", file(name), errno);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TempDir::exists(const std::string& name) const {
    std::error_code ec;
    return std::filesystem::exists(file(name), ec);
}

std::vector<std::string> TempDir::names() const {
    std::vector<std::string> out;
    // Directory iteration order is unspecified, hence the sort; a missing directory makes the
    // iterator throw.
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        out.push_back(entry.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace mz::test
