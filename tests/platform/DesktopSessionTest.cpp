// Which platform the program runs on, and when it refuses to start, decided
// from the environment before any display is opened.
#include "platform/DesktopSession.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using mz::PlanSession;
using mz::SessionEnvironment;
using mz::SessionProbe;

// Displays that open: X names, and Wayland socket paths.
SessionProbe probeOpening(std::set<QString> open) {
    // Both callbacks search the same set, so one set holds X display names and Wayland socket
    // paths together. Anything not listed fails to open.
    return {[open](const QString& d) { return open.count(d) > 0; },
            [open](const QString& p) { return open.count(p) > 0; }};
}

// One row of the table: an environment, the displays that answer, and the plan expected from them.
struct Case {
    const char* what;
    SessionEnvironment env;
    std::set<QString> open;
    const char* platform;      // expected platform ("" leaves Qt's choice)
    bool notice;               // says once that the window cannot be placed
    const char* errorMentions; // nullptr: no error
};

class SessionPlanTest : public ::testing::TestWithParam<Case> {};

TEST_P(SessionPlanTest, ChoosesThePlatformOrRefuses) {
    const Case& c = GetParam();
    // PlanSession sees only the environment and the probe, so no real display is ever contacted.
    const mz::SessionPlan plan = PlanSession(c.env, probeOpening(c.open));
    if (c.errorMentions) {
        ASSERT_TRUE(plan.error.has_value()) << c.what;
        EXPECT_TRUE(plan.error->contains(QString::fromUtf8(c.errorMentions)))
            << c.what << ": " << plan.error->toStdString();
        // An error must fit on one line and begin with the program-name prefix checked next.
        EXPECT_FALSE(plan.error->contains(QLatin1Char('\n'))) << "one line";
        EXPECT_TRUE(plan.error->startsWith(QStringLiteral("morvek-zefra: ")));
        return;
    }
    // value_or supplies an empty string so the message can be streamed even when, as expected,
    // there is no error.
    EXPECT_FALSE(plan.error.has_value()) << c.what << ": " << plan.error.value_or(QString()).toStdString();
    EXPECT_EQ(plan.platform, QString::fromLatin1(c.platform)) << c.what;
    EXPECT_EQ(plan.notice.has_value(), c.notice) << c.what;
}

// Fields go in the order display, Wayland name, runtime directory, chosen platform. The runtime
// directory is fixed at /run/user/1000, so the relative Wayland names below resolve to paths in
// it.
SessionEnvironment env(const char* display, const char* wayland, const char* platform = "") {
    return {QString::fromLatin1(display), QString::fromLatin1(wayland), QStringLiteral("/run/user/1000"),
            QString::fromLatin1(platform)};
}

// X wins whenever its display opens, even inside Wayland. Native Wayland, with a notice, is used
// only when just the socket answers. A platform the user set is kept, and an empty expected
// platform means it stays untouched. Refusals name the display that failed, in quotes. A
// user-chosen xcb is refused without DISPLAY even though Wayland would open.
INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionPlanTest,
    ::testing::Values(
        Case{"plain X", env(":0", ""), {":0"}, "xcb", false, nullptr},
        Case{"Wayland with Xwayland runs on X",
             env(":1", "wayland-0"),
             {":1", "/run/user/1000/wayland-0"},
             "xcb",
             false,
             nullptr},
        Case{"Wayland alone runs natively and says so",
             env("", "wayland-0"),
             {"/run/user/1000/wayland-0"},
             "wayland",
             true,
             nullptr},
        Case{"Xwayland that does not answer",
             env(":1", "wayland-0"),
             {"/run/user/1000/wayland-0"},
             "wayland",
             true,
             nullptr},
        Case{"absolute Wayland socket", env("", "/tmp/wl"), {"/tmp/wl"}, "wayland", true, nullptr},
        Case{"the user's platform stands",
             env(":1", "wayland-0", "wayland"),
             {":1", "/run/user/1000/wayland-0"},
             "",
             true,
             nullptr},
        Case{"a platform without display is never probed", env("", "", "offscreen"), {}, "", false, nullptr},
        Case{"no session at all", env("", ""), {}, "", false, "ni DISPLAY ni WAYLAND_DISPLAY"},
        Case{"an X display that does not open", env(":77", ""), {}, "", false, "\u00ab:77\u00bb"},
        Case{"a Wayland display that does not open",
             env("", "wayland-9"),
             {},
             "",
             false,
             "\u00abwayland-9\u00bb"},
        Case{"neither opens", env(":5", "wayland-9"), {}, "", false, "\u00ab:5\u00bb"},
        Case{"xcb chosen without DISPLAY",
             env("", "wayland-0", "xcb"),
             {"/run/user/1000/wayland-0"},
             "",
             false,
             "DISPLAY"},
        Case{"xcb chosen, display gone", env(":3", "", "xcb"), {}, "", false, "\u00ab:3\u00bb"}));

// A relative WAYLAND_DISPLAY is joined to the runtime directory, and an absolute one is used
// unchanged.
TEST(WaylandSocketPath, RelativeNamesLiveInTheRuntimeDirectory) {
    EXPECT_EQ(mz::WaylandSocketPath(env("", "wayland-1")), QStringLiteral("/run/user/1000/wayland-1"));
    EXPECT_EQ(mz::WaylandSocketPath(env("", "/abs/sock")), QStringLiteral("/abs/sock"));
    SessionEnvironment noRuntime = env("", "wayland-1");
    noRuntime.runtimeDir.clear();
    // With no runtime directory, a relative name has nowhere to live, so the path comes back empty
    // rather than relative.
    EXPECT_TRUE(mz::WaylandSocketPath(noRuntime).isEmpty());
}

} // namespace
