/*
 * Builds the favourites page's widgets and layout, and runs each control's signal through Guarded,
 * so a thrown failure becomes a report instead of propagating out of the slot. The write paths
 * (Add, Update, the delete in btnBajaClick) share one order: disable the dataset's controls, let
 * TFavoritosEditor run its statement, call Reopen, then report any failure. The syncing_ flag
 * keeps the grid's selection and the model's current row from echoing each other. The event filter
 * adds the keyboard paths: F4 or Alt+Down in the reference box, and focus entry, Delete, Home and
 * End on the grid.
 */
#include "shell/TabFavoritos.h"

#include "dialogs/uFrmDlgCita.h"
#include "platform/DesktopStyle.h"
#include "platform/ErrorBox.h"
#include "platform/QtText.h"
#include "platform/QuestionBox.h"
#include "shell/FailureText.h"
#include "shell/FavoritosEditor.h"
#include "shell/FavoritosModel.h"
#include "sqlxml/XmlSqlDb.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace mz {

namespace {

// Sets the object name and returns the same pointer, so a widget can be created, named and stored
// in a const member within one initialiser.
template <class T> T* named(T* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

// Turns the text into UTF-32 code points, one char32_t per character, so a character outside the
// Basic Multilingual Plane counts as one code point rather than as a surrogate pair;
// TFavoritosEditor::Refusal takes the text in this form.
std::u32string codePoints(const QString& text) {
    std::u32string out;
    for (char32_t c : text.toUcs4())
        out += c;
    return out;
}

} // namespace

QString TTabFavoritos::DeleteQuestion() {
    return QStringLiteral("\u00bf Desea eliminar la Referencia b\u00edblica ?  ");
}

// Members are initialised in declaration order, and grdFavoritos is created with pnlDBGrid as its
// parent, so pnlDBGrid must come before it in the class, as it does.
TTabFavoritos::TTabFavoritos(QWidget* parent)
    : QWidget(parent), lblTitulo(named(new QLabel(QStringLiteral("T\u00edtulo"), this), "lblTitulo")),
      edtTitulo(named(new QLineEdit(this), "edtTitulo")),
      lblRefID(named(new QLabel(QStringLiteral("Referencia"), this), "lblRefID")),
      edtRefID(named(new QLineEdit(this), "edtRefID")), btnRefID(named(new QToolButton(this), "btnRefID")),
      pnlDBGrid(named(new QFrame(this), "pnlDBGrid")),
      grdFavoritos(named(new QTableView(pnlDBGrid), "grdFavoritos")),
      btnAlta(named(new QPushButton(AddCaption(), this), "btnAlta")),
      btnCamb(named(new QPushButton(QStringLiteral("Modificar"), this), "btnCamb")),
      btnBaja(named(new QPushButton(QStringLiteral("Eliminar"), this), "btnBaja")),
      model_(new TFavoritosModel(this)) {
    setObjectName(QStringLiteral("tabFavoritos"));
    edtTitulo->setMaxLength(kTituloMaxLength);
    edtRefID->setMaxLength(kRefIDMaxLength);
    lblTitulo->setBuddy(edtTitulo);
    lblRefID->setBuddy(edtRefID);
    btnRefID->setText(QStringLiteral("..."));
    btnRefID->setToolTip(QStringLiteral("Armar referencia b\u00edblica..."));
    btnRefID->setFocusPolicy(Qt::NoFocus);
    // Adicionar starts disabled; only a non-empty title, through edtTituloChange, turns it on.
    btnAlta->setEnabled(false);
    edtTitulo->setAccessibleName(QStringLiteral("T\u00edtulo"));
    edtRefID->setAccessibleName(QStringLiteral("Referencia"));
    btnRefID->setAccessibleName(QStringLiteral("Armar referencia b\u00edblica..."));
    grdFavoritos->setAccessibleName(QStringLiteral("Mis favoritos"));

    QPalette panel = pnlDBGrid->palette();
    panel.setColor(QPalette::Window, colorFromBgr(kPanelColour));
    pnlDBGrid->setPalette(panel);
    // Without auto-fill the frame would not paint the Window colour set above.
    pnlDBGrid->setAutoFillBackground(true);

    QTableView* g = grdFavoritos;
    g->setModel(model_);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    // Read-only, one whole row at a time: favourites are changed only through the boxes and
    // buttons, never in the cells.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setShowGrid(true);
    g->setAlternatingRowColors(true);
    g->setWordWrap(false);
    // With Tab key navigation off, Tab leaves the grid for the next control instead of moving
    // between cells.
    g->setTabKeyNavigation(false);
    QPalette rows = g->palette();
    rows.setColor(QPalette::AlternateBase, colorFromBgr(kAlternateRowColour));
    g->setPalette(rows);
    // A minimum section size of 1 lets the fixed column widths below apply even when they are
    // smaller than the style's default minimum.
    g->horizontalHeader()->setMinimumSectionSize(1);
    g->setColumnWidth(TFavoritosModel::ColTitulo, kTituloWidth);
    g->setColumnWidth(TFavoritosModel::ColVersoID, kVersoIDWidth);
    // Each row is the font's height plus 5 pixels; for example, a 16-pixel font gives 21-pixel
    // rows.
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 5);
    // eventFilter sees the grid's focus and keys and the reference box's keys.
    g->installEventFilter(this);
    edtRefID->installEventFilter(this);
    // From the boxes to the buttons, then the list: entering the list
    // empties the boxes, so Tab must reach "Adicionar" first.
    setTabOrder(edtTitulo, edtRefID);
    setTabOrder(edtRefID, btnAlta);
    setTabOrder(btnAlta, btnCamb);
    setTabOrder(btnCamb, btnBaja);
    setTabOrder(btnBaja, grdFavoritos);

