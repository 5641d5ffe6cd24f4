// The program on a real X desktop, as a user meets it: installed in a
// prefix of its own, started with a one-second interval on an Xvfb with
// trayer as the tray host. No window opens at start but the tray icon; a
// passage fades in at the lower right of the work area; blocking through the
// tray menu stops the passages; "Terminar" ends the program cleanly and the
// alert window's position is in the per-user store.
#include "tests/shell/ProgramOnX.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

using namespace mz::test;

constexpr QSize kScreen(1280, 800);

class ProgramOnDesktop : public ProgramOnX {
protected:
    ProgramOnDesktop() : ProgramOnX(150, kScreen, Tray::Top) {}

    void startProgram() {
        program_ = installed_.Start(
            Env(), {}, [](QProcess& p) { p.setProcessChannelMode(QProcess::ForwardedChannels); });
        ASSERT_EQ(program_->state(), QProcess::Running);
    }

    // The program's visible windows (WM_CLASS instance "morvek-zefra").
    QList<QRect> visibleWindows() {
        QList<QRect> out;
        const auto ids = desk_.RunX("xdotool", {"search", "--onlyvisible", "--classname", "morvek-zefra"});
        if (!ids)
            return out;
        for (const QString& id : ids->split('\n', Qt::SkipEmptyParts))
            if (const QRect r = desk_.Geometry(id); r.isValid())
                out.append(r);
        return out;
    }

    std::optional<QRect> passage() {
        // The popup is the program's window at the lower right; the tray
        // icon's own window sits in trayer's panel at the top.
        for (const QRect& r : visibleWindows())
            if (r.width() > 100 && r.height() > 40 && r.bottom() > kScreen.height() / 2)
                return r;
        return std::nullopt;
    }

    std::optional<QRect> trayIcon() { return desk_.DockedIcon(); }

    void menuCommand(const QString& key) { ASSERT_TRUE(desk_.TrayMenuCommand(key)); }
};

TEST_F(ProgramOnDesktop, ShowsPassagesAtTheCornerBlocksAndExits) {
    startProgram();
    ASSERT_TRUE(WaitFor([&] { return trayIcon().has_value(); }, kStartTimeoutMs)) << "the icon never docked";

    // No window at start but the tray icon and its greeting: the options
    // window stays hidden.
    for (const XWindow& w : desk_.Windows())
        EXPECT_NE(w.name, "Opciones...") << "the options window is there at start";

    // A passage within the interval, 5 pixels above the bottom and 7 from the
    // right of the work area (the whole screen, without a window manager).
    std::optional<QRect> shown;
    ASSERT_TRUE(WaitFor([&] { return (shown = passage()).has_value(); }, 4000)) << "no passage was shown";
    EXPECT_EQ(kScreen.width() - (shown->x() + shown->width()), 7);
    EXPECT_EQ(kScreen.height() - (shown->y() + shown->height()), 5);

    // Blocked: the passage on screen runs out and no other follows.
    menuCommand(QStringLiteral("b"));
    ASSERT_TRUE(WaitFor([&] { return !passage().has_value(); }, 8000)) << "the passage never went";
    QThread::msleep(2500);
    EXPECT_FALSE(passage().has_value()) << "a passage came while blocked";

    // "Terminar": the program ends cleanly and the position is kept.
    menuCommand(QStringLiteral("t"));
    ASSERT_TRUE(program_->waitForFinished(8000)) << "the program did not end";
    EXPECT_EQ(program_->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_->exitCode(), 0);
    QSettings store(installed_.path("config") + "/MorvekZefra/UserStore.conf", QSettings::IniFormat);
    const QStringList keys = store.allKeys();
    EXPECT_TRUE(keys.filter(QRegularExpression("ALERT/X$")).size() == 1) << keys.join(' ').toStdString();
    EXPECT_TRUE(keys.filter(QRegularExpression("ALERT/Y$")).size() == 1) << keys.join(' ').toStdString();
}

} // namespace

namespace {

using namespace mz::test;

// The program started without any tray host: nothing but its passages shows
// it, so they carry its menu; started again, it opens its options.
class ProgramWithoutTray : public ProgramOnX {
protected:
    ProgramWithoutTray() : ProgramOnX(220, kScreen, Tray::None) {}
    void TearDown() override {
        Stop(first_);
        ProgramOnX::TearDown();
    }

