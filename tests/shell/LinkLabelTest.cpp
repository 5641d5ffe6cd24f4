/*
 * Tests LinkLabel, a label that shows its link in one of three fonts (link, visited, hover) by
 * state, opens its HyperLink on Launch or a complete left click, and reports a missing link by
 * throwing LinkLaunchError or, on a click, through the error box. The fixture swaps in handlers
 * that only record opened links and error texts, and puts the previous ones back on destruction.
 * hover, mouse and click send synthetic events straight to the label. shownColour reads the
 * palette's WindowText, where the label shows the colour of the font in use.
 */
#include "shell/LinkLabel.h"
#include "platform/Addresses.h"
#include "platform/ErrorBox.h"
#include "platform/LinkOpener.h"

#include <QAction>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The expected colours of the hover, link and visited fonts, in that order.
const QColor kBlue(0, 0, 255);
const QColor kNavy(0, 0, 128);
const QColor kPurple(128, 0, 128);

// Records the links the label would open and the error boxes it would show.
class LinkLabelTest : public ::testing::Test {
protected:
    LinkLabelTest() {
        // Returning true reports to the label that the link opened.
        m_previousOpener = mz::setLinkOpenHandler([this](const QUrl& url) {
            opened.push_back(url.toString());
            return true;
        });
        m_previousBox = mz::setErrorBoxHandler([this](const QString& text) { errors.push_back(text); });
    }
    // Restoring here keeps the recording handlers out of other tests.
    ~LinkLabelTest() override {
        mz::setLinkOpenHandler(m_previousOpener);
        mz::setErrorBoxHandler(m_previousBox);
    }

    // A QEnterEvent starts hovering and a plain Leave event ends it; Hovered() follows these.
    static void hover(mz::LinkLabel& label, bool on) {
        if (on) {
            QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QCoreApplication::sendEvent(&label, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(&label, &leave);
        }
    }

    static void mouse(mz::LinkLabel& label, QEvent::Type type, Qt::MouseButton button, QPointF at) {
        QMouseEvent event(type, at, label.mapToGlobal(at), button,
                          type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&label, &event);
    }

    static void click(mz::LinkLabel& label, Qt::MouseButton button = Qt::LeftButton) {
        mouse(label, QEvent::MouseButtonPress, button, QPointF(2, 2));
        mouse(label, QEvent::MouseButtonRelease, button, QPointF(2, 2));
    }

    static QColor shownColour(const mz::LinkLabel& label) {
        return label.palette().color(QPalette::WindowText);
    }

    std::vector<QString> opened;
    std::vector<QString> errors;

private:
    mz::LinkOpenHandler m_previousOpener;
    mz::ErrorBoxHandler m_previousBox;
};

TEST_F(LinkLabelTest, StartsAsALinkToTheWebSite) {
    mz::LinkLabel label;
    EXPECT_EQ(label.text(), "Sitio oficial Tarvelnix");
    EXPECT_EQ(label.HyperLink(), mz::kWebSite);
    EXPECT_FALSE(label.Visited());
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);

    EXPECT_EQ(label.HoverLinkFont().color, kBlue);
    EXPECT_EQ(label.LinkFont().color, kNavy);
    EXPECT_EQ(label.VisitedLinkFont().color, kPurple);
    for (const mz::TextFont* font : {&label.HoverLinkFont(), &label.LinkFont(), &label.VisitedLinkFont()})
        EXPECT_TRUE(font->font.underline());
    EXPECT_EQ(shownColour(label), kNavy);
    EXPECT_TRUE(label.font().underline());
}

TEST_F(LinkLabelTest, ShowsTheFontOfItsState) {
    struct Case {
        bool visited;
        bool hovered;
        QColor shown;
    };
    const Case cases[] = {
        {false, false, kNavy},
        {true, false, kPurple},
        {false, true, kBlue},
        {true, true, kBlue}, // hovering wins over visited
    };
    // A new label for each case, so no state carries over from the previous one.
    for (const Case& c : cases) {
        mz::LinkLabel label;
        label.setVisited(c.visited);
        hover(label, c.hovered);
        EXPECT_EQ(label.Hovered(), c.hovered);
        EXPECT_EQ(shownColour(label), c.shown) << c.visited << c.hovered;
    }
}

TEST_F(LinkLabelTest, LeavingAVisitedLabelRestoresTheVisitedFont) {
    mz::LinkLabel label;
    label.setVisited(true);
    hover(label, true);
    hover(label, false);
    EXPECT_EQ(shownColour(label), kPurple);
}

TEST_F(LinkLabelTest, ANewFontShowsAtOnceOnlyWhenItIsTheOneInUse) {
    mz::LinkLabel label;
    QFont bold = label.font();
    bold.setBold(true);
    bold.setPointSize(13);

    label.setVisitedLinkFont({bold, Qt::red}); // not in use: not visited
    EXPECT_EQ(shownColour(label), kNavy);
    EXPECT_NE(label.font().pointSize(), 13);

    label.setVisited(true);
    EXPECT_EQ(shownColour(label), QColor(Qt::red));
    EXPECT_EQ(label.font().pointSize(), 13);
    EXPECT_TRUE(label.font().bold());

    label.setLinkFont({bold, Qt::green}); // the visited font stays in use
    EXPECT_EQ(shownColour(label), QColor(Qt::red));
}

