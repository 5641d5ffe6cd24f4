/*
 * POSIX implementation of TFileLayer. PosixFileLayer opens descriptors and hands each one to a
 * PosixReadFile or PosixWriteFile, which owns it and closes it on destruction. Failures return
 * false or null, with errno as the system left it or set here to EISDIR, ENOSPC or EBADF.
 * DefaultFileLayer gives every caller one shared static instance.
 */
#include "fsys/FileLayer.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mz {

namespace {

class PosixReadFile final : public TReadFile {
public:
    explicit PosixReadFile(int fd) : fd_(fd) {}
    ~PosixReadFile() override {
        if (map_)
            ::munmap(map_, mapSize_);
        ::close(fd_);
    }
    PosixReadFile(const PosixReadFile&) = delete;
    PosixReadFile& operator=(const PosixReadFile&) = delete;

    // Retries when a signal interrupts the call. It returns -1 with errno on failure, 0 at end of
    // file, or otherwise the bytes read, which can be fewer than asked.
    long Read(char* buffer, size_t size) override {
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, size);
            if (n < 0 && errno == EINTR)
                continue;
            return static_cast<long>(n);
        }
    }

    // The program replaces its files by renaming a new file over them and
    // never rewrites one in place, so a mapped content stays whole while it
    // is read.
    std::string_view Map() override {
        if (!map_) {
            struct stat st;
            // A failed fstat, a file that is not regular, and an empty file all give an empty
            // view, just as a failed mmap does.
            if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0)
                return {};
            // A private read-only mapping, with pages read in up front by MAP_POPULATE. The
            // mapping is kept until destruction, so later calls return the same view, and the view
            // must not outlive this object.
            void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE,
                             fd_, 0);
            if (p == MAP_FAILED)
                return {};
            map_ = p;
            mapSize_ = static_cast<size_t>(st.st_size);
        }
        return {static_cast<const char*>(map_), mapSize_};
    }

private:
    int fd_;
    void* map_ = nullptr;
    size_t mapSize_ = 0;
};

class PosixWriteFile final : public TWriteFile {
public:
    explicit PosixWriteFile(int fd) : fd_(fd) {}
    ~PosixWriteFile() override {
        if (fd_ >= 0)
            ::close(fd_);
    }
    PosixWriteFile(const PosixWriteFile&) = delete;
    PosixWriteFile& operator=(const PosixWriteFile&) = delete;

    bool Write(const char* data, size_t size) override {
        while (size > 0) {
            const ssize_t n = ::write(fd_, data, size);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            if (n == 0) { // nothing written and no reason given: the device is full
                errno = ENOSPC;
                return false;
            }
            data += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }
    bool Sync() override { return ::fsync(fd_) == 0; }
    bool Close() override {
        // fd_ is cleared before closing, so the destructor never closes it again, even when close
        // fails; a second Close reports EBADF.
        const int fd = fd_;
        fd_ = -1;
        if (fd < 0) {
            errno = EBADF;
            return false;
        }
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

class PosixFileLayer final : public TFileLayer {
public:
    std::optional<std::vector<std::string>> ListDir(const std::string& dir) override {
        // Empty text means the current directory. Names come in readdir order, without "." and
        // "..".
        DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
        if (!d)
            return std::nullopt;
        std::vector<std::string> names;
        while (const dirent* e = ::readdir(d)) {
            const std::string_view name(e->d_name);
            if (name != "." && name != "..")
                names.emplace_back(name);
        }
        ::closedir(d);
        return names;
    }
    bool Exists(const std::string& path) override {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0;
    }
    bool Remove(const std::string& path) override { return ::unlink(path.c_str()) == 0; }
    bool Rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0;
    }
    std::unique_ptr<TReadFile> OpenRead(const std::string& path) override {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return nullptr;
        struct stat st;
        const bool statted = ::fstat(fd, &st) == 0;
        // A directory can be opened read-only, so it is refused here with EISDIR. A failed fstat's
        // errno is kept across the close.
        if (!statted || S_ISDIR(st.st_mode)) {
            const int err = statted ? EISDIR : errno;
            ::close(fd);
            errno = err;
            return nullptr;
        }
        return std::make_unique<PosixReadFile>(fd);
    }
    std::unique_ptr<TWriteFile> Create(const std::string& path, const std::string& modeFrom,
                                       bool mustBeNew) override {
        mode_t mode = 0666;
        struct stat st;
        // Copies all of modeFrom's mode bits, special bits included. Without modeFrom, or if it
        // cannot be statted, the file gets 0666 narrowed by the umask. Example: a 0640 target
        // gives a 0640 file, and fchmod restores those bits even under umask 077.
        if (!modeFrom.empty() && ::stat(modeFrom.c_str(), &st) == 0)
            mode = st.st_mode & 07777;
        // mustBeNew adds O_EXCL, so an existing name fails with EEXIST, which TAtomicFile::Create
        // retries on. Otherwise O_TRUNC empties a left-over file of that name.
        const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mustBeNew ? O_EXCL : O_TRUNC);
        const int fd = ::open(path.c_str(), flags, mode);
        if (fd < 0)
            return nullptr;
        if (!modeFrom.empty())
            ::fchmod(fd, mode); // the umask must not narrow a table's own bits
        return std::make_unique<PosixWriteFile>(fd);
    }
    bool SyncDir(const std::string& dir) override {
        // O_DIRECTORY makes the open fail for a path that is not a directory. fsync's errno is
        // kept across the close.
        const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool ok = ::fsync(fd) == 0;
        const int err = errno;
        ::close(fd);
        errno = err;
        return ok;
    }
};

} // namespace

TFileLayer& DefaultFileLayer() {
    // One layer for the whole program, made on the first call.
    static PosixFileLayer layer;
    return layer;
}

} // namespace mz
