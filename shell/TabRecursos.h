// The options page "  Mas recursos  ": further resources, and the news panel.
//
// Static content: the text lblRecursos (word-wrapped, dark grey), the site
// link lblSite (the form's link label, placed here by PlaceSiteLink), and an
// advertisement for importing another Bible edition: the picture Image1, the
// name lblAT, the description lbleBiblia and, after the small picture
// imgDownload, the link lblDownload to that section of the help page.
//
// The news panel WB is the view of an embedded browser, which the page holds
// while the options window is open (SetBrowser, DropBrowser). It is not in
// the page's layout: it lies at its design place (x 340, y 335, 300 x 150,
// outside the page) until SetAlign(Client) makes it fill the page, and
// follows the page's size while so aligned; SetAlign(None) leaves its place
// and size as they are. The place is the page's, so a browser made later
// takes it. SetLoaded says whether the browser has a document to show; the
// view is shown only then, and only once it has filled the page (a page
// widened for the desktop's fonts would otherwise show part of it at its
// design place).
//
// The page holds no decisions; the form wires it. A QObject of the
// user-interface thread; the page control owns it.
#pragma once

#include "platform/NewsBrowser.h"
#include "shell/NewsPanelLogic.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>

class QLabel;
class QVBoxLayout;

namespace mz {

class LinkLabel;

class TTabRecursos : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kCaption = "  Mas recursos  ";
    // The news panel's design place on the page.
    static constexpr QRect kDesignPlace{340, 335, 300, 150};
    // lblRecursos's text colour, 0xBBGGRR.
    static constexpr unsigned kTextColor = 0x404040;

    static QString RecursosText();

    // `helpLink`: the address of the help page's section that the
    // advertisement links to.
    explicit TTabRecursos(const QString& helpLink, QWidget* parent = nullptr);
    ~TTabRecursos() override;

    // Puts the form's site link under lblRecursos and shows it.
    void PlaceSiteLink(LinkLabel* lblSite);

    QLabel* const lblRecursos;
    QLabel* const Image1;
    QLabel* const lblAT;
    QLabel* const lbleBiblia;
    QLabel* const imgDownload;
    LinkLabel* const lblDownload;

    // The news panel's view; null while there is no browser.
    QWidget* WB() const { return view_; }
    TNewsBrowser* Browser() const { return browser_.get(); }
    // Takes `browser`, whose view must be a child of this page, and puts its
    // view at the panel's place, hidden until SetLoaded(true).
    void SetBrowser(std::unique_ptr<TNewsBrowser> browser);
    // Ends the browser and everything it made.
    void DropBrowser();

    TNewsAlign Align() const { return align_; }
    void SetAlign(TNewsAlign align);
    // Where the panel lies on the page.
    QRect PanelPlace() const { return place_; }
    void SetLoaded(bool loaded);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlacePanel();

    std::unique_ptr<TNewsBrowser> browser_;
    QPointer<QWidget> view_;
    QRect place_ = kDesignPlace;
    TNewsAlign align_ = TNewsAlign::None;
    bool loaded_ = false;
    bool covered_ = false; // the panel once filled the page
    QVBoxLayout* siteSlot_ = nullptr;
};

} // namespace mz
