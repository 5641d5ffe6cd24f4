/*
 * Tests the fade and countdown logic of a popup against a fake host that logs each request as a
 * word, so a test can compare the exact sequence of host calls. A Rig sets a start opacity of 0,
 * an end of 220 and a display time of 30, which the third countdown tick reaches. The tests drive
 * the logic through show, countdownTick, fadeEnded, fadeStepApplied, mouseMove and mouseLeave,
 * then check the log and the logic's flags.
 */
#include "widgets/FadeAlertLogic.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace mz {
namespace {

// Records what the logic asks for, one word per call.
class FakeHost : public FadeAlertHost {
public:
    bool exists = false;
    bool visible = false;
    // Defaults to one message so show has something to display; cases set it to 0 to take the path
    // where show does nothing.
    int messages = 1;
    std::vector<std::string> calls;

    bool popupExists() const override { return exists; }
    // Counts as visible only when the popup also exists, so a case can hide it without destroying
    // it.
    bool popupVisible() const override { return exists && visible; }
    int messageCount() const override { return messages; }
    void copyMessages() override { calls.push_back("copy"); }
    void refreshInPlace() override { calls.push_back("refresh"); }
    void preparePopup() override {
        exists = true;
        calls.push_back("prepare");
    }
    void showPopup() override {
        visible = true;
        calls.push_back("show");
    }
    void hidePopup() override {
        visible = false;
        calls.push_back("hide");
    }
    void setOpacity(int opacity) override { calls.push_back("opacity " + std::to_string(opacity)); }
    void startFade(bool fadeIn) override { calls.push_back(fadeIn ? "fade in" : "fade out"); }
    void interruptFade() override { calls.push_back("interrupt"); }
    void abandonFade() override { calls.push_back("abandon"); }
    void startCountdownTimer() override { calls.push_back("timer on"); }
    void stopCountdownTimer() override { calls.push_back("timer off"); }
    void setAutoHideInProgress(bool on) override { calls.push_back(on ? "auto on" : "auto off"); }
    void raiseAutoHide() override { calls.push_back("auto hide"); }
};

// The logic with the program's opacities and a display time of three ticks.
struct Rig {
    Rig() {
        logic.setAlphaStart(0);
        logic.setAlphaEnd(220);
        logic.setDisplayTime(30);
        // The setters may call the host, so the log is cleared to start each test empty.
        host.calls.clear();
    }

    // A popup that faded in and is now shown.
    void shown() {
        logic.show();
        // Arguments read as fade-in and ran-to-end; a completed fade-in is what starts the display
        // countdown.
        logic.fadeEnded(true, true);
    }
    // A popup whose display time ran out: the fade-out is running.
    void fadingOut() {
        shown();
        for (int i = 0; i < 3; ++i)
            logic.countdownTick();
    }

