// A test fixture for the installed program on an X desktop of its own.
//
// SetUp skips the test when the desktop's tools are missing, installs the
// program (see Installed), starts Xvfb on the first free display from the
// given one on and, when asked, trayer at the top of the screen; a fixture
// that needs more on its desktop first (a window manager) asks for no tray
// and starts trayer itself with StartTray. TearDown stops the program and
// the desktop. The test target defines MZ_PROGRAM and MZ_DATA.
#pragma once

#include "tests/XDesktop.h"
#include "tests/shell/InstalledProgram.h"

#include <gtest/gtest.h>

#include <memory>

namespace mz::test {

class ProgramOnX : public ::testing::Test {
protected:
    enum class Tray { None, Top };

    ProgramOnX(int firstDisplay, QSize screen, Tray tray, const QByteArray& source = "Promesas")
        : installed_(source), firstDisplay_(firstDisplay), screen_(screen), tray_(tray) {}

    void SetUp() override {
        if (const auto tool = XDesktop::Missing())
            GTEST_SKIP() << *tool << " is not installed (scripts/setup installs it)";
        ASSERT_TRUE(installed_.ok());
        ASSERT_TRUE(desk_.StartXvfb(firstDisplay_, screen_)) << "no free display for Xvfb";
        if (tray_ == Tray::Top) {
            ASSERT_TRUE(StartTray());
        }
    }
    void TearDown() override {
        Stop(program_);
        desk_.Shutdown();
    }

    // Trayer at the top, so nothing lies over the passage's corner.
    ::testing::AssertionResult StartTray() {
        if (desk_.StartTrayer(QStringLiteral("top")))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "trayer never showed: " << desk_.TrayerOutput().toStdString();
    }

    // The program's environment on this desktop.
    QProcessEnvironment Env() const { return installed_.Env(desk_.Env()); }

    Installed installed_;
    XDesktop desk_;
    std::unique_ptr<QProcess> program_;

private:
    int firstDisplay_;
    QSize screen_;
    Tray tray_;
};

} // namespace mz::test
