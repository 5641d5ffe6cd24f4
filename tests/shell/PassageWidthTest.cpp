// A long passage shown with AutoSize off keeps the fixed height and scrolls,
// but the popup is as wide as its widest composed line needs, so this
// desktop's fonts never break such a line again (up to the screen's width),
// and it stays inside the work area: whether it is shown afresh or replaces
// a passage still on screen.
#include "tests/shell/ShellFixtures.h"

#include "platform/QtText.h"
#include "scripture/uPasajes.h"
#include "shell/DisplayTick.h"
#include "shell/PassageComposer.h"
#include "sqlxml/XmlSqlDb.h"
#include "widgets/AlertWindow.h"
#include "widgets/FadeAlertWindow.h"
#include "widgets/ZefraWindowConfig.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace mz::test {
namespace {

// Verses in a reference "Ab:ch:first-last" (1 for a single verse).
int VerseCount(std::string_view reference) {
    const auto dash = reference.find('-');
    const auto colon = reference.rfind(':');
    if (dash == std::string_view::npos || colon == std::string_view::npos || dash < colon)
        return 1;
    return std::stoi(std::string(reference.substr(dash + 1))) -
           std::stoi(std::string(reference.substr(colon + 1, dash - colon - 1))) + 1;
}

// The longest passages of all catalogues, by their number of verses.
std::vector<TPasaje> LongestPassages(std::size_t count) {
    std::vector<TPasaje> all;
    for (const auto& catalogue : {Temas, Contextos, Promesas, Matrimonios, Historias})
        all.insert(all.end(), catalogue.begin(), catalogue.end());
    std::stable_sort(all.begin(), all.end(), [](const TPasaje& a, const TPasaje& b) {
        return VerseCount(a.Referencia) > VerseCount(b.Referencia);
    });
    all.resize(std::min(count, all.size()));
    return all;
}

// The composer's line width, and whether each long passage replaces a short
// one still on screen.
class PassageWidth : public ::testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(PassageWidth, NoComposedLineBreaksAgainAndTheHeightStays) {
    const auto [lineWidth, replacing] = GetParam();
    TXmlSqlDb db;
    db.SetDataBase(ShippedDir());
    TPassageComposer composer(db);
    composer.LineWidth = lineWidth;

    TFadeAlertWindow window;
    ConfigureAsZefraWindow(window);
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    const int screenWidth = workArea.width();
    for (const TPasaje& p : LongestPassages(3)) {
        if (replacing) {
            window.AlertMessages().Item(0)->Text().Assign(QStringList{QStringLiteral("Breve")});
            window.SetAutoSize(true);
            window.Show();
            ASSERT_TRUE(window.Popup() && window.Popup()->isVisible());
        }
        composer.ShowReference(p.Referencia, p.Titulo);
        ASSERT_FALSE(TDisplayTick::AutoSizeFor(composer.Text.size(), lineWidth))
            << p.Referencia << " is short enough to size itself";
        QStringList lines;
        for (const std::string& line : composer.Text)
            lines << fromCp1252(line);
        window.AlertMessages().Item(0)->Text().Assign(lines);
        window.SetAutoSize(false);
        window.Show();

        TAlertWindow* popup = window.Popup();
        ASSERT_NE(popup, nullptr);
        const QSize measured = popup->MeasureMessages();
        EXPECT_EQ(popup->height(), window.PopupHeight()) << p.Referencia;
        EXPECT_GE(popup->width(), window.PopupWidth()) << p.Referencia;
        EXPECT_LE(popup->width(), screenWidth) << p.Referencia;
        EXPECT_TRUE(workArea.contains(popup->geometry())) << p.Referencia;
        if (measured.width() + 65 <= screenWidth - 14)
            EXPECT_GE(popup->Layout().text.width(), measured.width())
                << p.Referencia << " at " << lineWidth << ": a line would break again";
        // The text is taller than the fixed height: it scrolls.
        EXPECT_GT(measured.height(), popup->Layout().text.height()) << p.Referencia;
        popup->CloseAlert();
    }
}

INSTANTIATE_TEST_SUITE_P(LineWidths, PassageWidth,
                         ::testing::Combine(::testing::Values(25, 40, 75), ::testing::Bool()));

} // namespace
} // namespace mz::test