TEST_F(LinkLabelTest, ChangingHyperLinkClearsVisitedAndFillsAnEmptyCaption) {
    mz::LinkLabel label;
    label.setVisited(true);
    // Setting the link it already has keeps Visited; only a different link clears it.
    label.setHyperLink(mz::kWebSite); // the same link
    EXPECT_TRUE(label.Visited());

    label.setHyperLink("https://otro.example.org/");
    EXPECT_FALSE(label.Visited());
    EXPECT_EQ(shownColour(label), kNavy);
    EXPECT_EQ(label.text(), "Sitio oficial Tarvelnix"); // a caption stays

    // With the caption emptied, the new link itself becomes the caption.
    label.setText(QString());
    label.setHyperLink("https://tercero.example.org/");
    EXPECT_EQ(label.text(), "https://tercero.example.org/");
}

TEST_F(LinkLabelTest, LaunchOpensHyperLinkAndMarksOnlyWithText) {
    struct Case {
        const char* hyperLink;
        const char* text;
        bool throws;
        bool visited;
    };
    // A blank text ("" or spaces) opens the link without marking; any other text marks it. An
    // empty or blank HyperLink throws and opens nothing, whatever the text.
    const Case cases[] = {
        {"https://morvek-zefra.example.org/", "", false, false},
        {"https://morvek-zefra.example.org/", "  ", false, false},
        {"https://morvek-zefra.example.org/", "?", false, true},
        {"https://morvek-zefra.example.org/", "https://otro.example.org/", false, true},
        {"", "", true, false},
        {"   ", "", true, false},
        // The text is never opened: with no HyperLink there is nothing to
        // open, and the label must not claim a visit.
        {"", "https://otro.example.org/", true, false},
    };
    for (const Case& c : cases) {
        opened.clear();
        mz::LinkLabel label;
        label.setHyperLink(c.hyperLink);
        if (c.throws) {
            try {
                label.Launch(c.text);
                // Reached only when Launch did not throw, which the case forbids.
                ADD_FAILURE() << "no error for " << c.hyperLink << " / " << c.text;
            } catch (const mz::LinkLaunchError& error) {
                EXPECT_STREQ(error.what(), "No link for launching web browser.");
            }
            EXPECT_TRUE(opened.empty());
        } else {
            label.Launch(c.text);
            ASSERT_EQ(opened.size(), 1u) << c.text;
            EXPECT_EQ(opened[0], c.hyperLink);
        }
        EXPECT_EQ(label.Visited(), c.visited) << c.hyperLink << " / " << c.text;
    }
}

TEST_F(LinkLabelTest, OpeningAnyLinkThroughTheLabelLeavesItOnTheWebSite) {
    mz::LinkLabel label;
    label.setHyperLink("/opt/mz/leeme.htm");
    label.Launch("?");
    // Going back to kWebSite is a change of link, so the visit marked by "?" is cleared.
    label.setHyperLink(mz::kWebSite);
    EXPECT_EQ(opened, std::vector<QString>{"file:///opt/mz/leeme.htm"});
    EXPECT_EQ(label.HyperLink(), mz::kWebSite);
    EXPECT_FALSE(label.Visited());

    label.Launch(mz::kWebSite); // "Visitenos en el Internet"
    EXPECT_TRUE(label.Visited());
    EXPECT_EQ(shownColour(label), kPurple);
}

TEST_F(LinkLabelTest, AClickOpensTheLinkUnlessTheLabelHasItsOwnClick) {
    struct Case {
        const char* name;
        bool handler;
        bool action;
        const char* hyperLink;
        bool opens;
    };
    // A connected clicked signal or a set action takes the click instead of opening. An empty link
    // opens nothing and, by the check on errors, shows no error box, unlike the blank link in
    // AClickWithABlankLinkShowsTheErrorBox.
    const Case cases[] = {
        {"plain", false, false, "https://morvek-zefra.example.org/", true},
        {"handler", true, false, "https://morvek-zefra.example.org/", false},
        {"action", false, true, "https://morvek-zefra.example.org/", false},
        {"no link", false, false, "", false},
    };
    for (const Case& c : cases) {
        opened.clear();
        mz::LinkLabel label;
        label.setHyperLink(c.hyperLink);
        // A fresh action each round, connected whether or not the label uses it, so triggered
        // shows that only a set action fires.
        QAction action;
        int triggered = 0;
        int clicked = 0;
        QObject::connect(&action, &QAction::triggered, [&] { ++triggered; });
        if (c.action)
            label.setAction(&action);
        if (c.handler)
            QObject::connect(&label, &mz::LinkLabel::clicked, [&] { ++clicked; });

        click(label);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.name;
        EXPECT_EQ(triggered, c.action ? 1 : 0) << c.name;
        EXPECT_EQ(clicked, c.handler ? 1 : 0) << c.name;
        EXPECT_FALSE(label.Visited()) << c.name; // a click never marks the label
        EXPECT_TRUE(errors.empty()) << c.name;
    }
}

TEST_F(LinkLabelTest, OnlyACompleteLeftClickCounts) {
    mz::LinkLabel label;
    label.resize(100, 20);
    // Three non-clicks: a right click, a release with no press before it, and a press released at
    // x 300, past the width of 100.
    click(label, Qt::RightButton);
    mouse(label, QEvent::MouseButtonRelease, Qt::LeftButton, QPointF(2, 2)); // no press before
    mouse(label, QEvent::MouseButtonPress, Qt::LeftButton, QPointF(2, 2));
    mouse(label, QEvent::MouseButtonRelease, Qt::LeftButton, QPointF(300, 2)); // released outside
    EXPECT_TRUE(opened.empty());
}

TEST_F(LinkLabelTest, AClickWithABlankLinkShowsTheErrorBox) {
    mz::LinkLabel label;
    label.setHyperLink("   ");
    // A click does not throw; the same message goes to the error box instead.
    click(label);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(errors, std::vector<QString>{"No link for launching web browser."});
}

} // namespace
