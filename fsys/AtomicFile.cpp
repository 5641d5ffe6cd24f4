#include "fsys/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace mz {

namespace {

// Hidden, next to the target, and unique per process and attempt.
std::string uniqueTempName(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    const auto slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    return dir + "." + base + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// The file a path finally names: a symbolic link is replaced through, not
// over. A dangling link has nothing to follow, so the link itself is replaced.
std::string resolveLink(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr)
        return path;
    return resolved;
}

// Keeps errno across clean-up calls that may change it.
class SavedErrno {
public:
    SavedErrno() : err_(errno) {}
    ~SavedErrno() { errno = err_; }
    int value() const { return err_; }

private:
    int err_;
};

} // namespace

std::string DirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

TAtomicFile::TAtomicFile(TFileLayer& files, std::string target, std::string temp)
    : files_(files), target_(std::move(target)), temp_(std::move(temp)) {}

TAtomicFile::~TAtomicFile() {
    if (created_) {
        SavedErrno keep;
        files_.Remove(temp_);
    }
}

std::unique_ptr<TWriteFile> TAtomicFile::Create() {
    if (!temp_.empty()) {
        auto file = files_.Create(temp_, target_);
        created_ = file != nullptr;
        return file;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp_ = uniqueTempName(target_);
        if (auto file = files_.Create(temp_, target_, true)) {
            created_ = true;
            return file;
        }
        if (errno != EEXIST)
            break;
    }
    return nullptr;
}

bool TAtomicFile::MoveTo(const std::string& name) {
    if (!created_) {
        errno = ENOENT;
        return false;
    }
    if (!files_.Rename(temp_, name))
        return false;
    created_ = false;
    return true;
}

bool TAtomicFile::Commit() {
    if (!MoveTo(target_))
        return false;
    // A failure here is not reported: the target already holds the new
    // content in full either way.
    SavedErrno keep;
    files_.SyncDir(DirectoryOf(target_));
    return true;
}

int ReadWholeFile(TFileLayer& files, const std::string& path, std::string& content) {
    content.clear();
    auto file = files.OpenRead(path);
    if (!file)
        return errno;
    char buffer[1 << 16];
    for (;;) {
        const long n = file->Read(buffer, sizeof buffer);
        if (n < 0)
            return errno;
        if (n == 0)
            return 0;
        content.append(buffer, static_cast<size_t>(n));
    }
}

int ReplaceWholeFile(TFileLayer& files, const std::string& path, std::string_view content) {
    TAtomicFile atomic(files, resolveLink(path));
    auto file = atomic.Create();
    if (!file)
        return errno;
    if (!file->Write(content.data(), content.size()) || !file->Sync()) {
        const SavedErrno err;
        file->Close();
        return err.value();
    }
    if (!file->Close() || !atomic.Commit())
        return errno;
    return 0;
}

} // namespace mz
