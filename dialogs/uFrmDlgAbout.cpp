/*
 * Builds the fixed-size about dialog by hand: labels, two separator rules, a scrolling credits
 * text and an Aceptar button, all at fixed pixel positions on a white window. The scroll text's
 * fonts are registered by name before its lines are set, and a line starting with <Name> refers to
 * one of those fonts. The title and build labels are filled from the version info only when the
 * program itself shows the dialog, and the dialog is centred on the primary screen at that moment.
 * The TimerService given to the constructor is handed to the scroll text.
 */
#include "dialogs/uFrmDlgAbout.h"

#include "dialogs/DialogParts.h"

#include "dialogs/ScrollText.h"
#include "platform/Addresses.h"
#include "platform/DesktopStyle.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace mz {

namespace {

// Returns Tahoma 8 in the colour of a BGR number. The three trailing members start empty and are
// set only where a font needs them.
ScrollFont scrollFont(std::uint32_t bgr) {
    return {desktopFont(QStringLiteral("Tahoma"), 8), colorFromBgr(bgr), {}, {}, {}};
}

void setScrollFonts(ScrollTextModel& model) {
    // Colours are written as 0xBBGGRR: in 0x3A89BA, for example, red is 0xBA and blue is 0x3A.
    ScrollFont verso = scrollFont(0x3A89BA);
    // The gradient fills the glyphs, so the font's own colour is its shadow.
    verso.shadowOffset = QPoint(1, 1);
    verso.shadowColor = verso.color;
    verso.gradient = std::make_pair(colorFromBgr(0xCC3311), colorFromBgr(0xFF22AA));
    model.SetFont(QStringLiteral("Verso"), verso);

    // Seccion has no shadow and no gradient.
    model.SetFont(QStringLiteral("Seccion"), scrollFont(0x9A483D));

    ScrollFont texto = scrollFont(0x808080);
    texto.shadowOffset = QPoint(1, 1);
    texto.shadowColor = colorFromBgr(0xE4E4E4);
    model.SetFont(QStringLiteral("Texto"), texto);

    ScrollFont negrita = scrollFont(0x404040);
    negrita.font.setBold(true);
    model.SetFont(QStringLiteral("Negrita"), negrita);

    model.SetDefaultFont(texto);
}

} // namespace

// Delegates to the full constructor with default version info and the shared timer service. The
// other constructor lets a caller supply both.
TfrmDlgAbout::TfrmDlgAbout(QWidget* parent)
    : TfrmDlgAbout(TVersionInfo(), TimerService::Instance(), parent) {}