    connect(edtTitulo, &QLineEdit::textChanged, this, [this] { Guarded([this] { edtTituloChange(); }); });
    connect(edtRefID, &QLineEdit::editingFinished, this, [this] { Guarded([this] { edtRefIDExit(); }); });
    connect(btnRefID, &QToolButton::clicked, this, [this] { Guarded([this] { edtRefIDButtonClick(); }); });
    connect(btnAlta, &QPushButton::clicked, this, [this] { Guarded([this] { btnAltaClick(); }); });
    connect(btnCamb, &QPushButton::clicked, this, [this] { Guarded([this] { btnCambClick(); }); });
    connect(btnBaja, &QPushButton::clicked, this, [this] { Guarded([this] { btnBajaClick(); }); });
    // The grid's current row and the dataset's current record follow each
    // other.
    connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // syncing_ is true while the other direction is being applied; without this check
                // the model's CurrentRowChanged reply would set the selection again. An invalid
                // index, as when the current index is cleared, moves nothing.
                if (syncing_ || !current.isValid())
                    return;
                syncing_ = true;
                // Guarded never rethrows, so syncing_ is reset even when the model throws.
                Guarded([this, current] { model_->SetCurrentRow(current.row()); });
                syncing_ = false;
            });
    connect(model_, &TFavoritosModel::CurrentRowChanged, this, [this](int row) {
        if (syncing_)
            return;
        syncing_ = true;
        // A negative row means there is no current record, so the grid drops its current index
        // instead of selecting anything.
        if (row < 0)
            grdFavoritos->selectionModel()->clearCurrentIndex();
        else
            grdFavoritos->selectionModel()->setCurrentIndex(
                model_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        syncing_ = false;
    });

    // The title box spans columns 1 and 2, while the reference box and its button sit in column 1
    // alone. Column 2 takes the spare width, so the title stretches and the reference row keeps
    // its natural width.
    auto* boxes = new QGridLayout;
    boxes->addWidget(lblTitulo, 0, 0);
    boxes->addWidget(edtTitulo, 0, 1, 1, 2);
    boxes->addWidget(lblRefID, 1, 0);
    auto* ref = new QHBoxLayout;
    // Zero spacing makes the button sit against the box, like an edit with a built-in button.
    ref->setSpacing(0);
    ref->addWidget(edtRefID);
    ref->addWidget(btnRefID);
    boxes->addLayout(ref, 1, 1);
    boxes->setColumnStretch(2, 1);

    auto* gridFrame = new QVBoxLayout(pnlDBGrid);
    gridFrame->setContentsMargins(2, 2, 2, 2);
    gridFrame->addWidget(grdFavoritos);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnAlta);
    buttons->addWidget(btnCamb);
    buttons->addWidget(btnBaja);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 8);
    page->addLayout(boxes);
    // Stretch 1 gives the grid's panel all of the extra height.
    page->addWidget(pnlDBGrid, 1);
    page->addLayout(buttons);
}

TTabFavoritos::~TTabFavoritos() {
    // The model's hold on the dataset is released before the page and its model are destroyed.
    Unbind();
}

