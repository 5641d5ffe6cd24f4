/*
 * Connects to a Unix-domain stream socket with plain POSIX calls and returns the descriptor or -1.
 */
#include "platform/UnixSocket.h"

#include <QByteArray>
#include <QFile>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace mz {

int ConnectUnixSocket(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un addr{};
    // sun_path must also hold the terminating zero that the zeroed addr supplies, so a name as
    // long as the array is refused.
    if (name.isEmpty() || static_cast<size_t>(name.size()) >= sizeof addr.sun_path)
        return -1;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, name.constData(), static_cast<size_t>(name.size()));
    // SOCK_CLOEXEC keeps the descriptor from passing into processes started later.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace mz
