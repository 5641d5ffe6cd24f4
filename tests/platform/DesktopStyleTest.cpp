/*
 * Tests how another desktop's conventions are turned into Qt ones. Integers packed blue-green-red
 * become QColor, and face names map to an installed metric-compatible face or to a generic family.
 * desktopFont builds a QFont at a given point size. The family mapping runs against an injected
 * "installed" predicate, while desktopFont and AddCompatibleFaces run against the machine's real
 * fonts.
 */
#include "platform/DesktopStyle.h"

#include <QFileInfo>
#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

TEST(DesktopStyle, ColoursAreWrittenBlueGreenRed) {
    struct Case {
        std::uint32_t bgr;
        QColor rgb;
    };
    // The lowest byte is red: 0x3A89BA gives red 0xBA, green 0x89, blue 0x3A.
    const Case cases[] = {
        {0xFF0000, QColor(0, 0, 255)},     {0x800000, QColor(0, 0, 128)},
        {0x800080, QColor(128, 0, 128)},   {0x3A89BA, QColor(0xBA, 0x89, 0x3A)},
        {0xFF000000 + 5, QColor(5, 0, 0)}, // a system colour's high byte is ignored
    };
    for (const Case& c : cases)
        EXPECT_EQ(mz::colorFromBgr(c.bgr), c.rgb) << std::hex << c.bgr;
}

TEST(DesktopStyle, FacesOfTheOtherDesktopBecomeMetricTwinsOrTheDesktopsOwn) {
    struct Case {
        const char* design;
        QStringList installed;
        const char* family;
    };
    const Case cases[] = {
        {"Tahoma", {"Tahoma", "MS Sans Serif"}, "Tahoma"},
        {"tahoma", {"Tahoma"}, "Tahoma"},
        {"MS Sans Serif", {"Tahoma", "MS Sans Serif"}, "MS Sans Serif"},
        {"MS Sans Serif", {"Tahoma"}, "Tahoma"}, // the nearer twin when the exact one is missing
        {"Microsoft Sans Serif", {"MS Sans Serif"}, "MS Sans Serif"},
        {"Tahoma", {}, "Sans Serif"},
        {"MS Sans Serif", {}, "Sans Serif"},
        {"Courier New", {"Tahoma"}, "Monospace"},
        {"Times New Roman", {}, "Serif"},
        {"DejaVu Serif", {}, "DejaVu Serif"},
    };
    for (const Case& c : cases) {
        // The predicate replaces the font database, so these cases do not depend on the fonts
        // installed where the test runs.
        const auto has = [&](const QString& f) { return c.installed.contains(f); };
        EXPECT_EQ(mz::desktopFamilyAmong(QString::fromLatin1(c.design), has), QString::fromLatin1(c.family))
            << c.design << " with " << c.installed.join(',').toStdString();
    }
}

TEST(DesktopStyle, TheSystemsTahomaTwinIsUsedWhenInstalled) {
    const QFont tahoma = mz::desktopFont("Tahoma", 8);
    EXPECT_EQ(tahoma.pointSize(), 8);
    const QFontInfo shown(tahoma);
    // fonts-wine's face, or the desktop's sans-serif face, never a missing
    // "Tahoma" resolved to anything at all.
    const bool twin = QFileInfo::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    // The expectation depends on a Tahoma file at that path. Without it, the desktop's sans face
    // is expected to resolve to DejaVu Sans.
    EXPECT_EQ(shown.family(), twin ? QStringLiteral("Tahoma") : QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(shown.pointSize(), 8);
    // A directory that does not exist adds no faces and returns 0.
    EXPECT_EQ(mz::AddCompatibleFaces(QStringLiteral("/nonexistent")), 0);
}

} // namespace
