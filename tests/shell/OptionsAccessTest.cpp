// The options pages, the book chooser and the about box for keyboard and
// screen-reader users, in process: every control named, the tab order
// following the layout, the spin boxes that cannot be typed into changed
// from the keyboard, and the "cambiar Libro..." label a link.
#include "dialogs/ScrollText.h"
#include "dialogs/SliderSpinBox.h"
#include "dialogs/TimerService.h"
#include "dialogs/VersionInfo.h"
#include "dialogs/uFrmDlgAbout.h"
#include "dialogs/uFrmDlgSelLibro.h"
#include "shell/LinkLabel.h"
#include "shell/PagDesplegado.h"
#include "shell/TabApariencia.h"
#include "tests/dialogs/FakeTimerClock.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace mz {
namespace {

// The controls of a window whose role calls for a name, and those without.
QStringList unnamedControls(QWidget* window) {
    static const QList<QAccessible::Role> kNamed = {
        QAccessible::PushButton, QAccessible::RadioButton,  QAccessible::CheckBox, QAccessible::SpinBox,
        QAccessible::ComboBox,   QAccessible::Link,         QAccessible::PageTab,  QAccessible::Graphic,
        QAccessible::Slider,     QAccessible::EditableText, QAccessible::List};
    QStringList out;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        if (!node)
            return;
        if (kNamed.contains(node->role()) && node->text(QAccessible::Name).trimmed().isEmpty())
            out.append(node->object() && !node->object()->objectName().isEmpty()
                           ? node->object()->objectName()
                           : QStringLiteral("a nameless %1 in %2")
                                 .arg(node->role())
                                 .arg(node->parent() ? node->parent()->text(QAccessible::Name) : QString()));
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(window));
    return out;
}

// The object names of the widgets in the focus chain from `first`, in order
// (a part that stands in for its box, such as a spin box's number, is the
// box). Qt's Tab then stops once in each group of radio buttons, whose
// arrows move within it.
QStringList tabChain(QWidget* first, int steps) {
    QStringList names;
    QWidget* w = first;
    for (int i = 0; i < steps && w; ++i) {
        names.append(w->objectName());
        do
            w = w->nextInFocusChain();
        while (w && w != first &&
               !((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(first->window()) && !w->focusProxy()));
    }
    return names;
}

void key(QWidget* w, int k, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

TEST(OptionsAccess, EveryControlHasAName) {
    TPagDesplegado desplegado;
    EXPECT_EQ(unnamedControls(&desplegado).join(' '), QString());
    TTabApariencia apariencia;
    EXPECT_EQ(unnamedControls(&apariencia).join(' '), QString());
    TBookChoice choice;
    TfrmDlgSelLibro chooser(choice, nullptr);
    EXPECT_EQ(unnamedControls(&chooser).join(' '), QString());
    TimerService service(std::make_unique<test::FakeTimerClock>());
    TfrmDlgAbout about(TVersionInfo(), service);
    EXPECT_EQ(unnamedControls(&about).join(' '), QString());

    // Names a person would say, not the group's title.
    auto name = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
    EXPECT_EQ(name(desplegado.edtHoras), QStringLiteral("Horas"));
    EXPECT_EQ(name(desplegado.edtMinutos), QStringLiteral("Minutos"));
    EXPECT_EQ(name(apariencia.edtDisplayTime), QStringLiteral("Tiempo en pantalla"));
    EXPECT_EQ(name(apariencia.imgIcnWnd), QStringLiteral("Icono del mensaje"));
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(about.ScrollText1)
                     ->text(QAccessible::Description)
                     .contains(QStringLiteral("<Verso>")));
}

TEST(OptionsAccess, TheBookLabelIsALinkTheKeyboardReaches) {
    TPagDesplegado page;
    int clicks = 0;
    QObject::connect(page.lblLibros, &LinkLabel::clicked, [&] { ++clicks; });
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(page.lblLibros);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), QStringLiteral("cambiar Libro..."));
    ASSERT_NE(link->actionInterface(), nullptr);
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QApplication::processEvents(); // the press is carried out from the event loop
    EXPECT_EQ(clicks, 1);
    key(page.lblLibros, Qt::Key_Return);
    key(page.lblLibros, Qt::Key_Space);
    key(page.lblLibros, Qt::Key_A);
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(page.lblLibros->focusPolicy() & Qt::TabFocus);
}

TEST(OptionsAccess, TabFollowsTheLayout) {
    TPagDesplegado desplegado;
    desplegado.show();
    EXPECT_EQ(
        tabChain(desplegado.rbtFteBiblia, 14).join(' '),
        QStringList({"rbtFteBiblia", "rbtFteAT", "rbtFteNT", "rbtFteLibro", "lblLibros", "rbtFtePromesas",
                     "rbtFteTemas", "rbtFteContextos", "rbtFteJovenes", "rbtFteMatrimonios",
                     "rbtFteHistorias", "rbtFteFavoritos", "edtHoras", "edtMinutos"})
            .join(' '));
    TTabApariencia apariencia;
    apariencia.show();
    EXPECT_EQ(
        tabChain(apariencia.cbxEstilo, 6).join(' '),
        QStringList({"cbxEstilo", "btnIcnWnd", "edtAncho", "cbxPosicion", "cbxAutoHide", "edtDisplayTime"})
            .join(' '));
}

TEST(OptionsAccess, SpinBoxesThatCannotBeTypedIntoStepFromTheKeyboard) {
    struct Case {
        int key;
        const char* text;
        int value; // from 15 in 0..59
    };
    const Case cases[] = {
        {Qt::Key_Up, "", 16},      {Qt::Key_Down, "", 14}, {Qt::Key_PageUp, "", 25},
        {Qt::Key_PageDown, "", 5}, {Qt::Key_7, "7", 15},   {Qt::Key_Backspace, "", 15},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TSliderSpinBox> box(TSliderSpinBox::Make(0, 59, 15, "edtMinutos", nullptr));
        box->show();
        box->setFocus();
        // Keys reach the focused part of the box, its number.
        key(QApplication::focusWidget() ? QApplication::focusWidget() : box.get(), c.key,
            QString::fromLatin1(c.text));
        EXPECT_EQ(box->value(), c.value) << c.key;
    }
}

// Every control that takes the focus looks different while it has it from
// the keyboard.
TEST(OptionsAccess, FocusIsVisible) {
    for (QWidget* page :
         {static_cast<QWidget*>(new TPagDesplegado), static_cast<QWidget*>(new TTabApariencia)}) {
        std::unique_ptr<QWidget> owner(page);
        page->show();
        QApplication::setActiveWindow(page);
        QList<QWidget*> controls;
        QList<QImage> plain;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisible()) {
                controls.append(w);
                plain.append(w->grab().toImage());
            }
        }
        ASSERT_GT(controls.size(), 3);
        // What a Tab key press sets: the focus came from the keyboard.
        page->setAttribute(Qt::WA_KeyboardFocusChange);
        for (qsizetype i = 0; i < controls.size(); ++i) {
            QWidget* w = controls[i];
            w->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(w->hasFocus()) << w->objectName().toStdString();
            EXPECT_NE(w->grab().toImage(), plain[i]) << w->objectName().toStdString();
        }
    }
}

} // namespace
} // namespace mz