void TTabFavoritos::Bind(TXmlSqlDb& db) {
    db_ = &db;
    model_->Bind(db);
}

void TTabFavoritos::Unbind() {
    model_->Unbind();
    db_ = nullptr;
}

bool TTabFavoritos::HasRecord() const {
    // Each test guards the next one. No dataset, a closed cursor, an empty result or a result with
    // no ID field all count as no record, so Modificar and Eliminar act only on a real favourite.
    return db_ && db_->IsCursorOpen() && db_->RecordCount() > 0 && db_->FindField("ID") != nullptr;
}

// Handlers ----------------------------------------------------------------------

void TTabFavoritos::edtTituloChange() {
    // Emptying the title leaves the buttons as they are. Any other text starts a new entry:
    // Adicionar is turned on, and Modificar and Eliminar are turned off until the grid is entered
    // again.
    if (edtTitulo->text().isEmpty())
        return;
    btnAlta->setEnabled(true);
    btnBaja->setEnabled(false);
    btnCamb->setEnabled(false);
}

void TTabFavoritos::grdFavoritosEnter() {
    edtTitulo->setEnabled(true);
    ClearFavouriteEdits();
    // Resetting the caption abandons a pending change, so the next click adds a favourite.
    btnAlta->setText(AddCaption());
    btnAlta->setEnabled(false);
    // Changing or deleting needs a favourite to act on.
    btnBaja->setEnabled(HasRecord());
    btnCamb->setEnabled(HasRecord());
}

void TTabFavoritos::btnCambClick() {
    if (!HasRecord())
        return;
    // The focus goes first: the title's change disables this button, and a
    // disabled button that held the focus would pass it on to the grid,
    // whose entering empties the boxes again.
    edtRefID->setFocus(Qt::OtherFocusReason);
    // Setting the title fires edtTituloChange, which enables Adicionar; the caption set next turns
    // it into the update button.
    CopyFavouriteToEdits();
    btnAlta->setText(UpdateCaption());
}

void TTabFavoritos::btnAltaClick() {
    if (!db_)
        return;
    // The button's caption is the mode: AddCaption adds, UpdateCaption rewrites the current
    // favourite, and any other text does nothing.
    if (btnAlta->text() == AddCaption())
        Add();
    else if (btnAlta->text() == UpdateCaption())
        Update();
}

void TTabFavoritos::btnBajaClick() {
    if (!HasRecord())
        return;
    if (askYesNo(DeleteQuestionCaption(), DeleteQuestion())) {
        // The ID is read before DisableControls and the statement, while the current record is
        // still the one the user chose.
        const std::string id = db_->FieldByName("ID").AsString();
        db_->DisableControls();
        const auto failure = TFavoritosEditor(*db_).Delete(id);
        // Reopen runs even when the statement failed, so the grid shows what the table now holds
        // before the failure is reported.
        Reopen();
        if (failure)
            Report(fromCp1252(*failure));
    }
    if (db_->Active()) {
        db_->Close();
        db_->Open();
    }
    // When the focus arrives from another control, the filter runs grdFavoritosEnter, which
    // empties the boxes and sets the buttons for the new current record.
    grdFavoritos->setFocus(Qt::OtherFocusReason);
}

void TTabFavoritos::edtRefIDButtonClick() {
    // A set CitationSource takes the builder's place. window() is the top-level window that holds
    // the page, and the returned text, even an empty one, overwrites the box.
    const QString text = CitationSource ? CitationSource(window()) : BuildCitation(window());
    edtRefID->setText(text);
}

void TTabFavoritos::edtRefIDExit() {
    // A reference is not checked when it is entered; a wrong one shows
    // "La referencia bíblica no existe !" when it is drawn.
}

// Steps ---------------------------------------------------------------------------

void TTabFavoritos::ClearFavouriteEdits() {
    edtTitulo->clear();
    edtRefID->clear();
}

void TTabFavoritos::CopyFavouriteToEdits() {
    // The dataset's fields hold Windows-1252 text; fromCp1252 turns it into the QString the boxes
    // show, and Add and Update convert it back with toCp1252.
    edtTitulo->setText(fromCp1252(db_->FieldByName("Titulo").AsString()));
    edtRefID->setText(fromCp1252(db_->FieldByName("VersoID").AsString()));
}

