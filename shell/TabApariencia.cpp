/*
 * Builds the appearance tab: a sample picture, a colour-scheme list, an icon button with its
 * image, a width box, and a group with the position list, the auto-close box and the display-time
 * box. Both editable lists trade in numeric codes: ItemCode turns the shown text into its item
 * index, or 255 when it names no item, and SelectItem turns a code back into a shown item,
 * clearing the list for a code out of range. The tab's event filter gives the flat icon button a
 * frame while it has the focus.
 */
#include "shell/TabApariencia.h"

#include "dialogs/SliderSpinBox.h"
#include "platform/Artwork.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace mz {

namespace {

// An editable list whose typed text ItemCode must still match against the fixed items.
QComboBox* list(const QStringList& items, const char* name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    // Typed text chooses an item only when it names one; it never becomes a
    // new item.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    return c;
}

} // namespace

// Each name's position is its code for ItemCode and SelectItem, so inserting or reordering names
// changes which item a code selects.
QStringList TTabApariencia::StyleItems() {
    return {QStringLiteral("Office 2003 Blue"),   QStringLiteral("Office 2003 Silver"),
            QStringLiteral("Office 2003 Olive"),  QStringLiteral("Office 2003 Classic"),
            QStringLiteral("Office 2007 Luna"),   QStringLiteral("Office 2007 Obsidian"),
            QStringLiteral("Office 2007 Silver"), QStringLiteral("Zune Theme"),
            QStringLiteral("Royale Theme"),       QStringLiteral("Solo para ellas")};
}

// Same rule: code 0 is "Usuario determina" and code 5 is "Centreado".
QStringList TTabApariencia::PositionItems() {
    return {QStringLiteral("Usuario determina"),   QStringLiteral("Inferior, Derecho"),
            QStringLiteral("Inferior, Izquierdo"), QStringLiteral("Superior, Derecho"),
            QStringLiteral("Superior, Izquierdo"), QStringLiteral("Centreado")};
}

std::uint8_t TTabApariencia::ItemCode(const QComboBox* list) {
    // MatchFixedString compares the whole text without regard to case: typing "zune theme" yields
    // 7, while a partial "Zune" yields 255.
    const int index = list->findText(list->currentText(), Qt::MatchFixedString);
    // The lists here have 10 and 6 items, so no real index reaches 255.
    return index < 0 ? 255 : static_cast<std::uint8_t>(index);
}

void TTabApariencia::SelectItem(QComboBox* list, int code) {
    // Codes 0 to count-1 select an item; any other, such as 255 from ItemCode, leaves no current
    // item and empty text.
    if (code >= 0 && code < list->count()) {
        list->setCurrentIndex(code);
        // An editable list keeps typed text apart from its index.
        list->setEditText(list->itemText(code));
    } else {
        list->setCurrentIndex(-1);
        list->setEditText(QString());
    }
}

