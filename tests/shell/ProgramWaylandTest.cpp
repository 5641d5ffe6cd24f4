// The program in a Wayland session, as a user of such a desktop meets it:
// weston's headless back end started by the test, with an X server inside it
// (Xwayland) or without one. With Xwayland the program runs there and its
// passage appears at the corner the settings choose; without it the program
// runs natively and says once that it cannot place its window. In neither
// case does stderr fill up with the platform's complaints about opacity.
#include "tests/XDesktop.h"
#include "tests/shell/InstalledProgram.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace mz::test;

constexpr QSize kScreen(1280, 800);

// A headless Wayland session of its own: weston in a private runtime
// directory, and, when asked, Xwayland inside it.
class WaylandSession {
public:
    ~WaylandSession() { Stop(weston_); }

    static std::optional<const char*> Missing() {
        for (const char* tool : {"weston", "Xwayland", "xwininfo"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                return tool;
        return std::nullopt;
    }

    bool Start(bool xwayland) {
        if (!runtime_.isValid())
            return false;
        QFile::setPermissions(runtime_.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        weston_ = NewChild();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime_.path());
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        weston_->setProcessEnvironment(env);
        weston_->setProcessChannelMode(QProcess::MergedChannels);
        QStringList args{"--backend=headless-backend.so", "--socket=wl-test",
                         QStringLiteral("--width=%1").arg(kScreen.width()),
                         QStringLiteral("--height=%1").arg(kScreen.height()), "--idle-time=0"};
        if (xwayland)
            args << "--xwayland";
        weston_->start("weston", args);
        if (!weston_->waitForStarted(kStartTimeoutMs))
            return false;
        // The compositor is up once its socket is; Xwayland's display is in
        // its log ("xserver listening on display :N").
        static const QRegularExpression listening(R"(xserver listening on display (:\d+))");
        return WaitFor(
                   [&] {
                       if (weston_->waitForFinished(10))
                           return true;
                       log_ += QString::fromLocal8Bit(weston_->readAll());
                       if (!QFile::exists(runtime_.filePath("wl-test")))
                           return false;
                       if (!xwayland)
                           return true;
                       const auto m = listening.match(log_);
                       if (m.hasMatch())
                           display_ = m.captured(1);
                       return !display_.isEmpty();
                   },
                   kStartTimeoutMs) &&
               weston_->state() == QProcess::Running;
    }

    // A program's environment in this session: no platform chosen, no tray
    // on a session bus.
    QProcessEnvironment Env() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* var : {"QT_QPA_PLATFORM", "DISPLAY", "XDG_CURRENT_DESKTOP", "QT_QPA_PLATFORMTHEME",
                                "XAUTHORITY", "QT_SCALE_FACTOR"})
            env.remove(QString::fromLatin1(var));
        env.insert("XDG_RUNTIME_DIR", runtime_.path());
        env.insert("WAYLAND_DISPLAY", "wl-test");
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + runtime_.filePath("no-bus"));
        if (!display_.isEmpty())
            env.insert("DISPLAY", display_);
        return env;
    }

    // The X server's top-level windows of the program, in root coordinates.
    std::vector<QRect> ProgramWindows() const {
        std::vector<QRect> out;
        QProcess p;
        p.setProcessEnvironment(Env());
        p.start("xwininfo", {"-root", "-tree"});
        if (!p.waitForFinished(kStartTimeoutMs))
            return out;
        static const QRegularExpression line(
            R"re(\("morvek-zefra" "Morvek Zefra"\)\s+(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+))re");
        for (const QString& l : QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n')) {
            const auto m = line.match(l);
            if (m.hasMatch())
                out.emplace_back(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(1).toInt(),
                                 m.captured(2).toInt());
        }
        return out;
    }

    const QString& Log() const { return log_; }

private:
    QTemporaryDir runtime_;
    std::unique_ptr<QProcess> weston_;
    QString display_;
    QString log_;
};

class ProgramInWayland : public ::testing::Test {
protected:
    void SetUp() override {
        if (const auto tool = WaylandSession::Missing())
            GTEST_SKIP() << *tool << " is not installed (scripts/setup installs it)";
        ASSERT_TRUE(installed_.ok());
    }
    void TearDown() override { Stop(program_); }

    void start(const WaylandSession& session) {
        program_ = installed_.Start(installed_.Env(session.Env()));
        ASSERT_EQ(program_->state(), QProcess::Running);
    }

    // What the program wrote on stderr so far.
    QStringList errorLines() {
        err_ += QString::fromLocal8Bit(program_->readAllStandardError());
        return err_.split('\n', Qt::SkipEmptyParts);
    }

    Installed installed_;
    std::unique_ptr<QProcess> program_;
    QString err_;
};

TEST_F(ProgramInWayland, WithXwaylandThePassageIsAtTheChosenCorner) {
    WaylandSession session;
    ASSERT_TRUE(session.Start(true)) << session.Log().toStdString();
    start(session);
    std::optional<QRect> shown;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (const QRect& r : session.ProgramWindows())
                if (r.width() > 100 && r.height() > 40)
                    shown = r;
            return shown.has_value();
        },
        8000))
        << "no passage on the session's X server";
    // 7 pixels from the right and 5 above the bottom of the work area, which
    // is the whole output: the window manager left it where it asked.
    EXPECT_EQ(kScreen.width() - (shown->x() + shown->width()), 7);
    EXPECT_EQ(kScreen.height() - (shown->y() + shown->height()), 5);

    // A whole passage (fade in, two seconds, fade out) and the next.
    QThread::msleep(4000);
    program_->waitForReadyRead(10);
    const QStringList lines = errorLines();
    EXPECT_LE(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.filter("opacity").isEmpty()) << lines.join('\n').toStdString();
    EXPECT_EQ(program_->state(), QProcess::Running);
}

TEST_F(ProgramInWayland, WithoutXwaylandItRunsNativelyAndSaysSoOnce) {
    WaylandSession session;
    ASSERT_TRUE(session.Start(false)) << session.Log().toStdString();
    start(session);
    QThread::msleep(5000); // passages come every second
    program_->waitForReadyRead(10);
    ASSERT_EQ(program_->state(), QProcess::Running) << errorLines().join('\n').toStdString();
    const QStringList lines = errorLines();
    EXPECT_EQ(lines.filter(QStringLiteral("no deja colocar la ventana")).size(), 1)
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.filter("opacity").isEmpty()) << lines.join('\n').toStdString();
    EXPECT_LE(lines.size(), 3) << lines.join('\n').toStdString();
}

} // namespace
