// The favourites page in the options window, offscreen: its design, the
// buttons' rules, adding, changing and deleting with the bytes of
// "Favoritos.xml" checked after each, the grid and the dataset following each
// other, the keyboard, refused input and failed statements, the citation
// builder's text and the binding while the window is open.
#include "tests/shell/FormFixture.h"
#include "widgets/MarkupPlainText.h"

#include "dialogs/SliderSpinBox.h"
#include "dialogs/uFrmDlgCita.h"
#include "shell/FavoritosModel.h"
#include "shell/PagDesplegado.h"
#include "shell/TabFavoritos.h"
#include "shell/TrayMenu.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

namespace mz::test {
namespace {

// Each test opens the options window on the favourites page of a freshly copied program directory,
// then checks both the widgets and the exact bytes of "Favoritos.xml" after each action.
class FormFavoritos : public FormTest {
protected:
    // The options window open on the favourites page, the window active so
    // that focus moves as a user sees it.
    TTabFavoritos& Open(const std::vector<TableDir::Row>& rows = kRows) {
        // Writes the table before the form reads it. A second call rewrites the file and reuses
        // the form already made, as the binding test does.
        exe.favourites(rows);
        TfrmDlgOpcs& f = form ? *form : MakeForm();
        f.pmuTrayIcon->opcOpciones->trigger();
        EXPECT_TRUE(f.isVisible());
        f.pagOpciones->setCurrentWidget(f.tabFavoritos);
        f.activateWindow();
        // Waits at most 50 rounds of 10 ms for activation. If the window never becomes active,
        // focus checks that follow may fail without a hang.
        for (int i = 0; i < 50 && !f.isActiveWindow(); ++i)
            ProcessEvents(10);
        return *f.tabFavoritos;
    }
    // Reads the live table in the temporary program directory as raw bytes, so line endings and
    // encoding are compared too.
    std::string Table() const { return ReadFile(exe.dir() + "Favoritos.xml"); }
    // The table file the fixture writes for these rows and last ID.
    static std::string Expected(const std::vector<TableDir::Row>& rows, int lastID) {
        // A second fixture directory is used only to let the fixture write its own bytes for these
        // rows. Those bytes are then the reference layout.
        TableDir d;
        d.favourites(rows);
        std::string bytes = ReadFile(d.dir() + "Favoritos.xml");
        // The fixture writes lastid equal to the number of rows. For example, two rows left after
        // deleting ID 2 from three come out as lastid="2" and are patched to "3", since the
        // program never reuses an ID. If the text were not found, find would give npos and replace
        // would throw std::out_of_range.
        const std::string written = "lastid=\"" + std::to_string(rows.size()) + "\"";
        return bytes.replace(bytes.find(written), written.size(),
                             "lastid=\"" + std::to_string(lastID) + "\"");
    }
    static void Key(QWidget* w, int key) {
        // Only a press is sent, synchronously. The grid's key handling runs before Key returns.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }
    // What the grid shows, row by row: "title|reference".
    static QStringList Shown(const TTabFavoritos& p) {
        QStringList out;
        // Reads the display text of columns 0 and 1 from the grid's model, not from the dataset,
        // so it shows what the user sees.
        const QAbstractItemModel* m = p.grdFavoritos->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString() + "|" + m->index(r, 1).data().toString();
        return out;
    }
    // Needs a form already made by Open or MakeForm. It gives the grid's 0-based row, whereas the
    // dataset's RecNo counts from 1.
    int CurrentRow() const { return form->tabFavoritos->grdFavoritos->currentIndex().row(); }
    std::string CurrentID() { return form->xmlDB.FieldByName("ID").AsString(); }
    // Gives the grid the focus as a click would.
    static void EnterGrid(TTabFavoritos& p) {
        // Focus goes to the title box first, so the grid gets a fresh focus-in even when it
        // already held the focus. The page reacts to that focus-in.
        p.edtTitulo->setFocus(Qt::MouseFocusReason);
        p.grdFavoritos->setFocus(Qt::MouseFocusReason);
    }

    // IDs 1 to 3, so the fixture's lastid is 3 and the next favourite added gets ID 4.
    static inline const std::vector<TableDir::Row> kRows = {
        {"1", "Amor", "1Co:13:4-7"}, {"2", "Paz", "Jn:14:27"}, {"3", "Fe", "Heb:11:1"}};
};

TEST_F(FormFavoritos, ThePageAsDesigned) {
    TTabFavoritos& p = Open();
    TfrmDlgOpcs& f = *form;
    ASSERT_GE(f.pagOpciones->count(), 3);
    // The favourites page is the third tab, at index 2.
    EXPECT_EQ(f.pagOpciones->tabText(2), QStringLiteral("  Mis favoritos  "));
    EXPECT_EQ(f.pagOpciones->widget(2), &p);
    EXPECT_EQ(p.lblTitulo->text(), QString::fromUtf8("Título"));
    EXPECT_EQ(p.lblRefID->text(), QStringLiteral("Referencia"));
    EXPECT_EQ(p.edtTitulo->maxLength(), 35);
    EXPECT_EQ(p.edtRefID->maxLength(), 15);
    EXPECT_EQ(p.btnAlta->text(), QStringLiteral("Adicionar"));
    EXPECT_EQ(p.btnCamb->text(), QStringLiteral("Modificar"));
    EXPECT_EQ(p.btnBaja->text(), QStringLiteral("Eliminar"));
    EXPECT_FALSE(p.btnAlta->isEnabled());
    EXPECT_EQ(p.grdFavoritos->parentWidget(), p.pnlDBGrid);
    EXPECT_EQ(p.pnlDBGrid->palette().color(QPalette::Window), QColor(0xA2, 0xA2, 0xA2));
    EXPECT_TRUE(p.grdFavoritos->horizontalHeader()->isHidden()) << "no title row";
    EXPECT_TRUE(p.grdFavoritos->verticalHeader()->isHidden()) << "no indicator column";
    EXPECT_EQ(p.grdFavoritos->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(p.grdFavoritos->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_TRUE(p.grdFavoritos->showGrid());
    EXPECT_TRUE(p.grdFavoritos->alternatingRowColors());
    EXPECT_EQ(p.grdFavoritos->palette().color(QPalette::AlternateBase), QColor(0xF0, 0xF5, 0xFF));
    // Column widths in logical pixels, title then reference.
    EXPECT_EQ(p.grdFavoritos->columnWidth(0), 198);
    EXPECT_EQ(p.grdFavoritos->columnWidth(1), 85);
    EXPECT_EQ(Shown(p), QStringList({"Amor|1Co:13:4-7", "Paz|Jn:14:27", "Fe|Heb:11:1"}));
    EXPECT_EQ(f.xmlDB.DataBase(), exe.dir());
}

TEST_F(FormFavoritos, TheButtonsEnableEachOther) {
    TTabFavoritos& p = Open();
    // Typing a title enables adding but neither changing nor deleting.
    p.edtTitulo->setText(QStringLiteral("N"));
    EXPECT_TRUE(p.btnAlta->isEnabled());
    EXPECT_FALSE(p.btnCamb->isEnabled());
    EXPECT_FALSE(p.btnBaja->isEnabled());
    p.edtTitulo->clear();
    EXPECT_TRUE(p.btnAlta->isEnabled()) << "emptying the title changes nothing";
    EXPECT_FALSE(p.btnCamb->isEnabled());

    // Entering the grid switches to browsing: adding off, changing and deleting on.
    EnterGrid(p);
    EXPECT_EQ(p.btnAlta->text(), QStringLiteral("Adicionar"));
    EXPECT_FALSE(p.btnAlta->isEnabled());
    EXPECT_TRUE(p.btnCamb->isEnabled());
    EXPECT_TRUE(p.btnBaja->isEnabled());
}

TEST_F(FormFavoritos, AddingStoresTheBoxesAsTyped) {
    TTabFavoritos& p = Open();
    const std::string before = Table();
    p.edtTitulo->setText(QStringLiteral("Paz, amor"));
    p.edtRefID->setText(QStringLiteral("Jn:14:27"));
    // Focus starts in the title box, so the later focus check shows that the add itself moved
    // focus to the grid.
    p.edtTitulo->setFocus();
    p.btnAlta->click();
    // Worked example: lastid 3 gives the new row ID 4, and lastid becomes 4.
    EXPECT_EQ(Table(), Expected({kRows[0], kRows[1], kRows[2], {"4", "Paz, amor", "Jn:14:27"}}, 4));
    EXPECT_EQ(Shown(p).last(), QStringLiteral("Paz, amor|Jn:14:27"));
    EXPECT_EQ(p.edtTitulo->text(), QString());
    EXPECT_EQ(p.edtRefID->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), p.grdFavoritos);
    EXPECT_FALSE(p.btnAlta->isEnabled());
    EXPECT_TRUE(p.btnCamb->isEnabled());
    EXPECT_TRUE(p.btnBaja->isEnabled());

    // An empty reference is stored empty.
    p.edtTitulo->setText(QStringLiteral("Sin cita"));
    p.edtTitulo->setFocus();
    p.btnAlta->click();
    EXPECT_EQ(
        Table(),
        Expected({kRows[0], kRows[1], kRows[2], {"4", "Paz, amor", "Jn:14:27"}, {"5", "Sin cita", ""}}, 5));
}

TEST_F(FormFavoritos, ChangingRewritesTheCurrentFavourite) {
    TTabFavoritos& p = Open();
    EnterGrid(p);
    // From the first row, Down makes ID 2 current.
    Key(p.grdFavoritos, Qt::Key_Down);
    ASSERT_EQ(CurrentID(), "2");
    // click() does not move focus, so it is set first as a mouse press would. The expected move to
    // the reference box then comes from the handler.
    p.btnCamb->setFocus(Qt::MouseFocusReason); // pressed with the mouse
    p.btnCamb->click();
    EXPECT_EQ(p.edtTitulo->text(), QStringLiteral("Paz"));
    EXPECT_EQ(p.edtRefID->text(), QStringLiteral("Jn:14:27"));
    EXPECT_EQ(QApplication::focusWidget(), p.edtRefID);
    EXPECT_EQ(p.btnAlta->text(), QStringLiteral("Actualizar"));
    EXPECT_TRUE(p.btnAlta->isEnabled());
    EXPECT_FALSE(p.btnCamb->isEnabled());
    EXPECT_FALSE(p.btnBaja->isEnabled());
    p.edtTitulo->setText(QString::fromUtf8("Paz, la mía"));
    p.edtRefID->setText(QStringLiteral("Jn:14:27-28"));
    p.btnAlta->click();
    // Changing keeps ID 2 and leaves lastid at 3.
    EXPECT_EQ(Table(), Expected({kRows[0], {"2", "Paz, la m\u00eda", "Jn:14:27-28"}, kRows[2]}, 3));
    EXPECT_EQ(p.edtTitulo->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), p.grdFavoritos);
    EXPECT_EQ(p.btnAlta->text(), QStringLiteral("Adicionar")) << "entering the grid returns to adding";
}

TEST_F(FormFavoritos, EnteringTheGridAbandonsAChange) {
    TTabFavoritos& p = Open();
    const std::string before = Table();
    EnterGrid(p);
    p.btnCamb->click();
    p.edtTitulo->setText(QStringLiteral("Otro"));
    // Re-entering the grid while editing empties the boxes and drops the change without writing.
    EnterGrid(p);
    EXPECT_EQ(p.btnAlta->text(), QStringLiteral("Adicionar"));
    EXPECT_FALSE(p.btnAlta->isEnabled());
    EXPECT_EQ(p.edtTitulo->text(), QString());
    EXPECT_EQ(p.edtRefID->text(), QString());
    EXPECT_EQ(Table(), before);
}

TEST_F(FormFavoritos, DeletingAsksFirst) {
    TTabFavoritos& p = Open();
    const std::string before = Table();
    EnterGrid(p);
    Key(p.grdFavoritos, Qt::Key_End);
    ASSERT_EQ(CurrentID(), "3");
    // A "no" answer is recorded as caption|text and leaves the table untouched.
    answer = false;
    p.btnBaja->click();
    EXPECT_EQ(questions,
              QStringList{QString::fromUtf8("Confirme...|¿ Desea eliminar la Referencia bíblica ?  ")});
    EXPECT_EQ(Table(), before);
    EXPECT_EQ(QApplication::focusWidget(), p.grdFavoritos);

    // The Delete key asks the same; "yes" deletes the current row only.
    answer = true;
    // Home then Down selects the middle row, ID 2, so the check proves that only the current row
    // is deleted.
    Key(p.grdFavoritos, Qt::Key_Home);
    Key(p.grdFavoritos, Qt::Key_Down);
    ASSERT_EQ(CurrentID(), "2");
    Key(p.grdFavoritos, Qt::Key_Delete);
    EXPECT_EQ(questions.size(), 2);
    // After the delete, the table still keeps lastid 3.
    EXPECT_EQ(Table(), Expected({kRows[0], kRows[2]}, 3));
    EXPECT_EQ(Shown(p), QStringList({"Amor|1Co:13:4-7", "Fe|Heb:11:1"}));
}

TEST_F(FormFavoritos, TheLastRowDeletedLeavesNothingToShow) {
    TTabFavoritos& p = Open({{"1", "Amor", "1Co:13:4-7"}});
    answer = true;
    EnterGrid(p);
    p.btnBaja->click();
    // The fixture writes lastid="0" for no rows, and Expected patches it to the 1 that the deleted
    // row had used.
    EXPECT_EQ(Table(), Expected({}, 1));
    EXPECT_TRUE(Shown(p).isEmpty());
    EnterGrid(p);
    EXPECT_FALSE(p.btnBaja->isEnabled()) << "nothing left to delete";
    EXPECT_FALSE(p.btnCamb->isEnabled());

    TfrmDlgOpcs& f = *form;
    // With favourites as the verse source and the table empty, a timer tick reports that the
    // reference does not exist instead of failing.
    f.pagDesplegado->rbtFteFavoritos->setChecked(true);
    f.btnAceptar->click();
    EXPECT_FALSE(f.isVisible());
    f.tmrZefraTimer();
    EXPECT_EQ(MessageLines(), QStringList{QStringLiteral("La referencia b\u00edblica no existe !")});
}

TEST_F(FormFavoritos, TheGridAndTheDatasetFollowEachOther) {
    TTabFavoritos& p = Open();
    TfrmDlgOpcs& f = *form;
    EXPECT_EQ(CurrentRow(), 0);
    EnterGrid(p);
    Key(p.grdFavoritos, Qt::Key_Down);
    // RecNo counts from 1, so Down from the first row gives 2. With three rows, PageDown reaches
    // the last row, 3, and PageUp returns to 1.
    EXPECT_EQ(f.xmlDB.RecNo(), 2);
    Key(p.grdFavoritos, Qt::Key_PageDown);
    EXPECT_EQ(f.xmlDB.RecNo(), 3);
    Key(p.grdFavoritos, Qt::Key_PageUp);
    EXPECT_EQ(f.xmlDB.RecNo(), 1);
    // The other way: the dataset moves, the grid follows.
    f.xmlDB.Last();
    // Dataset moves show up in the grid as 0-based rows: Last is row 2, and Prior is row 1.
    EXPECT_EQ(CurrentRow(), 2);
    f.xmlDB.Prior();
    EXPECT_EQ(CurrentRow(), 1);
    EXPECT_EQ(p.grdFavoritos->selectionModel()->selectedRows().size(), 1);
}

TEST_F(FormFavoritos, RefusedTextsAreReportedAndKept) {
    TTabFavoritos& p = Open();
    const std::string before = Table();
    const struct {
        QString titulo, ref, named;
    } cases[] = {
        {QStringLiteral("Dijo \"venid\""), QStringLiteral("Mt:11:28"), QString::fromUtf8("«\"»")},
        {QStringLiteral("Uno"), QStringLiteral("Jn:3:16 <"), QString::fromUtf8("«<»")},
        {QString::fromUtf8("Shalom ש"), QStringLiteral("Jn:3:16"), QStringLiteral("U+05E9")},
    };
    for (const auto& c : cases) {
        p.edtTitulo->setText(c.titulo);
        p.edtRefID->setText(c.ref);
        p.btnAlta->click();
        // Exactly one error per refused add. It is cleared so the fixture's TearDown check stays
        // clean.
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(c.named)) << errors[0].toStdString();
        errors.clear();
        EXPECT_EQ(p.edtTitulo->text(), c.titulo) << "the boxes keep what was typed";
        EXPECT_EQ(p.edtRefID->text(), c.ref);
        EXPECT_EQ(Table(), before);
    }
}

TEST_F(FormFavoritos, AFailedStatementIsReportedAndThePageShowsTheTable) {
    TTabFavoritos& p = Open();
    // With the table file deleted, the insert statement fails.
    ASSERT_EQ(std::remove((exe.dir() + "Favoritos.xml").c_str()), 0);
    p.edtTitulo->setText(QStringLiteral("Nuevo"));
    p.btnAlta->click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Error"))) << errors[0].toStdString();
    errors.clear();
    EXPECT_TRUE(Shown(p).isEmpty()) << "there is no table to show";
    EXPECT_EQ(p.edtTitulo->text(), QStringLiteral("Nuevo")) << "kept for another try";

    // The table back: the page works again.
    exe.favourites(kRows);
    p.btnAlta->click();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(Table(), Expected({kRows[0], kRows[1], kRows[2], {"4", "Nuevo", ""}}, 4));
    EXPECT_EQ(Shown(p).size(), 4);
}

TEST_F(FormFavoritos, TheCitationBuilderFillsTheReference) {
    TTabFavoritos& p = Open();
    p.edtRefID->setText(QStringLiteral("Gn:1:1"));
    auto build = [&](const std::function<void(TfrmDlgCita&)>& act) {
        // btnRefID->click() blocks in the dialog's modal loop, and this zero-delay timer runs
        // inside that loop to act on the dialog. Because it fires before build returns, capturing
        // act by reference is sound.
        QTimer::singleShot(0, [&] {
            TfrmDlgCita* d = ProgramCitationBuilder().Dialog();
            ASSERT_TRUE(d && d->isVisible());
            act(*d);
        });
        p.btnRefID->click();
    };
    build([](TfrmDlgCita& d) {
        // San Juan 3:16 to 16 is expected back as "Jn:3:16".
        d.cbxLibros->setEditText(QStringLiteral("San Juan"));
        d.edtCapitulo->setValue(3);
        d.edtVersiculo->setValue(16);
        d.edtHasta->setValue(16);
        d.btnAceptar->click();
    });
    EXPECT_EQ(p.edtRefID->text(), QStringLiteral("Jn:3:16"));
    EXPECT_EQ(ProgramCitationBuilder().Dialog()->parentWidget(), form.get())
        << "made over the options window";
    build([](TfrmDlgCita& d) { d.btnCancelar->click(); });
    EXPECT_EQ(p.edtRefID->text(), QString()) << "an empty text replaces the box too";

    p.edtTitulo->setText(QStringLiteral("Vida"));
    // Accepting with no edits again yields "Jn:3:16", the citation accepted before.
    build([](TfrmDlgCita& d) { d.btnAceptar->click(); });
    p.btnAlta->click();
    EXPECT_EQ(Table(), Expected({kRows[0], kRows[1], kRows[2], {"4", "Vida", "Jn:3:16"}}, 4));
}

TEST_F(FormFavoritos, TheGridIsBoundOnlyWhileTheWindowIsOpen) {
    TTabFavoritos& p = Open();
    TfrmDlgOpcs& f = *form;
    EXPECT_TRUE(p.Model().Bound());
    // Accepting closes the window, unbinds the model and points the dataset back at the shipped
    // directory, inactive.
    f.btnAceptar->click();
    EXPECT_FALSE(p.Model().Bound());
    EXPECT_EQ(p.grdFavoritos->model()->rowCount(), 0);
    EXPECT_EQ(f.xmlDB.DataBase(), ShippedDir());
    EXPECT_FALSE(f.xmlDB.Active());
    // Reopening reuses the same form and binds it again to the three rows.
    Open();
    EXPECT_TRUE(p.Model().Bound());
    EXPECT_EQ(Shown(p).size(), 3);
}

TEST_F(FormFavoritos, ThePassageShowsTheTitleAsTyped) {
    const char* const titles[] = {"Pan&vino",
                                  "Pan & vino",
                                  "a > b, c",
                                  "100% fiel",
                                  "It's \u00abbien\u00bb",
                                  "A&B&&C",
                                  "\u20ac \u2014 \u201cs\u00ed\u201d"};
    // The form is made directly, without opening the options window. Each title is shown through
    // the timer tick.
    TfrmDlgOpcs& f = MakeForm();
    f.pagDesplegado->rbtFteFavoritos->setChecked(true);
    for (const char* title : titles) {
        // Each round rewrites the table with a single row, ID 1, carrying the title under test.
        exe.favourites({{"1", title, "Jn:3:16"}});
        f.tmrZefraTimer();
        ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        // The alert's lines are joined and stripped of markup. The title must then open the plain
        // text exactly as typed, with ampersands, percent signs and quotes intact.
        const MarkupPlain shown = markupPlainText(MessageLines().join(QString()));
        EXPECT_TRUE(shown.text.startsWith(QString::fromUtf8(title) + QLatin1Char('\n')))
            << shown.text.toStdString();
    }
}

} // namespace
} // namespace mz::test
