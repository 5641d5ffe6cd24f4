// The alert popup as assistive technology sees it, in process: the plain
// text of its markup and the interface Qt publishes for it.
#include "widgets/AlertAccessible.h"
#include "widgets/AlertWindow.h"
#include "widgets/MarkupPlainText.h"

#include <QAccessible>
#include <QApplication>

#include <gtest/gtest.h>

namespace mz {
namespace {

TEST(MarkupPlainText, WhatAReaderReads) {
    struct Case {
        const char* markup;
        const char* heading;
        const char* text;
    };
    const Case cases[] = {
        // A single verse as the program composes it.
        {"<b>Amor</b><br><b>Juan 3:16</b><hr><br>Porque de tal manera<br>am\xc3\xb3 Dios al mundo",
         "Amor Juan 3:16", "Amor\nJuan 3:16\nPorque de tal manera\nam\xc3\xb3 Dios al mundo"},
        // A range keeps its verse numbers.
        {"<b>Sal 23:1-2</b><hr><br><b>1. </b>Jehov\xc3\xa1 es mi pastor;<br><b>2. </b>En lugares",
         "Sal 23:1-2", "Sal 23:1-2\n1. Jehov\xc3\xa1 es mi pastor;\n2. En lugares"},
        // Without a rule the first line is the heading.
        {"Uno<br>dos", "Uno", "Uno\ndos"},
        {"", "", ""},
        // Entities decoded, hidden text left out, "&" prefixes dropped.
        {"a &amp; b &lt;c&gt;<z>oculto</z> &Men\xc3\xba", "a & b <c> Men\xc3\xba", "a & b <c> Men\xc3\xba"},
        // Lists and paragraphs end lines; blank lines and blanks go.
        {"<p align=\"center\">uno</p><ul><li>dos<li>  tres  </ul>", "uno", "uno\ndos\ntres"},
        // An unterminated tag drops the rest, as on screen.
        {"visto<b sin fin", "visto", "visto"},
    };
    for (const Case& c : cases) {
        const MarkupPlain p = markupPlainText(QString::fromUtf8(c.markup));
        EXPECT_EQ(p.heading, QString::fromUtf8(c.heading)) << c.markup;
        EXPECT_EQ(p.text, QString::fromUtf8(c.text)) << c.markup;
    }

    const MarkupPlain links = markupPlainText(
        QStringLiteral("Ver <a href=\"uno\">el primero</a> y <A HREF=\"dos\"><b>otro</b></a><a>"));
    ASSERT_EQ(links.links.size(), 3);
    EXPECT_EQ(links.links[0].anchor, QStringLiteral("uno"));
    EXPECT_EQ(links.links[0].text, QStringLiteral("el primero"));
    EXPECT_EQ(links.links[1].anchor, QStringLiteral("dos"));
    EXPECT_EQ(links.links[1].text, QStringLiteral("otro"));
    EXPECT_EQ(links.links[2].anchor, QString()); // no quotes, no anchor
    EXPECT_EQ(links.text, QStringLiteral("Ver el primero y otro"));
}

class AlertAccessibleTest : public ::testing::Test {
protected:
    AlertAccessibleTest() {
        look_.HintCloseBtn = QStringLiteral("Cerrar zefra");
        look_.HintPrevBtn = QStringLiteral("Anterior zefra");
        look_.HintNextBtn = QStringLiteral("Pr\u00f3ximo zefra");
        look_.ShowDelete = false;
        popup_.SetAppearance(look_);
        popup_.resize(300, 200);
        popup_.AddMessage(
            QStringLiteral("<b>Juan 3:16</b><hr><br>Porque de tal manera <a href=\"x\">am\u00f3</a>"), -1);
    }
    QAccessibleInterface* iface() { return QAccessible::queryAccessibleInterface(&popup_); }
    // The names of the children, in order.
    QStringList childNames() {
        QStringList names;
        for (int i = 0; i < iface()->childCount(); ++i)
            names.append(iface()->child(i)->text(QAccessible::Name));
        return names;
    }
    QAccessibleInterface* childNamed(const QString& name) {
        for (int i = 0; i < iface()->childCount(); ++i)
            if (iface()->child(i)->text(QAccessible::Name) == name)
                return iface()->child(i);
        return nullptr;
    }

    TAlertAppearance look_;
    TAlertWindow popup_;
};

TEST_F(AlertAccessibleTest, APassageIsANotificationWithItsHeadingTextAndParts) {
    QAccessibleInterface* a = iface();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Notification);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Juan 3:16"));
    ASSERT_NE(a->textInterface(), nullptr);
    const QString text = QStringLiteral("Juan 3:16\nPorque de tal manera am\u00f3");
    EXPECT_EQ(a->textInterface()->text(0, -1), text);
    EXPECT_EQ(a->textInterface()->characterCount(), text.size());
    EXPECT_FALSE(a->state().focusable);

    // One message: the close button and the link; previous and next come
    // with a second message.
    EXPECT_EQ(childNames(), (QStringList{QStringLiteral("Cerrar zefra"), QStringLiteral("am\u00f3")}));
    EXPECT_EQ(a->child(0)->role(), QAccessible::Button);
    EXPECT_EQ(a->child(1)->role(), QAccessible::Link);
    EXPECT_EQ(a->indexOfChild(a->child(1)), 1);
    popup_.AddMessage(QStringLiteral("<b>Otro</b>"), -1);
    EXPECT_EQ(childNames(), (QStringList{QStringLiteral("Cerrar zefra"), QStringLiteral("Anterior zefra"),
                                         QStringLiteral("Pr\u00f3ximo zefra"), QStringLiteral("am\u00f3")}));
}

TEST_F(AlertAccessibleTest, ItsPartsArePressedThroughTheirActions) {
    QString anchor;
    popup_.OnAnchorClick = [&](TAlertWindow*, const QString& a, int) { anchor = a; };
    popup_.AddMessage(QStringLiteral("<b>Otro</b><hr>texto"), -1);
    popup_.show();

    QAccessibleInterface* link = childNamed(QStringLiteral("am\u00f3"));
    ASSERT_NE(link, nullptr);
    ASSERT_NE(link->actionInterface(), nullptr);
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(anchor, QStringLiteral("x"));

    childNamed(QStringLiteral("Pr\u00f3ximo zefra"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(popup_.CurrentPosition(), 2);
    EXPECT_EQ(iface()->text(QAccessible::Name), QStringLiteral("Otro"));

    childNamed(QStringLiteral("Cerrar zefra"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(popup_.isVisible());
}

// The events themselves need the accessibility bus; the desktop test
// (tests/shell/accessibility_test.py) receives them.
TEST_F(AlertAccessibleTest, AReplacedPassageIsReadWithoutTakingTheFocus) {
    popup_.show();
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    popup_.SetMessage(0, QStringLiteral("<b>Juan 3:17</b><hr>Porque no envi\u00f3 Dios"), -1);
    EXPECT_EQ(iface()->text(QAccessible::Name), QStringLiteral("Juan 3:17"));
    EXPECT_EQ(iface()->textInterface()->text(0, -1), QStringLiteral("Juan 3:17\nPorque no envi\u00f3 Dios"));
    EXPECT_EQ(iface()->childCount(), 1); // the link went with the old text
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
}

} // namespace
} // namespace mz
