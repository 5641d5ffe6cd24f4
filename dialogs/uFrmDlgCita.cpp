/*
 * Builds a Bible reference from a chosen book, chapter and verse range. A leaf clicked in the tree
 * fills the book box. Leaving the box passes its text through ShortToFullName, and entering the
 * chapter field takes its maximum from ChapterLimit for that text. "&Aceptar" gives all four
 * values to BuildCita and keeps the result in cita_. An event filter on every child turns Enter
 * into a move to the next control and runs the focus handlers only for moves that userMove counts
 * as the user's. TCitationBuilder makes the dialog on first use, reuses it, and reads Cita after
 * each modal run; the free BuildCitation goes through one function-local static builder.
 */
#include "dialogs/uFrmDlgCita.h"

#include "dialogs/CitaRules.h"
#include "dialogs/DialogParts.h"
#include "dialogs/SelLibroLayout.h"
#include "dialogs/SliderSpinBox.h"
#include "platform/Artwork.h"
#include "platform/DesktopStyle.h"
#include "platform/ErrorBox.h"
#include "platform/QtText.h"
#include "platform/WaitCursor.h"
#include "scripture/LibPBbl.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

namespace mz {

namespace {

// Indexed by NodeKind (Testament 0, Group 1, Book 2) through icons[kind] in FillTree, so the order
// here must follow the enum.
const char* const kLevelIcons[] = {":/artwork/arbol-testamento.png", ":/artwork/arbol-grupo.png",
                                   ":/artwork/arbol-libro.png"};

QLabel* boldLabel(const char* text, QWidget* parent) {
    auto* label = new QLabel(QLatin1String(text), parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

// Focus that comes back from a pop-up, a message box or another window is not
// the user entering or leaving a field.
bool userMove(const QEvent* event) {
    // Only called for FocusIn and FocusOut, so the cast holds. Without this check, the completer's
    // list popping up would run cbxLibrosExit in mid-typing, and focus coming back after the error
    // box would run edtCapituloEnter again.
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

} // namespace

// The member initialisers run in the header's declaration order, and every control is parented to
// the dialog, which deletes them with itself.
TfrmDlgCita::TfrmDlgCita(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      trwLibros(new QTreeWidget(this)), cbxLibros(new QComboBox(this)), lblCapitulo(boldLabel(":", this)),
      edtCapitulo(TSliderSpinBox::Make(0, 150, 0, "edtCapitulo", this)), lblVersiculo(boldLabel(":", this)),
      edtVersiculo(TSliderSpinBox::Make(0, 150, 0, "edtVersiculo", this)), lblHasta(boldLabel("-", this)),
      edtHasta(TSliderSpinBox::Make(0, 150, 0, "edtHasta", this)), bvlBotones(horizontalLine(this)),
      btnAceptar(new QPushButton(QStringLiteral("&Aceptar"), this)),
      btnCancelar(new QPushButton(QStringLiteral("&Cancelar"), this)) {
    setObjectName(QStringLiteral("frmDlgCita"));
    setWindowTitle(QStringLiteral("Armar referencia b\u00edblica..."));
    setFont(desktopFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(kClientWidth, kClientHeight);

    trwLibros->setObjectName(QStringLiteral("trwLibros"));
    trwLibros->setGeometry(12, 12, 320, 180);
    trwLibros->setHeaderHidden(true);
    trwLibros->setIndentation(19);
    trwLibros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    trwLibros->setSelectionBehavior(QAbstractItemView::SelectRows);
    trwLibros->setAllColumnsShowFocus(true);
    // Double-click does not expand; opening and closing come only from ExpandOnly when the current
    // item changes.
    trwLibros->setExpandsOnDoubleClick(false);
    trwLibros->setMouseTracking(true); // hot tracking: the row under the mouse is lit
    trwLibros->setAttribute(Qt::WA_Hover);
    FillTree();

    cbxLibros->setObjectName(QStringLiteral("cbxLibros"));
    cbxLibros->setGeometry(12, 204, 113, 21);
    cbxLibros->setEditable(true);
    // A typed name that is not in the list is never added, so the list stays what ShortNamesSorted
    // gave.
    cbxLibros->setInsertPolicy(QComboBox::NoInsert);
    cbxLibros->setMaxVisibleItems(5);
    for (const std::string& name : ShortNamesSorted())
        cbxLibros->addItem(fromCp1252(name));
    // No item chosen and empty text, so the first use opens with a blank box.
    cbxLibros->setCurrentIndex(-1);
    cbxLibros->setEditText(QString());
    // Typing drops the list down at once, with the nearest name marked,
    // while the typing goes on in the box.
    auto* completer = new QCompleter(cbxLibros->model(), cbxLibros);
    completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setMaxVisibleItems(5);
    cbxLibros->setCompleter(completer);

    lblCapitulo->setGeometry(129, 204, 8, 21);
    edtCapitulo->setGeometry(138, 204, 52, 21);
    lblVersiculo->setGeometry(194, 204, 8, 21);
    edtVersiculo->setGeometry(203, 204, 52, 21);
    lblHasta->setGeometry(259, 204, 8, 21);
    edtHasta->setGeometry(268, 204, 52, 21);
    for (QLabel* l : {lblCapitulo, lblVersiculo, lblHasta})
        l->setAlignment(Qt::AlignCenter);

    trwLibros->setAccessibleName(QStringLiteral("Libros de la Biblia"));
    cbxLibros->setAccessibleName(QStringLiteral("Libro"));
    // The line edit is what actually takes focus and is read aloud, so it gets the same name.
    cbxLibros->lineEdit()->setAccessibleName(cbxLibros->accessibleName());
    edtCapitulo->setAccessibleName(QStringLiteral("Cap\u00edtulo"));
    edtVersiculo->setAccessibleName(QStringLiteral("Vers\u00edculo"));
    edtHasta->setAccessibleName(QStringLiteral("Hasta el vers\u00edculo"));

    bvlBotones->setGeometry(12, 246, 320, 2);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnAceptar->setGeometry(176, 262, 75, 25);
    btnCancelar->setGeometry(257, 262, 75, 25);
    // Neither button is a default or a cancel button: Enter moves on.
    for (QPushButton* b : {btnAceptar, btnCancelar}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // Enter follows this same chain, because the filter moves on with focusNextPrevChild(true).
    setTabOrder(trwLibros, cbxLibros);
    setTabOrder(cbxLibros, edtCapitulo);
    setTabOrder(edtCapitulo, edtVersiculo);
    setTabOrder(edtVersiculo, edtHasta);
    setTabOrder(edtHasta, btnAceptar);
    setTabOrder(btnAceptar, btnCancelar);

    // trwLibrosClick ignores the signal's arguments and reads the current item, which the click
    // has already made current.
    connect(trwLibros, &QTreeWidget::itemClicked, this, &TfrmDlgCita::trwLibrosClick);
    // Keyboard moves in the tree change the current item too, so they expand and collapse just as
    // clicks do.
    connect(trwLibros, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { ExpandOnly(node); });
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmDlgCita::btnAceptarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmDlgCita::btnCancelarClick);

    // Enter is caught before any control acts on it, and the boxes' focus
    // changes are seen.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    // Placed only here, so later shows of the same dialog keep the position the user left it in.
    PlaceOver(mainWindow);
}

TfrmDlgCita::~TfrmDlgCita() = default;

// Reads the int that FillTree stored under Qt::UserRole; an item without that data converts to 0
// and reads as Testament.
TfrmDlgCita::NodeKind TfrmDlgCita::KindOf(const QTreeWidgetItem* node) {
    return static_cast<NodeKind>(node->data(0, Qt::UserRole).toInt());
}

void TfrmDlgCita::FillTree() {
    QIcon icons[3];
    for (int k = 0; k < 3; ++k)
        icons[k] = ArtworkIcon(QLatin1String(kLevelIcons[k]));
    auto node = [&](QTreeWidgetItem* parent, std::string_view text, NodeKind kind) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(trwLibros);
        item->setText(0, fromCp1252(text));
        item->setIcon(0, icons[kind]);
        item->setData(0, Qt::UserRole, static_cast<int>(kind));
        return item;
    };
    QTreeWidgetItem* testament = nullptr;
    QTreeWidgetItem* group = nullptr;
    std::string_view testamentKey, groupName;
    // Libros is walked in order. A new testament node starts whenever Testamento changes, with
    // "AT" shown as kNombreAT and any other key as kNombreNT. Keys are only compared with the
    // previous entry, so a key that comes back later makes a second node. A book with an empty
    // Grupo hangs directly under its testament and clears group, so the next grouped book always
    // opens a new group node, even under the previous group's name.
    for (const TLibro& l : Libros) {
        if (!testament || l.Testamento != testamentKey) {
            testament = node(nullptr, l.Testamento == "AT" ? kNombreAT : kNombreNT, Testament);
            testamentKey = l.Testamento;
            group = nullptr;
        }
        if (l.Grupo.empty()) {
            group = nullptr;
            node(testament, l.Nombre, Book);
            continue;
        }
        if (!group || l.Grupo != groupName) {
            group = node(testament, l.Grupo, Group);
            groupName = l.Grupo;
        }
        node(group, l.Nombre, Book);
    }
    // Everything starts closed; branches open only through ExpandOnly.
    trwLibros->collapseAll();
}

// Selecting a node opens it and closes every other open branch but its own
// ancestors.
void TfrmDlgCita::ExpandOnly(QTreeWidgetItem* node) {
    // Null when the tree has no current item any more.
    if (!node)
        return;
    QList<QTreeWidgetItem*> keep;
    // keep holds the node and every ancestor up to its testament.
    for (QTreeWidgetItem* n = node; n; n = n->parent())
        keep << n;
    // For example, choosing a book inside an NT group closes the AT and every other open NT group,
    // then opens the NT node and that group; setExpanded on a leaf shows nothing.
    for (QTreeWidgetItemIterator it(trwLibros); *it; ++it)
        if ((*it)->isExpanded() && !keep.contains(*it))
            (*it)->setExpanded(false);
    for (QTreeWidgetItem* n : keep)
        n->setExpanded(true);
}

void TfrmDlgCita::trwLibrosClick() {
    QTreeWidgetItem* node = trwLibros->currentItem();
    // Only leaves fill the box; clicks on testaments and groups just open them through ExpandOnly.
    if (!node || node->childCount() > 0)
        return;
    cbxLibros->setEditText(node->text(0));
    // The tree's text is already a full name, so cbxLibrosExit is not needed here. TabFocusReason
    // passes userMove, so edtCapituloEnter sets the chapter limit for the new book.
    edtCapitulo->setFocus(Qt::TabFocusReason);
}

void TfrmDlgCita::cbxLibrosExit() {
    // The name tables are in Windows-1252, so the text goes there and back.
    cbxLibros->setEditText(fromCp1252(ShortToFullName(toCp1252(cbxLibros->currentText()))));
}

void TfrmDlgCita::edtCapituloEnter() {
    // Asked with the box's current text, which cbxLibrosExit has already made a full name when
    // focus came from the box.
    const std::optional<int> limit = ChapterLimit(toCp1252(cbxLibros->currentText()));
    if (!limit) {
        // With no count the maximum stays as it was, 150 at first. Focus returning from the box
        // has ActiveWindowFocusReason, so this does not run again.
        showErrorBox(QLatin1String(kNoChapterCount.data(), static_cast<qsizetype>(kNoChapterCount.size())));
        return;
    }
    edtCapitulo->setMaximum(*limit);
}

void TfrmDlgCita::edtVersiculoExit() {
    // A single verse is a range of one until the user raises the end, e.g. verse 16 sets "Hasta"
    // to 16.
    edtHasta->setValue(edtVersiculo->value());
}

void TfrmDlgCita::btnAceptarClick() {
    // A mouse press on the button moves focus first, so any exit handler of the field being left
    // has already run before the values are read.
    cita_ = fromCp1252(BuildCita(toCp1252(cbxLibros->currentText()), edtCapitulo->value(),
                                 edtVersiculo->value(), edtHasta->value()));
    accept();
}

void TfrmDlgCita::btnCancelarClick() {
    cita_.clear();
    reject();
}

bool TfrmDlgCita::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in a widget that belongs to another top-level window, such as a drop-down list, is
        // left alone so it can pick its item.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == this) {
            focusNextPrevChild(true);
            // Eating the event keeps every button and the combo box from acting on Enter.
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (watched == edtCapitulo && userMove(event))
            edtCapituloEnter();
        break;
    case QEvent::FocusOut:
        if (watched == cbxLibros && userMove(event))
            cbxLibrosExit();
        else if (watched == edtVersiculo && userMove(event))
            edtVersiculoExit();
        break;
    default:
        break;
    }
    // Each event still goes on to the base filter and then to its widget; only Enter was taken
    // above.
    return QDialog::eventFilter(watched, event);
}

void TfrmDlgCita::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs after the base class, so the book box has focus on every show, not only the first.
    cbxLibros->setFocus(Qt::OtherFocusReason);
}

void TfrmDlgCita::keyPressEvent(QKeyEvent* event) {
    // No cancel button: Escape does not close the window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Enter that reaches the dialog itself, past the filter, also moves on.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextPrevChild(true);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Placed once, when made; later uses open where it was left.
void TfrmDlgCita::PlaceOver(QWidget* mainWindow) {
    placeDialogOver(this, mainWindow, CentreOver);
}

TCitationBuilder::~TCitationBuilder() {
    // dialog_ is a QPointer, so it is already null if the main window deleted its child. The
    // builder is a static destroyed at exit, when the application object may already be gone
    // together with its windows.
    if (dialog_ && QCoreApplication::instance())
        delete dialog_.data();
}

QString TCitationBuilder::BuildCitation(QWidget* mainWindow) {
    // The hourglass covers only the making of the dialog; Restore brings the normal cursor back
    // before the modal loop starts.
    WaitCursor hourglass;
    if (!dialog_) {
        dialog_ = new TfrmDlgCita(mainWindow);
        // With no parent nothing would own the dialog, so it goes when the application quits and
        // the QPointer becomes null.
        if (!mainWindow)
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, dialog_.data(), &QObject::deleteLater);
    }
    hourglass.Restore();
    dialog_->exec();
    // The modal loop can outlive the dialog (its main window destroyed, or quit), so dialog_ is
    // checked again and empty text is returned then.
    return dialog_ ? dialog_->Cita() : QString();
}

TCitationBuilder& ProgramCitationBuilder() {
    // A function-local static: made on the first call and kept until the program exits.
    static TCitationBuilder builder;
    return builder;
}

QString BuildCitation(QWidget* mainWindow) {
    return ProgramCitationBuilder().BuildCitation(mainWindow);
}

} // namespace mz
