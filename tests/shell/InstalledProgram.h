// A copy of the program installed in a prefix of its own, as an
// installation lays it out, with a settings file of a one-second interval
// and two seconds on screen, drawing from the given source ("Promesas"
// unless named), and a home and a configuration folder of its own. Removed
// with the object. The test target defines MZ_PROGRAM (the built program)
// and MZ_DATA (the data folder).
#pragma once

#include "tests/XDesktop.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace mz::test {

class Installed {
public:
    explicit Installed(const QByteArray& source = "Promesas") {
        const QString app = dir_.filePath("lib/morvek-zefra");
        const QString share = dir_.filePath("share/morvek-zefra");
        QDir().mkpath(app);
        QDir().mkpath(share);
        QDir().mkpath(dir_.filePath("home"));
        QDir().mkpath(dir_.filePath("config"));
        ok_ = QFile::copy(QStringLiteral(MZ_PROGRAM), app + "/morvek-zefra") &&
              QFile::copy(QStringLiteral(MZ_DATA) + "/RV1960n.xml", share + "/RV1960n.xml") &&
              QFile::copy(QStringLiteral(MZ_DATA) + "/Favoritos.xml", app + "/Favoritos.xml") &&
              QFile::copy(QStringLiteral(MZ_DATA) + "/leeme.htm", app + "/leeme.htm");
        QFile ini(app + "/Kovrin.ini");
        ok_ = ok_ && ini.open(QIODevice::WriteOnly) &&
              ini.write("; Kovrin\r\n\r\n\r\n[Fuente]\r\nFuenteVersos=" + source +
                        "\r\n\r\n[Frecuencia]\r\nSegundos=1\r\n\r\n"
                        "[ZefraWnd]\r\nDesplegado=2\r\nAutoHide=1\r\nIcono=0\r\nEstilo=3\r\nAmplitud=40\r\n"
                        "Posicion=1\r\n") > 0;
    }
    bool ok() const { return ok_; }
    QString program() const { return dir_.filePath("lib/morvek-zefra/morvek-zefra"); }
    QString path(const QString& rel) const { return dir_.filePath(rel); }

    // A desktop's environment with this installation's home and
    // configuration folders.
    QProcessEnvironment Env(QProcessEnvironment desktop) const {
        desktop.insert("HOME", path("home"));
        desktop.insert("XDG_CONFIG_HOME", path("config"));
        return desktop;
    }

    // The installed program started on `env` in its home folder, not beside
    // the program; `prepare` sets the process up further before it starts.
    std::unique_ptr<QProcess> Start(const QProcessEnvironment& env, const QStringList& args = {},
                                    const std::function<void(QProcess&)>& prepare = {}) const {
        auto p = NewChild();
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(path("home"));
        if (prepare)
            prepare(*p);
        p->start(program(), args);
        p->waitForStarted(kStartTimeoutMs);
        return p;
    }

private:
    QTemporaryDir dir_;
    bool ok_ = false;
};

} // namespace mz::test