    FakeHost host;
    // The logic keeps the host it is given, so host is declared first and is built before logic.
    FadeAlertLogic logic{host};
};

class FadeAlertLogicTest : public ::testing::Test, protected Rig {};

using Calls = std::vector<std::string>;
// The calls show makes for a popup started from scratch; cases that abandon a running fade expect
// this same sequence after the abandon.
const Calls kFullShowWithFade = {"prepare", "timer off", "timer on", "opacity 0", "show", "fade in"};

TEST(FadeAlertLogic, ShowDependsOnWhereThePopupIs) {
    struct Case {
        const char* name;
        std::function<void(Rig&)> before;
        Calls calls;
        bool fadeRunning;
        bool countdownActive;
    };
    // Each case puts the popup in one state, then lists the calls a single show makes from there.
    const Case cases[] = {
        {"hidden", [](auto&) {}, kFullShowWithFade, true, true},
        {"hidden without a message", [](auto& t) { t.host.messages = 0; }, {}, false, false},
        {"shown", [](auto& t) { t.shown(); }, {"copy", "refresh"}, false, true},
        {"fading in", [](auto& t) { t.logic.show(); }, {"copy", "refresh"}, true, true},
        {"hovered", [](auto& t) { t.shown(), t.logic.mouseMove(); }, {"copy", "refresh"}, false, false},
        {"closed during the fade-in",
         [](auto& t) {
             t.logic.show();
             // Hiding through the fake, not the logic, leaves the logic still fading in; show then
             // abandons that fade and starts over.
             t.host.visible = false;
         },
         [] {
             Calls c{"abandon"};
             c.insert(c.end(), kFullShowWithFade.begin(), kFullShowWithFade.end());
             return c;
         }(),
         true, true},
        {"fading out", [](auto& t) { t.fadingOut(); },
         [] {
             Calls c{"copy", "abandon"};
             c.insert(c.end(), kFullShowWithFade.begin(), kFullShowWithFade.end());
             return c;
         }(),
         true, true},
        {"fading out, the message gone",
         [](auto& t) {
             t.fadingOut();
             t.host.messages = 0;
         },
         {"copy", "abandon"},
         false,
         false},
        {"closed after its display time",
         [](auto& t) {
             t.fadingOut();
             t.logic.fadeEnded(false, true);
         },
         kFullShowWithFade, true, true},
        {"opaque from the start",
         [](auto& t) { t.logic.setAlphaStart(255); },
         {"prepare", "timer off", "timer on", "opacity 255", "show"},
         false,
         true},
        {"without auto hide",
         [](auto& t) { t.logic.setAutoHide(false); },
         {"prepare", "timer off", "opacity 0", "show", "fade in"},
         true,
         false},
    };
    for (const Case& c : cases) {
        Rig t;
        c.before(t);
        // Only the calls made by show are compared, not those made while setting the state up.
        t.host.calls.clear();
        t.logic.show();
        EXPECT_EQ(t.host.calls, c.calls) << c.name;
        EXPECT_EQ(t.logic.fadeRunning(), c.fadeRunning) << c.name;
        EXPECT_EQ(t.logic.countdownActive(), c.countdownActive) << c.name;
        // Every case restarts the elapsed count, even one that only refreshes in place.
        EXPECT_EQ(t.logic.elapsed(), 0) << c.name;
        if (c.fadeRunning)
            EXPECT_TRUE(t.logic.fadingIn()) << c.name;
    }
}

TEST_F(FadeAlertLogicTest, TheDisplayTimeCountsFromTheEndOfTheFadeIn) {
    logic.show();
    for (int i = 0; i < 10; ++i)
        logic.countdownTick();
    // Ticks during the fade-in do not count toward the display time.
    EXPECT_EQ(logic.elapsed(), 0);
    logic.fadeEnded(true, true);
    host.calls.clear();
    logic.countdownTick();
    logic.countdownTick();
    EXPECT_TRUE(host.calls.empty());
    logic.countdownTick();
    // The third tick after the fade-in reaches 30, starts the fade-out and stops the timer.
    EXPECT_EQ(host.calls, (Calls{"auto on", "fade out", "timer off", "auto hide", "auto off"}));
    EXPECT_FALSE(logic.fadingIn());
    EXPECT_FALSE(logic.countdownActive());

    // Only a fade-out that ran to its end hides the popup.
    host.calls.clear();
    logic.fadeEnded(false, false);
    EXPECT_TRUE(host.calls.empty());
    logic.fadeEnded(false, true);
    EXPECT_EQ(host.calls, Calls{"hide"});
}

TEST_F(FadeAlertLogicTest, TheMouseHoldsThePopupOpaqueUntilItLeaves) {
    fadingOut();
    // A partial opacity midway through the fade-out; hovering must raise it to full.
    logic.fadeStepApplied(150);
    host.calls.clear();
    logic.mouseMove();
    // Full opacity is set both before and after interrupting the fade, and the countdown stops
    // while the mouse is over the popup.
    EXPECT_EQ(host.calls, (Calls{"opacity 255", "interrupt", "opacity 255", "timer off"}));
    EXPECT_TRUE(logic.hovered());
    // Further moves and the end of the stopped fade change nothing.
    host.calls.clear();
    logic.mouseMove();
    logic.fadeStepApplied(148);
    logic.fadeEnded(false, false);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(logic.fadeRunning());

    logic.mouseLeave();
    // Leaving restores the end opacity of 220, not 255, and restarts the countdown.
    EXPECT_EQ(host.calls, (Calls{"opacity 220", "timer on"}));
    EXPECT_FALSE(logic.hovered());
    EXPECT_TRUE(logic.countdownActive());
}

} // namespace
} // namespace mz
