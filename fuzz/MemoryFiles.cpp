/*
 * Gives the fuzz harnesses a file layer held in a map from full path to content. A reader copies
 * the content when it opens, so later writes or renames do not change what it reads. A writer
 * collects bytes and stores them under its path only on Close, which its destructor also calls.
 */
#include "fuzz/MemoryFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace mz::fuzz {

namespace {

class MemoryReader : public TReadFile {
public:
    MemoryReader(std::string content, bool map) : content_(std::move(content)), map_(map) {}
    std::string_view Map() override { return map_ ? std::string_view(content_) : std::string_view(); }
    long Read(char* buffer, size_t size) override {
        // pos_ never passes size(), so at the end n is 0 and Read answers 0; this reader never
        // answers -1.
        const size_t n = std::min(size, content_.size() - pos_);
        std::memcpy(buffer, content_.data() + pos_, n);
        pos_ += n;
        return static_cast<long>(n);
    }

private:
    std::string content_;
    bool map_;
    size_t pos_ = 0;
};

class MemoryWriter : public TWriteFile {
public:
    MemoryWriter(TMemoryFiles& files, std::string path) : files_(files), path_(std::move(path)) {}
    ~MemoryWriter() override { Close(); }
    bool Write(const char* data, size_t size) override {
        content_.append(data, size);
        return true;
    }
    bool Sync() override { return true; }
    bool Close() override {
        // closed_ makes the store happen once, whichever of Close and the destructor comes first.
        if (!closed_)
            files_.Files[path_] = content_;
        closed_ = true;
        return true;
    }

private:
    TMemoryFiles& files_;
    std::string path_;
    std::string content_;
    bool closed_ = false;
};

} // namespace

bool TMemoryFiles::Inside(const std::string& path) {
    const std::string root = Root;
    // With Root "/mem/db/", "/mem/db/T.xml" is inside, but "/mem/db/" (nothing after Root),
    // "/mem/db/a/b" and "/mem/db/.." are not.
    return path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
           path.find('/', root.size()) == std::string::npos && path.substr(root.size()) != "." &&
           path.substr(root.size()) != "..";
}

std::optional<std::vector<std::string>> TMemoryFiles::ListDir(const std::string& dir) {
    std::string d = dir;
    // Adding the slash makes "/mem/db" and "/mem/db/" both match Root; every other directory
    // answers ENOENT.
    if (d.empty() || d.back() != '/')
        d += '/';
    if (d != Root) {
        errno = ENOENT;
        return std::nullopt;
    }
    std::vector<std::string> names;
    // The names are the keys with Root cut off, so they come in the map's sorted order.
    for (const auto& [path, content] : Files)
        names.push_back(path.substr(d.size()));
    return names;
}

bool TMemoryFiles::Exists(const std::string& path) {
    return Files.count(path) > 0;
}

bool TMemoryFiles::Remove(const std::string& path) {
    if (Files.erase(path) > 0)
        return true;
    errno = ENOENT;
    return false;
}

bool TMemoryFiles::Rename(const std::string& from, const std::string& to) {
    auto it = Files.find(from);
    if (it == Files.end() || !Inside(to)) {
        // A missing source is reported before a target outside Root.
        errno = it == Files.end() ? ENOENT : EROFS;
        return false;
    }
    std::string content = std::move(it->second);
    Files.erase(it);
    Files[to] = std::move(content);
    return true;
}

std::unique_ptr<TReadFile> TMemoryFiles::OpenRead(const std::string& path) {
    auto it = Files.find(path);
    if (it == Files.end()) {
        errno = ENOENT;
        return nullptr;
    }
    return std::make_unique<MemoryReader>(it->second, MapFiles);
}

std::unique_ptr<TWriteFile> TMemoryFiles::Create(const std::string& path, const std::string&,
                                                 bool mustBeNew) {
    if (!Inside(path)) {
        errno = EROFS;
        return nullptr;
    }
    if (mustBeNew && Files.count(path) > 0) {
        errno = EEXIST;
        return nullptr;
    }
    // On an existing path the old content stays visible until Close overwrites it; modeFrom is
    // ignored.
    Files[path]; // a created file exists at once, empty
    return std::make_unique<MemoryWriter>(*this, path);
}

bool TMemoryFiles::SyncDir(const std::string&) {
    return true;
}

} // namespace mz::fuzz
