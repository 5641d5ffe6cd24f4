#include "platform/SingleInstance.h"

#include "platform/DesktopSession.h"
#include "platform/UnixSocket.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace mz {

namespace {

constexpr int kLockWaitMs = 10000;

// Sends the request to a copy listening at `path`; false when none listens.
bool sendRequest(const QString& path) {
    const int fd = ConnectUnixSocket(path);
    if (fd < 0)
        return false;
    bool sent = true;
    const QByteArray request = QByteArray(SingleInstance::kOpenOptions) + '\n';
    qsizetype done = 0;
    while (sent && done < request.size()) {
        const ssize_t n =
            ::send(fd, request.constData() + done, static_cast<size_t>(request.size() - done), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        sent = n > 0;
        done += n > 0 ? n : 0;
    }
    ::close(fd);
    return sent;
}

} // namespace

QString SingleInstance::SocketPath(const SessionEnvironment& env, const QString& sessionId, uint userId) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(sessionId.toUtf8() + '\n' + env.display.toUtf8() + '\n' + env.waylandDisplay.toUtf8());
    const QString key = QStringLiteral("morvek-zefra-%1-%2.sock")
                            .arg(userId)
                            .arg(QString::fromLatin1(hash.result().toHex().left(12)));
    const QString dir =
        !env.runtimeDir.isEmpty() && QFileInfo(env.runtimeDir).isDir() ? env.runtimeDir : QDir::tempPath();
    return QDir(dir).filePath(key);
}

QString SingleInstance::SocketPathForProcess(const SessionEnvironment& env) {
    return SocketPath(env, QString::fromLocal8Bit(qgetenv("XDG_SESSION_ID")), ::getuid());
}

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent), path_(std::move(socketPath)), lock_(path_ + QStringLiteral(".lock")) {
    lock_.setStaleLockTime(0); // a lock is stale only when its holder is gone
}

SingleInstance::~SingleInstance() {
    if (server_)
        server_->close();
}

bool SingleInstance::HandOver() {
    // Held until Listen(): a copy started meanwhile waits, then finds this one.
    if (!lock_.tryLock(kLockWaitMs))
        return sendRequest(path_);
    if (sendRequest(path_)) {
        lock_.unlock();
        return true;
    }
    return false;
}

bool SingleInstance::Listen() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // Nobody answered HandOver(): a socket file still there is left over.
    QLocalServer::removeServer(path_);
    const bool ok = server_->listen(path_);
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
    if (lock_.isLocked())
        lock_.unlock();
    return ok;
}

void SingleInstance::onConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // A later copy writes its request and goes: what it wrote is read
        // before the socket is let go.
        const auto drain = [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine().trimmed() == kOpenOptions)
                    emit OptionsRequested();
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, drain);
        connect(socket, &QLocalSocket::disconnected, this, [socket, drain] {
            drain();
            socket->deleteLater();
        });
        drain();
    }
}

} // namespace mz