// Reports the first character of the two boxes that no statement can carry
// and puts the focus on its box; true when there is one.
bool TTabFavoritos::RefuseUnstorable() {
    using F = TFavoritosEditor::TBox;
    // The title is checked first, so when both boxes hold a refused character, only the title's is
    // reported and focused.
    for (auto [box, field] : {std::pair{edtTitulo, F::Titulo}, std::pair{edtRefID, F::VersoID}}) {
        // Refusal gives a UTF-8 message when the field cannot take some character of the text; no
        // value means the text can be stored.
        if (auto refusal = TFavoritosEditor::Refusal(field, codePoints(box->text()))) {
            Report(QString::fromUtf8(*refusal));
            box->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

void TTabFavoritos::Add() {
    if (RefuseUnstorable())
        return;
    // DisableControls keeps the grid from following the dataset while the statement runs; Reopen
    // enables it again on success and on failure.
    db_->DisableControls();
    const auto failure = TFavoritosEditor(*db_).Add(toCp1252(edtTitulo->text()), toCp1252(edtRefID->text()));
    Reopen();
    if (failure) {
        // The boxes keep the favourite, to try again.
        Report(fromCp1252(*failure));
        return;
    }
    // Emptying the title fires edtTituloChange, which ignores empty text, so only the lines below
    // set the buttons.
    ClearFavouriteEdits();
    grdFavoritos->setFocus(Qt::OtherFocusReason);
    btnAlta->setEnabled(false);
    if (!db_->Eof()) {
        btnBaja->setEnabled(true);
        btnCamb->setEnabled(true);
    }
}

void TTabFavoritos::Update() {
    if (RefuseUnstorable())
        return;
    // The characters are checked before the record, so a refused character is reported even when
    // there is no current favourite.
    if (!HasRecord())
        return;
    const std::string id = db_->FieldByName("ID").AsString();
    db_->DisableControls();
    const auto failure =
        TFavoritosEditor(*db_).Change(id, toCp1252(edtTitulo->text()), toCp1252(edtRefID->text()));
    Reopen();
    if (failure) {
        Report(fromCp1252(*failure));
        return;
    }
    ClearFavouriteEdits();
    edtTitulo->setEnabled(true);
    grdFavoritos->setFocus(Qt::OtherFocusReason);
}

void TTabFavoritos::Reopen() {
    db_->Close();
    // Setting the editor's favourites select before Open makes the grid show the Favoritos table,
    // whatever SQL the dataset held before.
    db_->SetSql(std::string(TFavoritosEditor::kSelect));
    db_->Open();
    db_->EnableControls();
}

void TTabFavoritos::Report(const QString& message) {
    // When OnFailure is unset, the error box is used.
    if (OnFailure)
        OnFailure(message);
    else
        showErrorBox(message);
}

void TTabFavoritos::Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& failure) {
        // FailureText builds the message from the exception; a thrown value of any other type gets
        // the generic text.
        Report(FailureText(failure));
    } catch (...) {
        Report(UnknownFailureText());
    }
}

bool TTabFavoritos::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtRefID && event->type() == QEvent::KeyPress) {
        // The ellipsis button from the keyboard, as a drop-down opens.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier)) {
            Guarded([this] { edtRefIDButtonClick(); });
            // Returning true keeps the key from reaching the box.
            return true;
        }
    }
    if (watched == grdFavoritos) {
        if (event->type() == QEvent::FocusIn) {
            // Focus coming back from another window or a pop-up is not the
            // user entering the grid.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Other reasons, such as Tab, a click or setFocus with OtherFocusReason, count as
            // entering the grid and empty the boxes.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                Guarded([this] { grdFavoritosEnter(); });
        } else if (event->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Delete:
                if (btnBaja->isEnabled())
                    Guarded([this] { btnBajaClick(); });
                // Delete is consumed even while Eliminar is disabled, so the grid never handles
                // Delete on its own.
                return true;
            // In a list, Home and End go to the first and the last favourite,
            // not to the first and the last column.
            case Qt::Key_Home:
                // Home and End move the dataset rather than the view; the model's
                // CurrentRowChanged then moves the grid's selection through the connection in the
                // constructor.
                if (db_ && model_->rowCount() > 0)
                    Guarded([this] { db_->First(); });
                return true;
            case Qt::Key_End:
                if (db_ && model_->rowCount() > 0)
                    Guarded([this] { db_->Last(); });
                return true;
            default:
                break;
            }
        }
    }
    // Every other event keeps its normal handling.
    return QWidget::eventFilter(watched, event);
}

} // namespace mz