TTabApariencia::TTabApariencia(QWidget* parent)
    : QWidget(parent), imgZefraWnd(new QLabel(this)),
      lblStyle(new QLabel(QStringLiteral("Esquema de colores"), this)),
      cbxEstilo(list(StyleItems(), "cbxEstilo", this)), imgIcnWnd(new QLabel(this)),
      btnIcnWnd(new QPushButton(QStringLiteral("Icono..."), this)),
      lblAncho(new QLabel(QStringLiteral("Ancho caract."), this)),
      edtAncho(TSliderSpinBox::Make(25, 75, 40, "edtAncho", this)),
      gbxZefraWnd(new QGroupBox(QStringLiteral(" Posici\u00f3n y auto cerrado "), this)),
      lblPosicion(new QLabel(QStringLiteral("Posici\u00f3n"), gbxZefraWnd)),
      cbxPosicion(list(PositionItems(), "cbxPosicion", gbxZefraWnd)),
      cbxAutoHide(new QCheckBox(QStringLiteral("Auto cerrado"), gbxZefraWnd)),
      edtDisplayTime(TSliderSpinBox::Make(5, 60, 10, "edtDisplayTime", gbxZefraWnd)),
      lblmseg(new QLabel(QStringLiteral("Seg."), gbxZefraWnd)) {
    setObjectName(QStringLiteral("tabApariencia"));
    imgZefraWnd->setObjectName(QStringLiteral("imgZefraWnd"));
    lblStyle->setObjectName(QStringLiteral("lblStyle"));
    imgIcnWnd->setObjectName(QStringLiteral("imgIcnWnd"));
    btnIcnWnd->setObjectName(QStringLiteral("btnIcnWnd"));
    lblAncho->setObjectName(QStringLiteral("lblAncho"));
    gbxZefraWnd->setObjectName(QStringLiteral("gbxZefraWnd"));
    lblPosicion->setObjectName(QStringLiteral("lblPosicion"));
    cbxAutoHide->setObjectName(QStringLiteral("cbxAutoHide"));
    lblmseg->setObjectName(QStringLiteral("lblmseg"));

    imgZefraWnd->setPixmap(ArtworkPixmap(QStringLiteral(":/artwork/muestra-ventana.png")));
    imgZefraWnd->setAlignment(Qt::AlignCenter);
    SelectItem(cbxEstilo, 3);   // "Office 2003 Classic"
    SelectItem(cbxPosicion, 2); // "Inferior, Izquierdo"
    imgIcnWnd->setFixedSize(16, 16);
    // Starts flat because the button starts without the focus; eventFilter switches it afterwards.
    btnIcnWnd->setFlat(true);
    // A flat button draws no frame, and so no sign of the focus: it shows
    // its frame while it has the focus.
    btnIcnWnd->installEventFilter(this);
    cbxAutoHide->setChecked(true);
    imgZefraWnd->setAccessibleName(QStringLiteral("Muestra de la ventana del zefra"));
    imgIcnWnd->setAccessibleName(QStringLiteral("Icono del mensaje"));
    cbxEstilo->setAccessibleName(QStringLiteral("Esquema de colores"));
    edtAncho->setAccessibleName(QStringLiteral("Ancho en caracteres"));
    cbxPosicion->setAccessibleName(QStringLiteral("Posici\u00f3n"));
    edtDisplayTime->setAccessibleName(QStringLiteral("Tiempo en pantalla"));
    // The typing and drop-down parts of the lists are named like the lists.
    for (QComboBox* list : {cbxEstilo, cbxPosicion}) {
        list->lineEdit()->setAccessibleName(list->accessibleName());
        list->view()->setAccessibleName(list->accessibleName());
    }
    edtDisplayTime->setAccessibleDescription(QStringLiteral("Segundos"));
    lblmseg->setBuddy(edtDisplayTime);
    lblStyle->setBuddy(cbxEstilo);
    lblAncho->setBuddy(edtAncho);
    lblPosicion->setBuddy(cbxPosicion);

    // Row 0 holds the scheme label and the list across columns 1 to 3; row 1 holds the icon pair
    // over columns 0 and 1, then the width label and box. Column 1 takes the spare width.
    auto* looks = new QGridLayout;
    looks->addWidget(lblStyle, 0, 0);
    looks->addWidget(cbxEstilo, 0, 1, 1, 3);
    auto* icon = new QHBoxLayout;
    icon->setSpacing(4);
    icon->addWidget(imgIcnWnd);
    icon->addWidget(btnIcnWnd);
    icon->addStretch();
    looks->addLayout(icon, 1, 0, 1, 2);
    looks->addWidget(lblAncho, 1, 2, Qt::AlignRight);
    looks->addWidget(edtAncho, 1, 3);
    looks->setColumnStretch(1, 1);

    // Same columns as looks: the position list spans columns 1 to 3 and the auto-close box spans 0
    // and 1.
    auto* place = new QGridLayout(gbxZefraWnd);
    place->addWidget(lblPosicion, 0, 0);
    place->addWidget(cbxPosicion, 0, 1, 1, 3);
    place->addWidget(cbxAutoHide, 1, 0, 1, 2);
    place->addWidget(edtDisplayTime, 1, 2);
    place->addWidget(lblmseg, 1, 3);
    place->setColumnStretch(1, 1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 8);
    page->addWidget(imgZefraWnd);
    page->addLayout(looks);
    page->addWidget(gbxZefraWnd);
    page->addStretch();
}

TTabApariencia::~TTabApariencia() = default;

bool TTabApariencia::eventFilter(QObject* watched, QEvent* event) {
    // FocusIn turns flat off and FocusOut turns it back on; other events and other watched objects
    // pass through untouched.
    if (watched == btnIcnWnd && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        btnIcnWnd->setFlat(event->type() == QEvent::FocusOut);
    // The base filter returns false, so the button still receives every event itself.
    return QWidget::eventFilter(watched, event);
}

} // namespace mz