// The flags give a title bar with only a close button and a frame that cannot be dragged to a new
// size on Windows.
TfrmDlgAbout::TfrmDlgAbout(const TVersionInfo& versionInfo, TimerService& timers, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      Image1(new QLabel(this)), imgID(new QLabel(this)), lblTitulo(new QLabel(this)),
      lblVersion(new QLabel(this)), lblUsuario(new QLabel(this)), bvlSepTitulo(horizontalLine(this)),
      bvlSepBoton(horizontalLine(this)), ScrollText1(new TScrollText(this, timers)),
      btnAceptar(new QPushButton(this)), m_versionInfo(versionInfo) {
    setWindowTitle(QStringLiteral("Acerca de..."));
    // There is no layout: every child below is placed in absolute pixels inside this 427 by 295
    // area, so any change has to keep them within it.
    setFixedSize(427, 295);
    setFont(desktopFont(QStringLiteral("MS Sans Serif"), 8));
    QPalette colours = palette();
    // The Window role takes the Base colour, and autoFillBackground paints it behind every child.
    colours.setColor(QPalette::Window, colours.color(QPalette::Base)); // the window colour, white
    setPalette(colours);
    setAutoFillBackground(true);

    // Image1 fills the left strip down to y 245, just above the button rule at y 250.
    Image1->setGeometry(0, 0, 132, 245);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgID->setGeometry(140, 8, 32, 32);

    lblTitulo->setGeometry(180, 8, 239, 16);
    QFont title = font();
    title.setBold(true);
    lblTitulo->setFont(title);
    lblVersion->setGeometry(180, 26, 239, 14);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bvlSepTitulo->setGeometry(140, 44, 279, 2);

    lblUsuario->setGeometry(140, 52, 279, 16);
    lblUsuario->setText(QStringLiteral("Palabra del Dios único e incomparable."));
    QPalette motto = lblUsuario->palette();
    motto.setColor(QPalette::WindowText, colorFromBgr(0x8080FF));
    lblUsuario->setPalette(motto);

    ScrollText1->setGeometry(148, 76, 268, 150);
    setScrollFonts(ScrollText1->model());
    // ScrollLines is called twice, once for the model and once for the accessible text, so both
    // come from the same list.
    ScrollText1->model().SetLines(ScrollLines());
    // Readers cannot follow a scrolling picture: they get the whole text at
    // once, without the font names that start some lines.
    ScrollText1->setAccessibleName(QStringLiteral("Acerca del programa"));
    QStringList plain;
    // Each line is taken by value, so removing its tag leaves the list unchanged. A line counts as
    // tagged only when it starts with '<' and has a '>' after the first character;
    // "<Texto>Reina-Valera 1909" becomes "Reina-Valera 1909".
    for (QString line : ScrollLines()) {
        if (line.startsWith(QLatin1Char('<')) && line.indexOf(QLatin1Char('>')) > 0)
            line.remove(0, line.indexOf(QLatin1Char('>')) + 1);
        plain.append(line);
    }
    // Blank lines stay as empty lines of the description, and trimmed drops any whitespace at
    // either end.
    ScrollText1->setAccessibleDescription(plain.join(QLatin1Char('\n')).trimmed());
    Image1->setAccessibleName(QStringLiteral("Ilustraci\u00f3n"));
    imgID->setAccessibleName(QStringLiteral("Emblema de Morvek Zefra"));

    bvlSepBoton->setGeometry(8, 250, 411, 2);
    btnAceptar->setText(QStringLiteral("Aceptar"));
    btnAceptar->setGeometry(344, 262, 75, 25);
    btnAceptar->setDefault(true);
    connect(btnAceptar, &QPushButton::clicked, this, &TfrmDlgAbout::btnAceptarClick);
}

TfrmDlgAbout::~TfrmDlgAbout() = default;

void TfrmDlgAbout::setPictures(const QPixmap& image1, const QPixmap& emblem) {
    Image1->setPixmap(image1);
    imgID->setPixmap(emblem);
}

// Builds its own default TVersionInfo rather than using m_versionInfo. The product name in the
// credits therefore comes from the default version info even when the constructor was given
// another.
QStringList TfrmDlgAbout::ScrollLines() {
    const QString product = TVersionInfo().ProductName();
    return {
        QStringLiteral("<Verso>Guarda y escucha todas estas palabras"),
        QStringLiteral("que yo te mando, para que haciendo lo bueno"),
        QStringLiteral("y lo recto ante los ojos de Jehová tu Dios,"),
        QStringLiteral("te vaya bien a ti y a tus hijos"),
        QStringLiteral("después de ti para siempre."),
        QStringLiteral("Dt. 12:28"),
        QString(),
        QStringLiteral("<Texto>") + product,
        kWebSite,
        kFeedbackAddress,
        QString(),
        QStringLiteral("<Seccion>Texto bíblico"),
        QStringLiteral("<Texto>Reina-Valera 1909"),
        QString(),
        QStringLiteral("La Reina-Valera 1909 es de dominio público."),
        QStringLiteral("El texto proviene del módulo SPARV del"),
        QStringLiteral("proyecto SWORD, empaquetado por Debian."),
        QString(),
        QStringLiteral("La selección de versículos presentada en este software"),
        QStringLiteral("es el resultado del estudio bíblico."),
        QString(),
        QStringLiteral("Si usted ofrendo por este software sustentará el costo de"),
        QStringLiteral("desarrollo de futuras versiones y nuevos proyectos."),
        QString(),
        QStringLiteral("Dedico esta labor a nuestro Dios como un fruto por la"),
        QStringLiteral("gratitud de la justificación de mi vida a través de su"),
        QStringLiteral("precioso hijo Jesús."),
        QString(),
        QStringLiteral("<Negrita>") + product,
    };
}

// Spontaneous show events come from the window system. Only a show requested by the program
// refills the labels and centres the dialog again.
void TfrmDlgAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmDlgAbout::FormShow() {
    // The title reads as the product name, then " v", then major.minor.release.
    lblTitulo->setText(m_versionInfo.ProductName() + QStringLiteral(" v") + m_versionInfo.MajorVersion() +
                       QLatin1Char('.') + m_versionInfo.MinorVersion() + QLatin1Char('.') +
                       m_versionInfo.Release());
    lblVersion->setText(QStringLiteral("Build ") + m_versionInfo.Build());
    // Subtracts the centre of the dialog's own rect from the centre of the screen's available
    // area. Without a primary screen the dialog stays where it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// accept closes the dialog with the Accepted result.
void TfrmDlgAbout::btnAceptarClick() {
    accept();
}

} // namespace mz
