/*
 * Reads the /proc/self/exe link and cuts it after its last slash, giving the directory with a
 * trailing slash, or empty text on failure.
 */
#include "fsys/ExecutableDir.h"

#include <climits>
#include <unistd.h>

namespace mz {

std::string ExecutableDir() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    const std::string exe(buffer, static_cast<size_t>(n));
    const size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash + 1);
}

} // namespace mz
