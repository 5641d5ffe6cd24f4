// A read-only directory without permission bits: preloaded into the program
// (LD_PRELOAD), this library makes every call that would create, change,
// rename or remove a file inside the directory MZ_READ_ONLY_DIR fail with
// EROFS, as a read-only mount does. Reads pass. The test suite runs as root,
// where clearing the write bits of a directory stops nothing.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {

namespace {

// Returns nonzero when path is the directory named by MZ_READ_ONLY_DIR or lies below it. Paths are
// compared as text, with no resolving. An unset or empty variable, or a null path, gives 0, so
// every call passes through.
int inside(const char* path) {
    const char* dir = getenv("MZ_READ_ONLY_DIR");
    if (!dir || !*dir || !path)
        return 0;
    size_t n = strlen(dir);
    // Trailing slashes of the variable are dropped, keeping at least one character. For "/ro/", n
    // becomes 3: "/ro/x" matches because path[3] is '/', "/ro" matches because path[3] is '\0',
    // and "/roads" does not because path[3] is 'a'.
    while (n > 1 && dir[n - 1] == '/')
        --n;
    return strncmp(path, dir, n) == 0 && (path[n] == '/' || path[n] == '\0');
}

// Any flag that writes, creates or truncates counts. O_RDONLY is zero, so a plain read open never
// counts.
int writes(int flags) {
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
}

// Fails the way the wrapped calls fail: errno is set to EROFS and the result is -1.
int refuse(void) {
    errno = EROFS;
    return -1;
}

} // namespace

// Finds the next definition of the same symbol after this library, normally the C library's, and
// casts it to the wrapper's own type. The lookup is repeated on each call.
#define NEXT(name) (reinterpret_cast<decltype(&name)>(dlsym(RTLD_NEXT, #name)))

// The variadic mode is read only when O_CREAT or O_TMPFILE is set, because only then does a caller
// pass one; otherwise 0 is forwarded. Only writing opens of a path inside are refused.
#define OPEN_LIKE(name)                                                                                      \
    int name(const char* path, int flags, ...) {                                                             \
        mode_t mode = 0;                                                                                     \
        if (flags & (O_CREAT | O_TMPFILE)) {                                                                 \
            va_list ap;                                                                                      \
            va_start(ap, flags);                                                                             \
            mode = va_arg(ap, mode_t);                                                                       \
            va_end(ap);                                                                                      \
        }                                                                                                    \
        if (writes(flags) && inside(path))                                                                   \
            return refuse();                                                                                 \
        return NEXT(name)(path, flags, mode);                                                                \
    }
// Both names are wrapped, since a program may reach either.
OPEN_LIKE(open)
OPEN_LIKE(open64)

#define OPENAT_LIKE(name)                                                                                    \
    int name(int dirfd, const char* path, int flags, ...) {                                                  \
        mode_t mode = 0;                                                                                     \
        if (flags & (O_CREAT | O_TMPFILE)) {                                                                 \
            va_list ap;                                                                                      \
            va_start(ap, flags);                                                                             \
            mode = va_arg(ap, mode_t);                                                                       \
            va_end(ap);                                                                                      \
        }                                                                                                    \
        if (writes(flags) && inside(path))                                                                   \
            return refuse();                                                                                 \
        return NEXT(name)(dirfd, path, flags, mode);                                                         \
    }
OPENAT_LIKE(openat)
OPENAT_LIKE(openat64)

int creat(const char* path, mode_t mode) {
    // creat always creates or truncates, so any path inside is refused whatever the mode.
    return inside(path) ? refuse() : NEXT(creat)(path, mode);
}

// Any mode with 'w', 'a' or '+' writes. fopen reports failure with a null FILE*, so refuse()
// cannot be used here and errno is set by hand.
FILE* fopen(const char* path, const char* mode) {
    if (inside(path) && strpbrk(mode, "wa+")) {
        errno = EROFS;
        return nullptr;
    }
    return NEXT(fopen)(path, mode);
}

// Either side inside is refused, so a file can be neither moved into the directory nor out of it.
int rename(const char* from, const char* to) {
    return inside(from) || inside(to) ? refuse() : NEXT(rename)(from, to);
}

// The paths are checked as given, without joining them to their directory descriptors.
int renameat(int fromfd, const char* from, int tofd, const char* to) {
    return inside(from) || inside(to) ? refuse() : NEXT(renameat)(fromfd, from, tofd, to);
}

int renameat2(int fromfd, const char* from, int tofd, const char* to, unsigned int flags) {
    return inside(from) || inside(to) ? refuse() : NEXT(renameat2)(fromfd, from, tofd, to, flags);
}

// Removing a name inside the directory is refused, as a read-only mount does.
int unlink(const char* path) {
    return inside(path) ? refuse() : NEXT(unlink)(path);
}

int remove(const char* path) {
    return inside(path) ? refuse() : NEXT(remove)(path);
}

// No new directory may be made inside it, nor the directory itself once it is gone.
int mkdir(const char* path, mode_t mode) {
    return inside(path) ? refuse() : NEXT(mkdir)(path, mode);
}

} // extern "C"
