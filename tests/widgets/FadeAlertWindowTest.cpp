/*
 * Exercises the fading alert window through its public setters, a fake fade clock and synthetic
 * mouse events, and checks the exact sequence of opacity values it applies. The fixture records
 * every applied opacity in applied_. Through onApplied_, a test can act in the middle of a fade,
 * for example by showing, hovering or closing at a chosen value. FakeClock advances only when the
 * fade thread sleeps, so a whole fade finishes as soon as settle lets the event loop run. The
 * countdown is driven by hand with CountdownTick, and each tick adds 10 to ElapsedDisplayTime: 30
 * ticks give 300 and 2 ticks give 20.
 */
#include "widgets/FadeAlertWindow.h"
#include "platform/UserStore.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/AlertLayout.h"
#include "widgets/AlertStyles.h"
#include "widgets/AlertWindow.h"
#include "widgets/FadeThread.h"
#include "widgets/ImageList.h"
#include "widgets/ZefraWindowConfig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace mz {
namespace {

// Time that passes only when the fade thread sleeps, so a fade runs at once
// and its waits can be counted.
class FakeClock : public FadeClock {
public:
    // Reads the counter that the fade thread advances; it is atomic because both the test thread
    // and the fade thread read it.
    qint64 NowMs() override { return now_.load(); }
    // Advances fake time by the requested amount instead of waiting, counts the call, and yields
    // so the other thread can run between steps.
    void SleepMs(int ms) override {
        now_ += ms;
        ++sleeps_;
        std::this_thread::yield();
    }
    // Number of SleepMs calls so far, not milliseconds.
    int sleeps() const { return sleeps_.load(); }

private:
    std::atomic<qint64> now_{0};
    std::atomic<int> sleeps_{0};
};

// Sends a synthetic mouse event straight to the widget. Moves carry no changed button, while
// presses and releases report the left button. held gives the buttons down during the event, so a
// drag passes Qt::LeftButton on its move.
void mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons held = Qt::NoButton) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void leave(QWidget* w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

// 0, 0, 2, ... 218, 220: the fade-in thread's steps with the shell's values.
std::vector<int> fadeIn(int from = 0, int to = 220, int step = 2) {
    // The leading copy of from plus the loop's own first value give the two starting zeros. With
    // the defaults the loop adds 0 to 218 and to is appended last, 112 values in all.
    std::vector<int> v{from};
    for (int a = from; a < to; a += step)
        v.push_back(a);
    v.push_back(to);
    return v;
}

// A show from hidden: Show applies AlphaStart itself, then the fade-in runs.
std::vector<int> showFromHidden() {
    // The extra 0 is what Show itself applies before the fade-in's list, so a show from hidden
    // starts with three zeros.
    std::vector<int> v{0};
    const std::vector<int> in = fadeIn();
    v.insert(v.end(), in.begin(), in.end());
    return v;
}

// Runs the event loop until `done` holds, waking as soon as an event comes
// (QTest::qWaitFor would poll only every 10 ms).
template <class Pred> bool runUntil(Pred done, int timeoutMs = 10000) {
    QElapsedTimer t;
    t.start();
    QTimer wake; // lets the loop look at the clock now and then
    // Without this timer, WaitForMoreEvents could block with nothing arriving and the timeout
    // would never be checked; 20 ms bounds each wait.
    wake.start(20);
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        // Blocks until at least one event arrives, so a queued fade step is handled without a
        // polling delay.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Fixed 1280 by 800 area at the origin where every fixture popup is placed, so the tests can write
// corner positions as plain numbers.
const QRect kWorkArea(0, 0, 1280, 800);

// The alert window as the program configures it, on a fixed work area.
class FadeAlertWindowTest : public ::testing::Test {
protected:
    // Builds seven distinct 16 by 16 icons for the image list. It then sets the fake clock, the
    // hand-driven countdown and the fixed work area before the shared configuration and font are
    // applied.
    FadeAlertWindowTest() : images_(16, 16), clock_(std::make_shared<FakeClock>()) {
        for (int i = 0; i < 7; ++i) {
            QPixmap icon(16, 16);
            icon.fill(QColor(30 * i, 100, 50));
            images_.add(icon);
        }
        alert_ = std::make_unique<TFadeAlertWindow>();
        TFadeAlertWindow& a = *alert_;
        a.SetFadeClock(clock_);
        a.SetManualCountdown(true);
        a.SetWorkArea([] { return kWorkArea; });
        // Each opacity the window applies is recorded in order; onApplied_ runs after the value is
        // recorded, so a test can react to one exact step.
        a.SetOpacityObserver([this](int v) {
            applied_.push_back(v);
            if (onApplied_)
                onApplied_(v);
        });
        ConfigureAsZefraWindow(a);
        // The same font on every machine, and the host's image list.
        a.SetFont(test::dejaVu(8));
        a.SetImages(&images_);
        setPassage(QStringLiteral("Juan 3:16"));
    }

    // Replaces the first message's lines with a bold heading and three text lines; only the
    // heading varies between tests.
    void setPassage(const QString& heading) {
        TMsgLines& lines = alert_->AlertMessages().Item(0)->Text();
        lines.Clear();
        lines.Add(QStringLiteral("<b>") + heading + QStringLiteral("</b><hr><br>"));
        lines.Add(QStringLiteral("Porque de tal manera am\u00f3 Dios al<br>"));
        lines.Add(QStringLiteral("mundo, que ha dado \u00e1 su Hijo<br>"));
        lines.Add(QStringLiteral("unig\u00e9nito"));
    }

    // True once no fade is running, false if that takes longer than runUntil's 10 second default.
    bool settle() {
        return runUntil([&] { return !alert_->FadeRunning(); });
    }

    // Shows from hidden and waits until the fade-in has ended.
    void showAndSettle() {
        alert_->Show();
        ASSERT_TRUE(settle());
        // Clears the record so later checks see only what follows the fade-in.
        applied_.clear();
    }

    // Each call stands for one countdown interval, since the fixture turned on manual countdown.
    void tick(int times) {
        for (int i = 0; i < times; ++i)
            alert_->CountdownTick();
    }

    TAlertWindow* popup() const { return alert_->Popup(); }

    ImageList images_;
    std::shared_ptr<FakeClock> clock_;
    std::unique_ptr<TFadeAlertWindow> alert_;
    std::vector<int> applied_;
    std::function<void(int)> onApplied_;
};

// Horizontal positions keep the 5 margin plus 2 more, so right-top x is 1280 - 267 - 7 = 1006 and
// left x is 47. Vertical positions use only the margin, giving top 35 and bottom 800 - 123 - 5 =
// 672. The centre, 484 and 321, is computed from the right and bottom edges less the area's
// offset, and wpPreset returns the preset point unchanged.
TEST(AlertPlacement, EveryPositionOnAWorkArea) {
    // A work area with a task bar at the left and at the top.
    const QRect area(40, 30, 1240, 770); // left 40, top 30, right 1280, bottom 800
    struct Case {
        TWindowPosition position;
        QPoint at;
    };
    const Case cases[] = {
        {wpLeftTop, {40 + 5 + 2, 30 + 5}},
        {wpRightTop, {1280 - 267 - 5 - 2, 30 + 5}},
        {wpLeftBottom, {40 + 5 + 2, 800 - 123 - 5}},
        {wpRightBottom, {1280 - 267 - 5 - 2, 800 - 123 - 5}},
        {wpPreset, {321, 654}},
        // Centred on the extent measured from the screen origin.
        {wpCenter, {(1280 - 40 - 267 - 5) / 2, (800 - (30 + 123 + 5)) / 2}},
    };
    for (const Case& c : cases) {
        AlertPlacementInput in;
        in.position = c.position;
        in.workArea = area;
        in.popup = QSize(267, 123);
        in.screenMarginX = 5;
        in.screenMarginY = 5;
        in.preset = QPoint(321, 654);
        // Streaming the position names the failing case in the message.
        EXPECT_EQ(computePlacement(in), c.at) << c.position;
    }
}

TEST_F(FadeAlertWindowTest, ShowFromHiddenFadesInAtTheLowerRight) {
    // The fade already counts as running when Show returns, before settle has let the loop run.
    alert_->Show();
    EXPECT_TRUE(alert_->FadeRunning());
    ASSERT_TRUE(settle());
    EXPECT_EQ(applied_, showFromHidden());
    EXPECT_EQ(clock_->sleeps(), 110 * 10); // 110 waits of 10 ms
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(popup()->isVisible());
    // The right edge sits 7 pixels and the bottom edge 5 pixels from the work area, matching the
    // bottom-right case of the placement table.
    EXPECT_EQ(popup()->x() + popup()->width(), 1280 - 7);
    EXPECT_EQ(popup()->y() + popup()->height(), 800 - 5);
    // Window opacity is the 0 to 255 value scaled to 0..1, so 220 gives about 0.863.
    EXPECT_NEAR(popup()->windowOpacity(), 220 / 255.0, 0.01);
    EXPECT_EQ(alert_->CurrentOpacity(), 220);
    // The display time counts from the end of the fade-in.
    EXPECT_TRUE(alert_->CountdownActive());
    EXPECT_EQ(alert_->ElapsedDisplayTime(), 0);
    // The popup shows the first message's lines joined together.
    EXPECT_EQ(popup()->MessageText(0), alert_->AlertMessages().Item(0)->Text().Joined());
}

TEST_F(FadeAlertWindowTest, ShowWhileShownRefreshesInPlace) {
    showAndSettle();
    tick(30);
    EXPECT_EQ(alert_->ElapsedDisplayTime(), 300);
    const QSize before = popup()->size();
    // A much longer heading must widen the popup when it is shown again.
    setPassage(QStringLiteral("1 Corintios 13:4 (un t\u00edtulo bastante m\u00e1s largo)"));
    alert_->Show();
    EXPECT_TRUE(applied_.empty()); // the opacity stays
    EXPECT_FALSE(alert_->FadeRunning());
    // Show on a visible popup restarts the display time from 0 and keeps the countdown running.
    EXPECT_EQ(alert_->ElapsedDisplayTime(), 0);
    EXPECT_TRUE(alert_->CountdownActive());
    // Re-measured and re-placed at the corner.
    EXPECT_GT(popup()->width(), before.width());
    // The popup stays anchored at the right edge although its width grew, so it moved left.
    EXPECT_EQ(popup()->x() + popup()->width(), 1280 - 7);
    EXPECT_TRUE(popup()->MessageText(0).contains(QStringLiteral("Corintios")));
}

TEST_F(FadeAlertWindowTest, ShowWhileFadingInRefreshesWithoutRestarting) {
    // Calls Show from inside the fade at the step that applies 100. The unchanged expected list
    // shows that the running fade-in neither restarts nor repeats a step.
    onApplied_ = [&](int v) {
        if (v == 100 && alert_->FadingIn())
            alert_->Show();
    };
    alert_->Show();
    ASSERT_TRUE(settle());
    EXPECT_EQ(applied_, showFromHidden());
}

TEST_F(FadeAlertWindowTest, ShowWhileHoveredKeepsItOpaque) {
    showAndSettle();
    // Hovering applies full opacity and stops the countdown; a later Show must leave both as they
    // are.
    mouse(popup(), QEvent::MouseMove, QPoint(50, 50));
    EXPECT_TRUE(alert_->Hovered());
    EXPECT_EQ(applied_.back(), 255);
    EXPECT_FALSE(alert_->CountdownActive());
    applied_.clear();
    alert_->Show();
    EXPECT_TRUE(applied_.empty());
    EXPECT_FALSE(alert_->FadeRunning());
    EXPECT_NEAR(popup()->windowOpacity(), 1.0, 0.01);
    EXPECT_FALSE(alert_->CountdownActive());
}

TEST_F(FadeAlertWindowTest, ShowDuringFadeOutStartsAFreshFadeIn) {
    // A display time of 30 ends after three ticks, which starts the fade-out.
    alert_->SetDisplayTime(30);
    showAndSettle();
    // Interrupts the fade-out when it reaches 100, and Show then behaves as from hidden. The
    // expected list is therefore the fade-out from 220 down to 100 in steps of 2, followed by the
    // full from-hidden sequence.
    onApplied_ = [&](int v) {
        if (v == 100 && !alert_->FadingIn())
            alert_->Show();
    };
    int autoHides = 0;
    alert_->OnAutoHide = [&](TFadeAlertWindow*) { ++autoHides; };
    tick(3);
    // The auto-hide event fires once, when the countdown ends, and not again for the restarted
    // show.
    EXPECT_EQ(autoHides, 1);
    ASSERT_TRUE(settle());
    std::vector<int> expected;
    for (int a = 220; a >= 100; a -= 2)
        expected.push_back(a);
    const std::vector<int> in = showFromHidden();
    expected.insert(expected.end(), in.begin(), in.end());
    EXPECT_EQ(applied_, expected); // the stopped fade-out applies nothing more
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_TRUE(alert_->FadingIn());
    EXPECT_TRUE(alert_->CountdownActive());
}

TEST_F(FadeAlertWindowTest, HoverRescuesAFadingOutPopup) {
    alert_->SetDisplayTime(30);
    showAndSettle();
    // Hovers over the popup when the fade-out reaches 150.
    onApplied_ = [&](int v) {
        if (v == 150 && !alert_->FadingIn())
            mouse(popup(), QEvent::MouseMove, QPoint(40, 40));
    };
    tick(3);
    ASSERT_TRUE(settle());
    // Fully opaque (applied before and after stopping the fade), and
    // nothing after it.
    ASSERT_GE(applied_.size(), 3u);
    // The hover applies 255, and stopping the fade applies 255 again; nothing from the stopped
    // fade-out follows.
    EXPECT_EQ(std::vector<int>(applied_.end() - 3, applied_.end()), (std::vector<int>{150, 255, 255}));
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_TRUE(alert_->Hovered());
    EXPECT_FALSE(alert_->CountdownActive());

    // Leaving: AlphaEnd for a full display time, then the fade-out.
    onApplied_ = nullptr;
    applied_.clear();
    leave(popup());
    // Leaving returns to the end opacity 220 without a fade and restarts the display time.
    EXPECT_EQ(applied_, std::vector<int>{220});
    EXPECT_TRUE(alert_->CountdownActive());
    EXPECT_EQ(alert_->ElapsedDisplayTime(), 0);
    // Two ticks reach 20, under the display time of 30. The third reaches 30 and starts the
    // fade-out, which ends hidden at opacity 0.
    tick(2);
    EXPECT_FALSE(alert_->FadeRunning());
    tick(1);
    EXPECT_TRUE(alert_->FadeRunning());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(applied_.back(), 0);
}

TEST_F(FadeAlertWindowTest, OpaqueStartShowsAtOnce) {
    // With the start opacity already at full, Show applies it once, skips the fade-in and starts
    // the countdown at once.
    alert_->SetAlphaStart(255);
    alert_->Show();
    EXPECT_FALSE(alert_->FadeRunning());
    EXPECT_EQ(applied_, std::vector<int>{255});
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_TRUE(alert_->CountdownActive());
}

TEST_F(FadeAlertWindowTest, ZeroDisplayTimeFadesOutAtTheFirstTickAfterTheFadeIn) {
    alert_->SetDisplayTime(0);
    int autoHides = 0;
    alert_->OnAutoHide = [&](TFadeAlertWindow*) { ++autoHides; };
    // Five ticks during the fade-in, at the step applying 50, must not end a zero display time.
    // The countdown starts only after the fade-in, so the first later tick triggers the auto-hide.
    onApplied_ = [&](int v) {
        if (v == 50 && alert_->FadingIn())
            tick(5); // ticks during the fade-in do not end the display
    };
    alert_->Show();
    ASSERT_TRUE(settle());
    EXPECT_EQ(autoHides, 0);
    EXPECT_EQ(applied_, showFromHidden());
    onApplied_ = nullptr;
    tick(1);
    EXPECT_EQ(autoHides, 1);
    EXPECT_TRUE(alert_->FadeRunning());
    EXPECT_FALSE(alert_->FadingIn());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(popup()->isVisible());
}

TEST_F(FadeAlertWindowTest, CloseHidesAtOnceAndKeepsTheCountdown) {
    // With a display time of 50, two ticks give 20 elapsed by the time the close button is
    // pressed.
    alert_->SetDisplayTime(50);
    showAndSettle();
    int closes = 0;
    int autoHides = 0;
    alert_->OnClose = [&](TFadeAlertWindow*) { ++closes; };
    alert_->OnAutoHide = [&](TFadeAlertWindow*) { ++autoHides; };
    tick(2);
    // Presses and releases at the centre of the close button's rectangle from the popup's layout.
    const QPoint close = popup()->Layout().close.center();
    mouse(popup(), QEvent::MouseButtonPress, close, Qt::LeftButton);
    mouse(popup(), QEvent::MouseButtonRelease, close);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(applied_.empty()); // no fading
    // Closing hides without fading and leaves the countdown running, so three more ticks reach 50
    // and still fire one auto-hide.
    EXPECT_TRUE(alert_->CountdownActive());
    EXPECT_EQ(alert_->ElapsedDisplayTime(), 20);

    tick(3);
    EXPECT_EQ(autoHides, 1);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(popup()->isVisible());

    // The next show is a full one with a fade-in.
    applied_.clear();
    alert_->Show();
    ASSERT_TRUE(settle());
    EXPECT_EQ(applied_, showFromHidden());
    EXPECT_TRUE(popup()->isVisible());
}

TEST_F(FadeAlertWindowTest, ShowAfterClosingDuringTheFadeInShowsAgain) {
    bool closed = false;
    // Closes once when the fade-in reaches 100, then shows again from inside the observer. The
    // closed guard stops the close from repeating on the new fade-in, and clearing applied_ leaves
    // only the fresh show's sequence.
    onApplied_ = [&](int v) {
        if (v == 100 && alert_->FadingIn() && !closed) {
            closed = true;
            const QPoint close = popup()->Layout().close.center();
            mouse(popup(), QEvent::MouseButtonPress, close, Qt::LeftButton);
            mouse(popup(), QEvent::MouseButtonRelease, close);
            EXPECT_FALSE(popup()->isVisible());
            applied_.clear();
            alert_->Show();
        }
    };
    alert_->Show();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_EQ(applied_, showFromHidden());
}

TEST_F(FadeAlertWindowTest, DragMakesThePositionPreset) {
    showAndSettle();
    const QPoint start = popup()->pos();
    // Drags from a point near the popup's top edge by -200, -150. The release switches the
    // position mode to preset and stores the popup's new corner.
    mouse(popup(), QEvent::MouseButtonPress, QPoint(30, 3), Qt::LeftButton);
    mouse(popup(), QEvent::MouseMove, QPoint(30 - 200, 3 - 150), Qt::LeftButton);
    mouse(popup(), QEvent::MouseButtonRelease, QPoint(30 - 200, 3 - 150));
    EXPECT_EQ(alert_->WindowPosition(), wpPreset);
    EXPECT_EQ(alert_->PopupLeft(), start.x() - 200);
    EXPECT_EQ(alert_->PopupTop(), start.y() - 150);
    // Hiding first makes the next Show one from hidden, which places the popup at the stored
    // preset.
    popup()->hide();
    alert_->Show();
    EXPECT_EQ(popup()->pos(), QPoint(start.x() - 200, start.y() - 150));
}

TEST_F(FadeAlertWindowTest, StylesSetTheNineColours) {
    // Each listed style loads its colours from styleColors and resets the gradient to vertical,
    // even after it was set to horizontal.
    const TFadeAlertWindowStyle styles[] = {asOffice2003Blue,    asOffice2003Silver, asOffice2003Olive,
                                            asOffice2003Classic, asOffice2007Luna,   asOffice2007Obsidian,
                                            asWindowsXP,         asWhidbey,          asOffice2007Silver};
    for (TFadeAlertWindowStyle s : styles) {
        alert_->SetGradientDirection(gdHorizontal);
        alert_->SetStyle(s);
        EXPECT_EQ(alert_->Colors(), *styleColors(s)) << s;
        EXPECT_EQ(alert_->GradientDirection(), gdVertical);
    }
    // Spot checks of table entries; some are plain values and some are system colour constants.
    EXPECT_EQ(styleColors(asOffice2003Blue)->WindowColor, 0xFADAC4u);
    EXPECT_EQ(styleColors(asOffice2003Classic)->BorderColor, clActiveCaption);
    EXPECT_EQ(styleColors(asWindowsXP)->CaptionColorTo, clHighlight);
    EXPECT_EQ(styleColors(asOffice2007Silver)->BorderColor, 0x74706Fu);

    // asCustom keeps the colours.
    alert_->SetBorderColor(0x123456);
    alert_->SetStyle(asCustom);
    EXPECT_EQ(alert_->BorderColor(), 0x123456u);

    // A new component starts in asOffice2003Blue without theme adaptation.
    TFadeAlertWindow fresh;
    EXPECT_EQ(fresh.Style(), asOffice2003Blue);
    EXPECT_EQ(fresh.Colors(), *styleColors(asOffice2003Blue));
    EXPECT_FALSE(fresh.AutoThemeAdapt());

    // A visible popup takes a new style at once.
    showAndSettle();
    alert_->SetStyle(asOffice2007Luna);
    EXPECT_EQ(popup()->Appearance().Colors, *styleColors(asOffice2007Luna));

    // No theme service answers here: adaptation chooses the classic style.
    EXPECT_EQ(styleForColorScheme(QString()), asOffice2003Classic);
    EXPECT_EQ(styleForColorScheme(QStringLiteral("HomeStead")), asOffice2003Olive);
    alert_->SetAutoThemeAdapt(true);
    popup()->hide();
    alert_->Show();
    EXPECT_EQ(alert_->Style(), asOffice2003Classic);
}

TEST_F(FadeAlertWindowTest, LiveUpdateReachesAVisiblePopup) {
    showAndSettle();
    // Editing the lines of a shown popup's message updates its text at once without hiding it,
    // including the empty text after Clear.
    TMsgLines& lines = alert_->AlertMessages().Item(0)->Text();
    lines.Clear();
    EXPECT_EQ(popup()->MessageText(0), QString());
    lines.Add(QStringLiteral("<b>Salmos 23:1</b>"));
    EXPECT_EQ(popup()->MessageText(0), QStringLiteral("<b>Salmos 23:1</b>"));
    EXPECT_TRUE(popup()->isVisible());
}

TEST_F(FadeAlertWindowTest, DeletingMessages) {
    alert_->AlertMessages().Add()->Text().Add(QStringLiteral("segundo"));
    showAndSettle();
    EXPECT_EQ(popup()->MessageCount(), 2);
    // With two messages, index 2 is out of range and throws std::out_of_range with the shown text;
    // reaching FAIL means nothing was thrown.
    try {
        alert_->DeleteMessage(2);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Invalid Index");
    }
    bool allow = false;
    std::vector<int> deleted;
    // The handler copies allow into the permission, so the first delete is refused and leaves two
    // messages. Only the second delete removes index 0 and reports it once.
    alert_->OnCanDeleteMessage = [&](TFadeAlertWindow*, int, bool& can) { can = allow; };
    alert_->OnDeleteMessage = [&](TFadeAlertWindow*, int index) { deleted.push_back(index); };
    alert_->DeleteMessage(0);
    EXPECT_EQ(alert_->AlertMessages().Count(), 2);
    allow = true;
    alert_->DeleteMessage(0);
    EXPECT_EQ(alert_->AlertMessages().Count(), 1);
    EXPECT_EQ(popup()->MessageCount(), 1);
    // The remaining message moves to index 0 in the popup.
    EXPECT_EQ(popup()->MessageText(0), QStringLiteral("segundo"));
    EXPECT_EQ(deleted, std::vector<int>{0});
}

TEST_F(FadeAlertWindowTest, AnchorClickReportsTheMessageItem) {
    // The whole text is one link, so a point 5 pixels inside the text rectangle's top left falls
    // on it.
    alert_->AlertMessages().Item(0)->Text().Assign(
        {QStringLiteral("<a href=\"https://example.org\">sitio</a>")});
    showAndSettle();
    QString anchor;
    TMsgCollectionItem* item = nullptr;
    alert_->OnAnchorClick = [&](TFadeAlertWindow*, const QString& a, TMsgCollectionItem* i) {
        anchor = a;
        item = i;
    };
    const QRect text = popup()->Layout().text;
    const QPoint onLink(text.left() + 5, text.top() + 5);
    mouse(popup(), QEvent::MouseButtonPress, onLink, Qt::LeftButton);
    mouse(popup(), QEvent::MouseButtonRelease, onLink);
    // The click reports the link target and the item that owns the message.
    EXPECT_EQ(anchor, QStringLiteral("https://example.org"));
    EXPECT_EQ(item, alert_->AlertMessages().Item(0));
}

// A store that cannot open its key.
class UnreachableStore : public UserStore {
public:
    // Reads find nothing and every write fails, with writes counting the attempts.
    explicit UnreachableStore(const QString& file) : UserStore(file) {}
    std::optional<int> readInt(const QString&, const QString&) override { return std::nullopt; }
    bool writeInt(const QString&, const QString&, int) override {
        ++writes;
        return false;
    }
    int writes = 0;
};

TEST_F(FadeAlertWindowTest, PositionRoundTripInTheUserStore) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The store file lives in a temporary directory that is removed with dir at the end of the
    // test.
    UserStore store(dir.filePath(QStringLiteral("user.conf")));
    alert_->SetUserStore(&store);

    // Before the first show the stored preset values are written.
    alert_->SetPopupLeft(123);
    alert_->SetPopupTop(456);
    // Before any show there is no popup, so the preset left and top are what gets saved.
    alert_->SavePosition();
    // The shell's key has a doubled separator; it lands on one clean path.
    EXPECT_EQ(store.readInt(QStringLiteral("SOFTWARE/Kovrin/ALERT"), QStringLiteral("X")), 123);
    EXPECT_EQ(store.readInt(QStringLiteral("\\SOFTWARE\\Kovrin\\ALERT"), QStringLiteral("Y")), 456);

    // Once shown, the popup's own position is saved.
    showAndSettle();
    // After a show, the popup's actual position is saved, and a second component with the same key
    // loads it.
    alert_->SavePosition();
    TFadeAlertWindow other;
    other.SetUserStore(&store);
    // other gives its key with a leading backslash and still finds the entry.
    other.SetRegistryKey(QStringLiteral("\\Kovrin"));
    other.LoadPosition();
    EXPECT_EQ(other.PopupLeft(), popup()->x());
    EXPECT_EQ(other.PopupTop(), popup()->y());

    // An empty key uses the default name.
    TFadeAlertWindow unnamed;
    unnamed.SetUserStore(&store);
    unnamed.SetPopupLeft(7);
    unnamed.SavePosition();
    EXPECT_EQ(store.readInt(QStringLiteral("SOFTWARE/FadeAlertWindow/ALERT"), QStringLiteral("X")), 7);

    // A store that cannot be reached changes nothing.
    UnreachableStore broken(dir.filePath(QStringLiteral("broken.conf")));
    TFadeAlertWindow cut;
    cut.SetUserStore(&broken);
    cut.SetPopupLeft(11);
    cut.SetPopupTop(22);
    // LoadPosition keeps the current values when every read returns nothing.
    cut.LoadPosition();
    EXPECT_EQ(cut.PopupLeft(), 11);
    EXPECT_EQ(cut.PopupTop(), 22);
    cut.SavePosition();
    EXPECT_EQ(broken.writes, 1); // gave up after the first value
}

TEST_F(FadeAlertWindowTest, PersistPositionSavesWhenThePopupGoes) {
    QTemporaryDir dir;
    UserStore store(dir.filePath(QStringLiteral("user.conf")));
    alert_->SetUserStore(&store);
    // With persistence on, destroying the component saves the popup's position, and a new
    // component loads it in Loaded.
    alert_->SetPersistPosition(true);
    showAndSettle();
    const QPoint at = popup()->pos();
    alert_.reset();
    EXPECT_EQ(store.readInt(QStringLiteral("SOFTWARE/Kovrin/ALERT"), QStringLiteral("X")), at.x());

    TFadeAlertWindow next;
    next.SetUserStore(&store);
    next.SetRegistryKey(QStringLiteral("\\Kovrin"));
    next.SetPersistPosition(true);
    next.Loaded();
    EXPECT_EQ(next.PopupTop(), at.y());
}

// Workers waiting for the user-interface thread must not hold up destruction.
TEST_F(FadeAlertWindowTest, DestroyingDuringAFadeDoesNotHang) {
    // Show is called without processing events; 5 ms later the fade is still running, and the
    // reset must return while the worker waits.
    alert_->Show();
    // No events processed: the worker is waiting for its first steps.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(alert_->FadeRunning());
    alert_.reset();

    // The same with real time, half-way through a fade-out.
    TFadeAlertWindow real;
    real.SetWorkArea([] { return kWorkArea; });
    real.SetFadeTime(2);
    real.SetDisplayTime(0);
    real.SetManualCountdown(true);
    real.AlertMessages().Add()->Text().Add(QStringLiteral("x"));
    real.Show();
    ASSERT_TRUE(runUntil([&] { return !real.FadeRunning(); }));
    real.CountdownTick();
    EXPECT_TRUE(real.FadeRunning());
    QTest::qWait(30);
    EXPECT_TRUE(real.FadeRunning());
}

TEST_F(FadeAlertWindowTest, QuittingDuringAFadeStopsIt) {
    // A clock that really waits, so the fade is still running when the quit timer fires 50 ms
    // after Show.
    alert_->SetFadeClock(std::make_shared<SteadyFadeClock>());
    // Show runs from inside exec, so the running loop delivers the fade steps.
    QTimer::singleShot(0, [&] {
        alert_->Show();
        QTimer::singleShot(50, qApp, &QCoreApplication::quit);
    });
    QApplication::exec();
    EXPECT_FALSE(alert_->FadeRunning());
    // The component stays usable afterwards.
    alert_->SetFadeClock(clock_);
    popup()->hide();
    alert_->Show();
    EXPECT_TRUE(settle());
}

} // namespace
} // namespace mz
