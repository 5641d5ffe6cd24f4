// The program under a real X window manager (openbox, with trayer as the
// tray host), as most X desktops run it: a normal window the user works in
// covers the lower right corner. The passage still appears at that corner of
// the work area, the window the user works in keeps the focus, and the
// passage stays above it even when the user activates that window again,
// or another window comes on top of the screen, while the passage is shown.
#include "tests/shell/ProgramOnX.h"

#include <QStandardPaths>

#include <utility>

#include <gtest/gtest.h>

namespace {

using namespace mz::test;

constexpr QSize kScreen(1280, 800);
// A window that is not managed, over the lower right corner.
constexpr QRect kCover(600, 420, 640, 360);

class ProgramUnderWindowManager : public ProgramOnX {
protected:
    // The tray host comes after the window manager, which then sees it.
    ProgramUnderWindowManager() : ProgramOnX(260, kScreen, Tray::None) {}

    void SetUp() override {
        for (const char* tool : {"openbox", "xmessage", "xprop"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed (scripts/setup installs it)";
        ProgramOnX::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(startWindowManager()) << wm_->readAll().toStdString();
        ASSERT_TRUE(StartTray());
    }
    void TearDown() override {
        Stop(program_);
        Stop(cover_);
        Stop(work_);
        Stop(wm_);
        ProgramOnX::TearDown();
    }

    // Openbox with its shipped configuration; up once it has claimed the
    // screen.
    bool startWindowManager() {
        wm_ = NewChild();
        wm_->setProcessEnvironment(Env());
        wm_->setProcessChannelMode(QProcess::MergedChannels);
        wm_->start("openbox", {"--sm-disable"});
        return wm_->waitForStarted(kStartTimeoutMs) &&
               WaitFor(
                   [&] {
                       const auto p = desk_.RunX("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
                       return p && p->contains("window id");
                   },
                   kStartTimeoutMs);
    }

    // A normal, managed window over the lower right corner, active.
    QString startWorkWindow() {
        work_ = NewChild();
        work_->setProcessEnvironment(Env());
        work_->start("xmessage", {"-name", "trabajo", "-geometry", "700x400+560+380", "Trabajo"});
        if (!work_->waitForStarted(kStartTimeoutMs))
            return {};
        std::optional<QString> id;
        WaitFor(
            [&] {
                id = desk_.RunX("xdotool", {"search", "--onlyvisible", "--classname", "trabajo"});
                return id && !id->trimmed().isEmpty();
            },
            kStartTimeoutMs);
        if (!id)
            return {};
        const QString window = id->split('\n', Qt::SkipEmptyParts).value(0);
        desk_.Xdotool({"windowactivate", "--sync", window});
        return window;
    }

    std::optional<QString> activeWindow() const {
        const auto id = desk_.RunX("xdotool", {"getactivewindow"});
        if (!id)
            return std::nullopt;
        return id->trimmed();
    }

    void startProgram() {
        program_ = installed_.Start(Env());
        ASSERT_EQ(program_->state(), QProcess::Running);
    }

    // The stacking of the screen's top-level windows (the window manager's
    // frames and the windows it does not manage), topmost first, each by
    // the windows of its subtree.
    std::vector<std::vector<XWindow>> stacking() const {
        std::vector<std::vector<XWindow>> out;
        const std::vector<XWindow> tree = desk_.Windows();
        int topIndent = -1;
        for (const XWindow& w : tree) {
            if (w.indent == 0)
                continue; // the root
            if (topIndent < 0)
                topIndent = w.indent;
            if (w.indent == topIndent)
                out.emplace_back();
            out.back().push_back(w);
        }
        return out;
    }

    // Where in the stacking the passage, the work window (its frame) and
    // the cover stand.
    struct Places {
        int passage = -1;
        int work = -1;
        int cover = -1;
        QRect passageRect;
    };
    Places places() const {
        Places p;
        const auto tops = stacking();
        for (int k = 0; k < int(tops.size()); ++k)
            for (const XWindow& w : tops[k]) {
                if (w.classes.contains(R"("trabajo")"))
                    p.work = k;
                if (w.rect == kCover)
                    p.cover = k;
                if (w.classes.contains(R"("morvek-zefra")") && w.rect.width() > 100 && w.rect.height() > 40 &&
                    w.rect.bottom() > kScreen.height() / 2) {
                    p.passage = k;
                    p.passageRect = w.rect;
                }
            }
        return p;
    }

    std::unique_ptr<QProcess> wm_, work_, cover_;
};

TEST_F(ProgramUnderWindowManager, ThePassageIsAtTheCornerAboveTheActiveWindowWithoutTheFocus) {
    const QString work = startWorkWindow();
    ASSERT_FALSE(work.isEmpty()) << "the work window never showed";
    ASSERT_EQ(activeWindow(), work);
    startProgram();

    // Seen twice in the same place: a passage being sized and placed is
    // not yet where it stays.
    Places shown;
    QRect before;
    ASSERT_TRUE(WaitFor(
        [&] {
            const QRect last = std::exchange(before, (shown = places()).passageRect);
            return shown.passage >= 0 && shown.passageRect == last;
        },
        8000))
        << "no passage was shown";
    ASSERT_GE(shown.work, 0);
    // The work area lies below trayer's panel, so only the bottom and the
    // right edge tell: 5 and 7 pixels, where the passage asked to be.
    EXPECT_EQ(kScreen.width() - (shown.passageRect.x() + shown.passageRect.width()), 7);
    EXPECT_EQ(kScreen.height() - (shown.passageRect.y() + shown.passageRect.height()), 5);
    EXPECT_LT(shown.passage, shown.work) << "the passage is below the work window";
    EXPECT_EQ(activeWindow(), work) << "the passage took the focus";

    // The user activates the work window while the passage is shown; and
    // another window is put over the corner at the top of the whole screen,
    // as some window managers raise the windows they activate: the passage
    // comes back above both within a second.
    ASSERT_TRUE(desk_.Xdotool({"windowactivate", "--sync", work}));
    cover_ = NewChild();
    cover_->setProcessEnvironment(Env());
    cover_->start("xmessage", {"-xrm", "*overrideRedirect: True", "-geometry",
                               QStringLiteral("%1x%2+%3+%4")
                                   .arg(kCover.width())
                                   .arg(kCover.height())
                                   .arg(kCover.x())
                                   .arg(kCover.y()),
                               "Encima"});
    ASSERT_TRUE(WaitFor([&] { return places().cover == 0; }, kStartTimeoutMs))
        << "the cover never came on top";
    QThread::msleep(1200);
    const Places after = places();
    ASSERT_GE(after.passage, 0) << "the passage went";
    EXPECT_LT(after.passage, after.work) << "the work window covers the passage";
    EXPECT_LT(after.passage, after.cover) << "the later window covers the passage";
    EXPECT_EQ(activeWindow(), work);
    EXPECT_EQ(program_->state(), QProcess::Running);
}

} // namespace
