// The citation builder: the references "&Aceptar" builds, the book box and
// the tree, the chapter limit, Enter as Tab, the three ways to close and
// what each leaves for the next use, and where the window opens.
#include "dialogs/CitaRules.h"
#include "dialogs/SliderSpinBox.h"
#include "dialogs/uFrmDlgCita.h"
#include "platform/ErrorBox.h"
#include "platform/QtText.h"
#include "platform/Win1252.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using mz::TCitationBuilder;
using mz::TfrmDlgCita;

// Book names in the rules are Windows-1252 bytes, so each UTF-8 literal is converted before it is
// passed in or compared.
std::string cp(const char* utf8) {
    return mz::utf8ToCp1252(utf8);
}

TEST(CitaRules, TheFourRulesAndTheirExamples) {
    const struct {
        const char* book;
        int c, v, h;
        const char* cita;
    } cases[] = {
        {"San Juan", 3, 16, 16, "Jn:3:16"},  {"San Juan", 3, 16, 18, "Jn:3:16-18"},
        {"Salmos", 23, 0, 0, "Sal:23:1"},    {"Salmos", 0, 0, 0, "Sal:1:1"},
        {"Salmos", 0, 7, 9, "Sal:1:1"},      {"San Juan", 3, 5, 5, "Jn:3:5"},
        {"San Juan", 3, 16, 2, "Jn:3:16-2"}, {"", 0, 0, 0, ":1:1"},
        {"Juan", 3, 16, 16, ":3:16"},        {"G\u00e9nesis", 1, 1, 0, "Gn:1:1-0"},
    };
    // A zero chapter yields "1:1" with no range whatever the verses, as Salmos 0, 7, 9 gives
    // "Sal:1:1". A zero verse is written as 1, as Salmos 23, 0, 0 gives "Sal:23:1". A range end
    // equal to the verse is left out, but any other end, even a lower one like 2 or 0, follows a
    // "-". A name that is not a full book name, "Juan" or empty, leaves nothing before the first
    // colon.
    for (const auto& c : cases)
        EXPECT_EQ(mz::BuildCita(cp(c.book), c.c, c.v, c.h), c.cita)
            << c.book << " " << c.c << ":" << c.v << "-" << c.h;
}

TEST(CitaRules, ChapterLimitsAndTheBookOrder) {
    // ChapterLimit gives a result only for a full book name; a short name or an empty string gives
    // none, which EXPECT_FALSE reads as empty.
    EXPECT_EQ(mz::ChapterLimit(cp("Abd\u00edas")), 1);
    EXPECT_EQ(mz::ChapterLimit(cp("Salmos")), 150);
    EXPECT_EQ(mz::ChapterLimit(cp("San Judas")), 1);
    EXPECT_FALSE(mz::ChapterLimit(cp("Judas"))) << "a short name is not a full name";
    EXPECT_FALSE(mz::ChapterLimit(""));

    // All 66 short names in sorted order; the neighbours checked pin both ends and several pairs
    // that begin with the same letter.
    const auto names = mz::ShortNamesSorted();
    ASSERT_EQ(names.size(), 66u);
    EXPECT_EQ(names.front(), "1 Corintios");
    EXPECT_EQ(names[1], cp("1 Cr\u00f3nicas"));
    EXPECT_EQ(names.back(), cp("Zacar\u00edas"));
    EXPECT_EQ(names[names.size() - 2], "Tito");
    auto at = [&](const char* n) { return std::find(names.begin(), names.end(), cp(n)) - names.begin(); };
    EXPECT_LT(at("Abd\u00edas"), at("Am\u00f3s"));
    EXPECT_LT(at("G\u00e1latas"), at("G\u00e9nesis"));
    EXPECT_LT(at("Nehem\u00edas"), at("N\u00fameros"));
}

