// One copy of the program per user and graphical session.
//
// The first copy listens on a local socket whose name is made of the user
// and the session (the login session's id and the displays it runs on). A
// later start finds it, asks it to open its options window and ends; the
// first copy raises OptionsRequested for each such request.
//
// Use: in main(), before the application object, HandOver(); when it
// answers true, another copy took the request and this process ends with
// status 0. Otherwise create the application object and call Listen(). A
// lock file beside the socket makes the look-up and the listening one step,
// so two copies started at the same moment never both run; a socket left
// behind by a copy that died is taken over.
//
// A QObject of the user-interface thread; Listen() needs the application
// object, HandOver() does not (it uses the socket directly).
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

namespace mz {

struct SessionEnvironment;

class SingleInstance : public QObject {
    Q_OBJECT

public:
    // The request a later copy sends.
    static constexpr const char* kOpenOptions = "opciones";

    // The socket's path for this user and session: in the user's runtime
    // directory when there is one, else in the temporary directory.
    static QString SocketPath(const SessionEnvironment& env, const QString& sessionId, uint userId);
    // The running process's socket path.
    static QString SocketPathForProcess(const SessionEnvironment& env);

    explicit SingleInstance(QString socketPath, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when a running copy took the request to open its options.
    bool HandOver();
    // Starts listening; false when the socket cannot be made (the program
    // then runs without being found by later starts).
    bool Listen();

    const QString& Path() const { return path_; }

signals:
    void OptionsRequested();

private:
    void onConnection();

    QString path_;
    QLockFile lock_;
    QLocalServer* server_ = nullptr; // child
};

} // namespace mz
