/*
 * Builds the resources page from top to bottom: the grey word-wrapped text, an empty slot for the
 * form's site link, a sunken rule and the import advertisement, with a final stretch taking the
 * rest of the height. The news browser's view stays outside that layout. Its geometry and
 * visibility come from place_, align_, loaded_ and covered_, and each change to them ends in
 * PlacePanel. SetBrowser and DropBrowser bracket the browser's life, and the destructor drops it
 * while the page's child widgets still exist.
 */
#include "shell/TabRecursos.h"

#include "platform/Artwork.h"
#include "platform/DesktopStyle.h"
#include "shell/LinkLabel.h"

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace mz {

namespace {

QLabel* label(const QString& text, const char* name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLabel* picture(const char* file, const char* name, QWidget* parent) {
    QLabel* l = label(QString(), name, parent);
    // The picture is loaded from the :/artwork/ resource directory and pinned to the top left, so
    // a label taller than its pixmap does not centre it.
    l->setPixmap(ArtworkPixmap(QStringLiteral(":/artwork/") + QLatin1String(file)));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

} // namespace

QString TTabRecursos::RecursosText() {
    return QStringLiteral(
        "Mas recursos gratuitos y una versi\u00f3n actualizada de 'Morvek Zefra', usted puede "
        "encontrar en el Sitio oficial, visitenos en:");
}

TTabRecursos::TTabRecursos(const QString& helpLink, QWidget* parent)
    : QWidget(parent), lblRecursos(label(RecursosText(), "lblRecursos", this)),
      Image1(picture("recursos-biblias.png", "Image1", this)),
      lblAT(label(QStringLiteral("Otra edici\u00f3n de la Biblia"), "lblAT", this)),
      lbleBiblia(
          label(QStringLiteral("Morvek Zefra trae la Reina-Valera 1909. Si usted tiene otra edici\u00f3n "
                               "como m\u00f3dulo de SWORD, la herramienta bibleimport la pone en su "
                               "lugar, con sus propios vers\u00edculos."),
                "lbleBiblia", this)),
      imgDownload(picture("recursos-importar.png", "imgDownload", this)), lblDownload(new LinkLabel(this)) {
    setObjectName(QStringLiteral("tabRecursos"));
    // The page fills its background with its palette's Window colour.
    setAutoFillBackground(true);

    lblRecursos->setWordWrap(true);
    QPalette grey = lblRecursos->palette();
    grey.setColor(QPalette::WindowText, colorFromBgr(kTextColor));
    lblRecursos->setPalette(grey);

    QFont bold = lblAT->font();
    bold.setBold(true);
    lblAT->setFont(bold);
    lbleBiblia->setWordWrap(true);
    // Screen readers name the pictures.
    Image1->setAccessibleName(QStringLiteral("Dos ediciones de la Biblia"));
    imgDownload->setAccessibleName(QStringLiteral("Importar"));
    lblDownload->setObjectName(QStringLiteral("lblDownload"));
    lblDownload->setText(QStringLiteral("C\u00f3mo importarla..."));
    lblDownload->setHyperLink(helpLink);

    auto* download = new QHBoxLayout;
    download->addWidget(imgDownload);
    download->addWidget(lblDownload);
    download->addStretch();
    auto* text = new QVBoxLayout;
    text->addWidget(lblAT);
    text->addWidget(lbleBiblia);
    text->addLayout(download);
    auto* advert = new QHBoxLayout;
    advert->addWidget(Image1, 0, Qt::AlignTop);
    advert->addLayout(text, 1);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    // The slot stays empty until PlaceSiteLink adds the form's link, which then lands between
    // lblRecursos and the rule.
    siteSlot_ = new QVBoxLayout;
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(12, 12, 12, 12);
    page->addWidget(lblRecursos);
    page->addLayout(siteSlot_);
    page->addSpacing(12);
    page->addWidget(rule);
    page->addSpacing(8);
    page->addLayout(advert);
    page->addStretch();
}

TTabRecursos::~TTabRecursos() {
    // The browser goes before the widgets it lives in.
    DropBrowser();
}

void TTabRecursos::PlaceSiteLink(LinkLabel* lblSite) {
    // Adding the label to the layout reparents it to this page, and a reparented widget is hidden,
    // so it is shown explicitly.
    siteSlot_->addWidget(lblSite, 0, Qt::AlignLeft);
    lblSite->show();
}

void TTabRecursos::SetBrowser(std::unique_ptr<TNewsBrowser> browser) {
    // Any earlier browser goes first, so passing a null browser just removes the panel.
    DropBrowser();
    if (!browser)
        return;
    browser_ = std::move(browser);
    // view_ is a QPointer, so it becomes null if the view is destroyed elsewhere, and PlacePanel
    // then does nothing.
    view_ = browser_->View();
    view_->setObjectName(QStringLiteral("WB"));
    // A new browser has no document yet, so its view stays hidden until SetLoaded(true).
    loaded_ = false;
    view_->hide();
    PlacePanel();
}

void TTabRecursos::DropBrowser() {
    // Hidden first, so the page never shows a view being taken apart.
    if (view_)
        view_->hide();
    browser_.reset();
    view_ = nullptr;
    loaded_ = false;
}

void TTabRecursos::SetAlign(TNewsAlign align) {
    align_ = align;
    // Client copies the page's rectangle and sets covered_ for good; for example, a 640 x 480 page
    // gives a place of (0, 0, 640, 480). None keeps place_ and covered_ as they were, so a panel
    // that once filled the page stays where it last was.
    if (align_ == TNewsAlign::Client) {
        place_ = rect();
        covered_ = true;
    }
    PlacePanel();
}

void TTabRecursos::SetLoaded(bool loaded) {
    loaded_ = loaded;
    PlacePanel();
}

void TTabRecursos::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (align_ == TNewsAlign::Client) {
        // Only a panel aligned to Client follows the page's size; with None its place stays fixed.
        place_ = rect();
        PlacePanel();
    }
}

void TTabRecursos::PlacePanel() {
    if (!view_)
        return;
    // The geometry is applied even while the view is hidden, so SetLoaded(true) later shows it at
    // once in the right place. raise puts it above the laid-out widgets it overlaps.
    view_->setGeometry(place_);
    view_->raise();
    // At its design place the panel is out of sight on a page of the design
    // size; on a page widened for the desktop's fonts it stays hidden there.
    view_->setVisible(loaded_ && covered_);
}

} // namespace mz