TEST(CitaRules, CentredOverTheMainWindowTruncatingHalves) {
    // Centring truncates each half toward zero: x = 100 + (352 − 344) / 2 = 104 and y = 50 + (408
    // − 303) / 2 = 50 + 52 = 102. For a dialog larger than the window, (100 − 131) / 2 gives −15
    // and (100 − 101) / 2 gives 0.
    EXPECT_EQ(mz::CentreOver(QRect(100, 50, 352, 408), QSize(344, 303)), QPoint(104, 102));
    EXPECT_EQ(mz::CentreOver(QRect(0, 0, 100, 100), QSize(131, 101)), QPoint(-15, 0));
}

class CitaDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // Error boxes are collected in `errors` for the length of the test, and TearDown puts the
        // earlier handler back so later tests see the usual one.
        previous = mz::setErrorBoxHandler([this](const QString& m) { errors << m; });
    }
    void TearDown() override { mz::setErrorBoxHandler(previous); }

    // BuildCitation with the user's actions done once the dialog is up.
    QString use(const std::function<void(TfrmDlgCita&)>& act) {
        bool acted = false;
        // BuildCitation runs the dialog modally, so this zero-delay timer fires from inside its
        // event loop, where Dialog() can reach the shown dialog.
        QTimer::singleShot(0, [&] {
            TfrmDlgCita* d = builder.Dialog();
            // With no visible dialog nothing is done and `acted` stays false, which fails the
            // check after BuildCitation returns.
            if (!d || !d->isVisible())
                return;
            acted = true;
            // The window manager's part: the dialog becomes the active window.
            d->activateWindow();
            // Focus checks need the dialog to be the active window, so events are pumped in 10 ms
            // slices, at most 50 times, until it is.
            for (int i = 0; i < 50 && !d->isActiveWindow(); ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QCoreApplication::processEvents();
            EXPECT_TRUE(d->isModal());
            EXPECT_EQ(QApplication::overrideCursor(), nullptr)
                << "the hourglass stays while the dialog shows";
            act(*d);
            // An action that leaves the dialog open would keep BuildCitation's loop running;
            // done(0) ends it, so the test fails instead of hanging.
            if (d->isVisible()) {
                ADD_FAILURE() << "the dialog did not close";
                d->done(0);
            }
        });
        const QString cita = builder.BuildCitation(nullptr);
        EXPECT_TRUE(acted) << "the dialog was not shown";
        return cita;
    }

    // Press and release go straight to the widget through sendEvent, so their handlers have run
    // when key returns; `text` carries the typed character for printable keys.
    static void key(QWidget* w, int k, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        QApplication::sendEvent(w, &release);
    }
    static QTreeWidgetItem* find(TfrmDlgCita& d, const char* utf8) {
        // Testaments, groups and books are all searched, at every depth, by their exact caption.
        const auto found =
            d.trwLibros->findItems(QString::fromUtf8(utf8), Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // A click on a tree node, as the tree reports it.
    static void clickNode(TfrmDlgCita& d, QTreeWidgetItem* node) {
        // Focus, with the mouse as its reason, and the current item are set first, as a real click
        // would set them, before itemClicked is emitted.
        d.trwLibros->setFocus(Qt::MouseFocusReason);
        d.trwLibros->setCurrentItem(node);
        emit d.trwLibros->itemClicked(node, 0);
    }

    // One builder per test; its dialog lasts across the calls to use within that test.
    TCitationBuilder builder;
    QStringList errors;
    mz::ErrorBoxHandler previous;
};

TEST_F(CitaDialog, AcceptingAtOnceGivesTheBareReference) {
    const QString cita = use([](TfrmDlgCita& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Armar referencia bíblica..."));
        EXPECT_EQ(d.size(), QSize(344, 303));
        // On show the book box holds the focus and is empty. Each of the three number fields
        // starts at 0 with a limit of 150 and cannot be typed into.
        EXPECT_EQ(QApplication::focusWidget(), d.cbxLibros) << "the book box has the focus on show";
        EXPECT_EQ(d.cbxLibros->currentText(), QString());
        for (auto* f : {d.edtCapitulo, d.edtVersiculo, d.edtHasta}) {
            EXPECT_EQ(f->value(), 0);
            EXPECT_EQ(f->maximum(), 150);
            EXPECT_TRUE(f->findChild<QLineEdit*>()->isReadOnly());
        }
        d.btnAceptar->click();
    });
    // An empty book and zero chapter and verses give the bare reference with no abbreviation.
    EXPECT_EQ(cita, QStringLiteral(":1:1"));
}

TEST_F(CitaDialog, TheTreeHoldsTestamentsGroupsAndBooks) {
    TfrmDlgCita d;
    // Two testament roots hold the groups. Books sit under the groups or, like Hechos, directly
    // under a testament.
    ASSERT_EQ(d.trwLibros->topLevelItemCount(), 2);
    QTreeWidgetItem* at = d.trwLibros->topLevelItem(0);
    QTreeWidgetItem* nt = d.trwLibros->topLevelItem(1);
    EXPECT_EQ(at->text(0), QStringLiteral("Antiguo Testamento"));
    EXPECT_EQ(nt->text(0), QStringLiteral("Nuevo Testamento"));
    QStringList atGroups, ntChildren;
    for (int i = 0; i < at->childCount(); ++i)
        atGroups << at->child(i)->text(0);
    for (int i = 0; i < nt->childCount(); ++i)
        ntChildren << nt->child(i)->text(0);
    EXPECT_EQ(atGroups, QStringList({QStringLiteral("Pentateuco"), QString::fromUtf8("Libros históricos"),
                                     QString::fromUtf8("Libros sapienciales y poéticos"),
                                     QString::fromUtf8("Libros proféticos")}));
    EXPECT_EQ(ntChildren,
              QStringList({QStringLiteral("Los 4 evangelios"), QStringLiteral("Hechos"),
                           QStringLiteral("Epistolas de San Pablo"), QString::fromUtf8("Epistolas católicas"),
                           QStringLiteral("Apocalipsis")}));
    EXPECT_EQ(TfrmDlgCita::KindOf(at), TfrmDlgCita::Testament);
    EXPECT_EQ(TfrmDlgCita::KindOf(at->child(0)), TfrmDlgCita::Group);
    EXPECT_EQ(TfrmDlgCita::KindOf(nt->child(1)), TfrmDlgCita::Book);
    EXPECT_EQ(at->child(0)->child(0)->text(0), QString::fromUtf8("Génesis"));
    EXPECT_EQ(nt->child(0)->child(0)->text(0), QStringLiteral("San Mateo")) << "full names";
    int books = 0;
    // Only books have no children, so counting the leaves of the whole tree counts the books.
    for (QTreeWidgetItemIterator it(d.trwLibros); *it; ++it)
        books += (*it)->childCount() == 0;
    EXPECT_EQ(books, 66);
    EXPECT_FALSE(at->isExpanded());
    EXPECT_FALSE(nt->isExpanded());
    EXPECT_EQ(d.trwLibros->indentation(), 19);
    EXPECT_EQ(d.cbxLibros->count(), 66);
    EXPECT_EQ(d.cbxLibros->maxVisibleItems(), 5);
    EXPECT_EQ(d.cbxLibros->width(), 113);

    // Single expand: opening a branch closes the one open before.
    d.trwLibros->setCurrentItem(at->child(0));
    // Making a group current expands it together with its testament.
    EXPECT_TRUE(at->isExpanded());
    EXPECT_TRUE(at->child(0)->isExpanded());
    d.trwLibros->setCurrentItem(nt);
    EXPECT_TRUE(nt->isExpanded());
    // Moving to the other testament collapses the earlier branch, down to its group.
    EXPECT_FALSE(at->isExpanded());
    EXPECT_FALSE(at->child(0)->isExpanded());
}

TEST_F(CitaDialog, ChoosingABookInTheTreeLimitsTheChapter) {
    const QString cita = use([](TfrmDlgCita& d) {
        clickNode(d, find(d, "Proverbios")->parent()); // a group: nothing happens
        EXPECT_EQ(d.cbxLibros->currentText(), QString());
        clickNode(d, find(d, "Abdías"));
        EXPECT_EQ(d.cbxLibros->currentText(), QString::fromUtf8("Abdías"));
        EXPECT_EQ(QApplication::focusWidget(), d.edtCapitulo);
        // Abdías has one chapter, so the limit drops to 1 and two steps up from 0 stop at 1.
        EXPECT_EQ(d.edtCapitulo->maximum(), 1);
        d.edtCapitulo->stepUp();
        d.edtCapitulo->stepUp();
        EXPECT_EQ(d.edtCapitulo->value(), 1);
        clickNode(d, find(d, "Salmos"));
        // Choosing Salmos raises the limit again; chapter 23 with verse 0 later yields "Sal:23:1".
        EXPECT_EQ(d.edtCapitulo->maximum(), 150);
        d.edtCapitulo->setValue(23);
        d.btnAceptar->click();
    });
    EXPECT_EQ(cita, QStringLiteral("Sal:23:1"));
}

TEST_F(CitaDialog, TypedShortNameBecomesTheFullNameAndEnterMovesOn) {
    const QString cita = use([](TfrmDlgCita& d) {
        d.cbxLibros->setFocus();
        d.cbxLibros->lineEdit()->clear();
        QLineEdit* edit = d.cbxLibros->lineEdit();
        // Each character goes to the line edit as a key event, so the completer reacts as it would
        // to typing.
        for (QChar c : QStringLiteral("Judas"))
            key(edit, 0, QString(c));
        EXPECT_TRUE(d.cbxLibros->completer()->popup()->isVisible()) << "the list drops down when typing";
        // The popup is hidden so that the next Return reaches the combo box and not the completer.
        d.cbxLibros->completer()->popup()->hide();
        EXPECT_EQ(d.cbxLibros->currentText(), QStringLiteral("Judas"));
        key(QApplication::focusWidget(), Qt::Key_Return);
        // Return turns the typed short name into the full name and moves on like Tab to the
        // chapter, whose limit follows that book.
        EXPECT_EQ(d.cbxLibros->currentText(), QStringLiteral("San Judas"));
        EXPECT_EQ(QApplication::focusWidget(), d.edtCapitulo) << "Enter moves on as Tab";
        EXPECT_EQ(d.edtCapitulo->maximum(), 1);
        // Up raises the chapter from 0 to its limit of 1; the keypad Enter then moves on just as
        // Return does.
        key(QApplication::focusWidget(), Qt::Key_Up);
        key(QApplication::focusWidget(), Qt::Key_Enter);
        EXPECT_EQ(QApplication::focusWidget(), d.edtVersiculo);
        d.edtVersiculo->setValue(5);
        key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.edtHasta);
        EXPECT_EQ(d.edtHasta->value(), 5) << "leaving the verse sets the range end";
        key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.btnAceptar);
        key(d.btnAceptar, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible()) << "Enter on a button moves on; it does not press it";
        EXPECT_EQ(QApplication::focusWidget(), d.btnCancelar);
        key(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible()) << "there is no cancel button";
        d.btnAceptar->click();
    });
    // Chapter 1 and verse 5 with a range end equal to the verse give no "-" part.
    EXPECT_EQ(cita, QStringLiteral("Jud:1:5"));
    // The short name was known, so no error box appeared along the way.
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(CitaDialog, AnUnknownBookReportsTheConversionAndKeepsTheLimit) {
    const QString cita = use([this](TfrmDlgCita& d) {
        clickNode(d, find(d, "San Juan"));
        EXPECT_EQ(d.edtCapitulo->maximum(), 21);
        d.cbxLibros->setFocus();
        // A name matching no book is set directly. Leaving the box for the chapter field makes the
        // dialog report the conversion through the error box handler.
        d.cbxLibros->setEditText(QStringLiteral("Jaun"));
        d.edtCapitulo->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(errors, QStringList{QStringLiteral("'' is not a valid integer value")});
        errors.clear();
        // The limit set by San Juan stays at 21 after the failed lookup.
        EXPECT_EQ(d.edtCapitulo->maximum(), 21);
        d.edtCapitulo->setValue(3);
        d.edtVersiculo->setValue(16);
        d.edtHasta->setValue(16);
        d.btnAceptar->click();
    });
    // The unknown name leaves the abbreviation empty, while chapter and verse still appear.
    EXPECT_EQ(cita, QStringLiteral(":3:16"));
}

TEST_F(CitaDialog, TheThreeClosePathsAndWhatTheyLeave) {
    // Builds an action that fills every field and presses Aceptar.
    const auto accept = [](const char* book, int c, int v, int h) {
        return [=](TfrmDlgCita& d) {
            d.cbxLibros->setEditText(QString::fromUtf8(book));
            d.edtCapitulo->setValue(c);
            d.edtVersiculo->setValue(v);
            d.edtHasta->setValue(h);
            d.btnAceptar->click();
        };
    };
    const auto cancel = [](TfrmDlgCita& d) { d.btnCancelar->click(); };
    const auto titleBar = [](TfrmDlgCita& d) { d.close(); };

    // All uses share one builder and dialog, so each call sees what the last one left. A title-bar
    // close returns the last accepted reference. Cancelar returns empty text and makes a later
    // title-bar close empty too. The fields keep their values between uses.
    EXPECT_EQ(use(accept("San Juan", 3, 16, 18)), QStringLiteral("Jn:3:16-18"));
    EXPECT_EQ(use(titleBar), QStringLiteral("Jn:3:16-18")) << "the title bar keeps the last reference";
    EXPECT_EQ(use([](TfrmDlgCita& d) {
                  EXPECT_EQ(d.cbxLibros->currentText(), QStringLiteral("San Juan"))
                      << "controls keep their content";
                  EXPECT_EQ(d.edtCapitulo->value(), 3);
                  EXPECT_EQ(d.edtVersiculo->value(), 16);
                  EXPECT_EQ(d.edtHasta->value(), 18);
                  d.btnCancelar->click();
              }),
              QString());
    EXPECT_EQ(use(titleBar), QString()) << "after \"&Cancelar\" the title bar gives empty text";
    EXPECT_EQ(use(accept("San Juan", 3, 16, 16)), QStringLiteral("Jn:3:16"));
    EXPECT_EQ(use(cancel), QString());
}

TEST_F(CitaDialog, MadeOnceAndCentredOverTheMainWindow) {
    QWidget main;
    main.setGeometry(200, 100, 352, 408);
    main.show();
    QCoreApplication::processEvents();
    // The fixture's builder makes its dialog while no main window is passed; `main` is shown first
    // so its frame geometry is known.
    use([](TfrmDlgCita& d) { d.btnCancelar->click(); });
    // Made without a main window the first time; a builder of its own for the
    // main window.
    TCitationBuilder other;
    bool checked = false;
    QTimer::singleShot(0, [&] {
        TfrmDlgCita* d = other.Dialog();
        ASSERT_TRUE(d);
        const QRect mf = main.frameGeometry();
        // The dialog's frame is taken as its client size plus the main window's frame margins, and
        // centring that over main's frame must give the dialog's position.
        const QSize df = d->size() + (mf.size() - main.geometry().size());
        EXPECT_EQ(d->pos(), mz::CentreOver(mf, df));
        EXPECT_EQ(d->parentWidget(), &main);
        checked = true;
        d->btnCancelar->click();
    });
    // This is the first use of `other`, so its dialog is made here and parented to `main`.
    other.BuildCitation(&main);
    EXPECT_TRUE(checked);
    // Kept so the second BuildCitation can be shown to reuse this same dialog rather than make
    // another.
    TfrmDlgCita* first = other.Dialog();
    QTimer::singleShot(0, [&] { other.Dialog()->btnCancelar->click(); });
    other.BuildCitation(&main);
    EXPECT_EQ(other.Dialog(), first) << "the dialog is made on first use only";
}

} // namespace