    std::unique_ptr<QProcess> start(const QStringList& args = {}) {
        auto p = installed_.Start(Env(), args);
        EXPECT_NE(p->state(), QProcess::NotRunning);
        return p;
    }

    bool hasWindowNamed(const QString& name) const {
        for (const XWindow& w : desk_.Windows())
            if (w.name == name)
                return true;
        return false;
    }

    std::optional<QRect> passage() const {
        for (const XWindow& w : desk_.Windows())
            if (w.classes.contains(R"("morvek-zefra")") && w.rect.width() > 100 && w.rect.height() > 40 &&
                w.rect.bottom() > kScreen.height() / 2 && w.name != "Opciones...")
                return w.rect;
        return std::nullopt;
    }

    std::unique_ptr<QProcess> first_;
};

TEST_F(ProgramWithoutTray, ASecondStartOpensTheOptionsOfTheFirstAndEnds) {
    first_ = start();
    // The first copy is up once its socket listens: a second start before
    // that would wait for it anyway.
    ASSERT_TRUE(WaitFor([&] { return passage().has_value(); }, 8000)) << "no passage was shown";
    EXPECT_FALSE(hasWindowNamed("Opciones..."));

    // Help and version are the second process's own answers.
    auto help = start({"--help"});
    ASSERT_TRUE(help->waitForFinished(kStartTimeoutMs));
    EXPECT_EQ(help->exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(help->readAllStandardOutput()).startsWith("Uso: morvek-zefra"));
    EXPECT_FALSE(hasWindowNamed("Opciones..."));

    auto second = start();
    ASSERT_TRUE(second->waitForFinished(kStartTimeoutMs)) << "a second copy kept running";
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(WaitFor([&] { return hasWindowNamed("Opciones..."); }, kEventTimeoutMs))
        << "the running copy did not open its options";
    EXPECT_EQ(first_->state(), QProcess::Running);
}

TEST_F(ProgramWithoutTray, ThePassageCarriesTheTrayMenu) {
    first_ = start();
    std::optional<QRect> shown;
    ASSERT_TRUE(WaitFor([&] { return (shown = passage()).has_value(); }, 8000)) << "no passage was shown";
    // The menu button sits at the middle of the passage's bottom strip.
    const QPoint button(shown->x() + shown->width() / 2, shown->y() + shown->height() - 13);
    ASSERT_TRUE(
        desk_.Xdotool({"mousemove", QString::number(button.x()), QString::number(button.y()), "click", "1"}));
    QThread::msleep(600);
    ASSERT_TRUE(desk_.Xdotool({"key", "t"})); // "&Terminar"
    ASSERT_TRUE(first_->waitForFinished(8000)) << "the menu on the passage did not end the program";
    EXPECT_EQ(first_->exitCode(), 0);
}

TEST(ProgramWithoutDisplay, SaysWhichDisplayIsMissingAndEnds) {
    Installed installed;
    ASSERT_TRUE(installed.ok());
    struct Case {
        const char* display; // nullptr: unset
        const char* mentions;
    };
    // Display 0 of a server that is not there: no lock file, no socket.
    int unused = 90;
    while (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(unused)) ||
           QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(unused)))
        ++unused;
    const QByteArray missing = ":" + QByteArray::number(unused);
    for (const Case& c : {Case{nullptr, "DISPLAY"}, Case{missing.constData(), missing.constData()}}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(var));
        if (c.display)
            env.insert("DISPLAY", c.display);
        env.insert("HOME", installed.path("home"));
        p.setProcessEnvironment(env);
        p.start(installed.program(), {});
        ASSERT_TRUE(p.waitForFinished(kStartTimeoutMs));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << "it must not abort";
        EXPECT_EQ(p.exitCode(), 1);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
        EXPECT_TRUE(err.contains(QString::fromLatin1(c.mentions))) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("pantalla")) || err.contains(QStringLiteral("sesi\u00f3n")))
            << err.toStdString();
    }
}

} // namespace
