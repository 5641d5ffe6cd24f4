// The options page "  Mas recursos  ": its static content, when the news
// panel covers it, the adjustments of the loaded document, the browser's
// life with the window, links followed away from the panel, the right-click
// filter, and the page without a browser. The browser here is a fake; the
// real engine is tested on a desktop of its own (NewsPanelDesktopTest).
#include "tests/shell/FormFixture.h"

#include "platform/Addresses.h"
#include "platform/DesktopStyle.h"
#include "platform/NetworkState.h"
#include "platform/NewsBrowserProcess.h"
#include "shell/ApplicationEvents.h"
#include "shell/LinkLabel.h"
#include "shell/PagDesplegado.h"
#include "shell/TabRecursos.h"
#include "shell/TrayMenu.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

namespace mz::test {
namespace {

// A widget that counts the mouse presses it receives.
class MouseRecorder : public QWidget {
public:
    using QWidget::QWidget;
    // Press, double-click and release events all add to presses, so after one sent event 1 means
    // it got through and 0 means something before the widget consumed it.
    int presses = 0;

protected:
    // Counting in event() sees only what no event filter dropped earlier, which is what
    // RightClicksAimedAtThePanelAreDropped checks.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick ||
            e->type() == QEvent::MouseButtonRelease)
            ++presses;
        return QWidget::event(e);
    }
};

// Outlives each FakeBrowser, so a test can still read what a browser did after the form has ended
// it. made and ended count constructions and destructions, html is the answer HasHtmlDocument
// gives, and current is the newest browser still alive.
struct BrowserLog {
    QStringList navigated;
    std::vector<TBodySteps> adjusted;
    int made = 0;
    int ended = 0;
    bool html = true;
    class FakeBrowser* current = nullptr;
};

// Records calls instead of loading anything; Complete lets a test fire OnDocumentComplete whenever
// it likes, with ok false standing for a failed load.
class FakeBrowser : public TNewsBrowser {
public:
    // inner is a child of view_, which is a child of parent, so events sent to inner pass whatever
    // the form set up around the browser's view.
    FakeBrowser(QWidget* parent, BrowserLog& log)
        : view_(new QWidget(parent)), inner(new MouseRecorder(view_)), log_(log) {
        ++log_.made;
        log_.current = this;
    }
    // current is cleared only when it still points here, so ending an older browser never clears a
    // newer one; view_ is deleted here so the view goes with the browser.
    ~FakeBrowser() override {
        ++log_.ended;
        if (log_.current == this)
            log_.current = nullptr;
        delete view_;
    }
    QWidget* View() override { return view_; }
    void Navigate(const QUrl& url) override { log_.navigated << url.toString(); }
    void AdjustBody(bool borderNone, bool overflowHidden) override {
        log_.adjusted.push_back({borderNone, overflowHidden});
    }
    // Answers at once, so here the callback runs before HasHtmlDocument returns.
    void HasHtmlDocument(std::function<void(bool)> answer) override { answer(log_.html); }

    void Complete(bool ok) { OnDocumentComplete(ok); }

    QWidget* view_;
    MouseRecorder* inner; // something inside the browser's view

private:
    // A reference, so every browser the form makes writes into the one fixture log.
    BrowserLog& log_;
};

class FormRecursos : public FormTest {
protected:
    // Replaces the online check with one that counts each question and answers with online,
    // keeping the old handler for TearDown.
    void SetUp() override {
        FormTest::SetUp();
        previousOnline = setOnlineHandler([this] {
            ++onlineQuestions;
            return online;
        });
    }
    // The base teardown runs first, while the counting handler is still installed.
    void TearDown() override {
        FormTest::TearDown();
        setOnlineHandler(previousOnline);
    }

    // The form is given a factory and calls it itself, so making the form alone makes no browser
    // (log.made stays 0 until the first opening).
    TfrmDlgOpcs& MakeFormWithBrowser() {
        TFormEnvironment env{exe.dir(), ShippedDir(), store.get(), {}, [this](QWidget* parent) {
                                 return std::make_unique<FakeBrowser>(parent, log);
                             }};
        form = std::make_unique<TfrmDlgOpcs>(env);
        return *form;
    }
    // Opens the window through the tray menu's options action, reusing an existing form so close
    // and reopen act on the same window.
    TfrmDlgOpcs& Open() {
        TfrmDlgOpcs& f = form ? *form : MakeFormWithBrowser();
        f.pmuTrayIcon->opcOpciones->trigger();
        EXPECT_TRUE(f.isVisible());
        return f;
    }
    void Close() { form->btnAceptar->click(); }
    TTabRecursos& Page() { return *form->tabRecursos; }
    void ShowRecursos() { form->pagOpciones->setCurrentWidget(form->tabRecursos); }
    void ShowDesplegado() { form->pagOpciones->setCurrentIndex(0); }
    // The panel lies over the whole page.
    bool Covers() {
        // True only when a browser exists, would be visible with the page, and its geometry equals
        // the page's whole rect; a browser left at kDesignPlace fails the last check.
        QWidget* wb = Page().WB();
        return wb && wb->isVisibleTo(&Page()) && wb->geometry() == Page().rect();
    }

    BrowserLog log;
    bool online = true;
    // Counts the questions put to the handler; tests use it to show that only showing the
    // resources page asks.
    int onlineQuestions = 0;
    OnlineHandler previousOnline;
};

TEST_F(FormRecursos, TheLastPageHoldsTheStaticContent) {
    TfrmDlgOpcs& f = Open();
    // With four pages, last is 3.
    const int last = f.pagOpciones->count() - 1;
    EXPECT_EQ(f.pagOpciones->widget(last), f.tabRecursos);
    EXPECT_EQ(f.pagOpciones->tabText(last), QStringLiteral("  Mas recursos  "));
    EXPECT_EQ(last, 3) << "the fourth page";
    EXPECT_EQ(f.pagOpciones->tabText(2), QStringLiteral("  Mis favoritos  "));

    EXPECT_EQ(
        Page().lblRecursos->text(),
        QString::fromUtf8("Mas recursos gratuitos y una versión actualizada de 'Morvek Zefra', usted puede "
                          "encontrar en el Sitio oficial, visitenos en:"));
    EXPECT_TRUE(Page().lblRecursos->wordWrap());
    EXPECT_EQ(Page().lblRecursos->palette().color(QPalette::WindowText), QColor(0x40, 0x40, 0x40));
    // The site link, which opens every link of the program, is on the page.
    EXPECT_TRUE(Page().isAncestorOf(f.lblSite));
    EXPECT_TRUE(f.lblSite->isVisibleTo(&Page()));
    EXPECT_EQ(f.lblSite->HyperLink(), kWebSite);
    EXPECT_EQ(f.lblSite->LinkFont().color, colorFromBgr(0x800000));

    // The advertisement: pictures, texts and a link to the help page's
    // section on importing another edition, which exists.
    EXPECT_FALSE(Page().Image1->pixmap().isNull());
    EXPECT_FALSE(Page().imgDownload->pixmap().isNull());
    EXPECT_FALSE(Page().lblAT->text().isEmpty());
    EXPECT_TRUE(Page().lbleBiblia->text().contains(QStringLiteral("bibleimport")));
    // A file URL to leeme.htm beside the program with a fragment; the file is then read to confirm
    // that anchor exists.
    const QUrl help(Page().lblDownload->HyperLink());
    EXPECT_EQ(help.toLocalFile(), QString::fromStdString(exe.dir() + "leeme.htm"));
    EXPECT_EQ(help.fragment(), QStringLiteral("otra-biblia"));
    EXPECT_TRUE(QString::fromStdString(ReadFile(exe.dir() + "leeme.htm"))
                    .contains(QStringLiteral("name=\"otra-biblia\"")));
    // An empty text opens HyperLink; the fixture's opened list records the URL.
    Page().lblDownload->Launch(QString());
    EXPECT_EQ(opened, QStringList{help.toString()});
}

TEST_F(FormRecursos, OfflineTheStaticContentShows) {
    online = false;
    Open();
    // The load finishes before the page is shown, so the single question comes from ShowRecursos;
    // answered false, the panel stays at kDesignPlace.
    log.current->Complete(true);
    ShowRecursos();
    EXPECT_EQ(onlineQuestions, 1);
    EXPECT_EQ(Page().WB()->geometry(), TTabRecursos::kDesignPlace) << "at its design place, out of sight";
    EXPECT_FALSE(Page().WB()->isVisibleTo(&Page())) << "out of sight";
}

TEST_F(FormRecursos, OnlineThePanelCoversThePageAndStaysWhenOffline) {
    Open();
    ShowRecursos();
    EXPECT_FALSE(Covers()) << "nothing to show before the page loaded";
    log.current->Complete(true);
    EXPECT_TRUE(Covers());

    // Other pages do not ask.
    ShowDesplegado();
    EXPECT_EQ(onlineQuestions, 1);

    online = false;
    ShowRecursos();
    EXPECT_TRUE(Covers()) << "going offline leaves the panel where it was";

    // The next opening makes a new browser at the same place.
    Close();
    Open();
    // Each new browser must finish its own load before it covers the page.
    log.current->Complete(true);
    ShowRecursos();
    EXPECT_TRUE(Covers());
}

TEST_F(FormRecursos, APageThatFailsToLoadLeavesTheStaticContent) {
    Open();
    ShowRecursos();
    // A failed load keeps the panel hidden and makes no AdjustBody calls at all.
    log.current->Complete(false);
    EXPECT_FALSE(Page().WB()->isVisibleTo(&Page()));
    EXPECT_TRUE(log.adjusted.empty());
    // A later load that succeeds shows it.
    log.current->Complete(true);
    EXPECT_TRUE(Covers());
}

TEST_F(FormRecursos, ThePageIsLoadedAtEveryOpeningInANewBrowser) {
    MakeFormWithBrowser();
    EXPECT_EQ(log.made, 0) << "no browser before the window first opens";
    EXPECT_EQ(form->tabRecursos->WB(), nullptr);

    Open();
    EXPECT_EQ(log.navigated, QStringList{QString(kAnnouncementsPage)});
    EXPECT_EQ(form->pagOpciones->currentWidget(), static_cast<QWidget*>(form->pagDesplegado));
    Close();
    EXPECT_EQ(log.ended, 1) << "the browser ends when the window closes";
    EXPECT_EQ(form->tabRecursos->WB(), nullptr);

    // Minimised, too.
    Open();
    form->showMinimized();
    ProcessEvents();
    // Whether minimising hides the window depends on the desktop; if it stays visible the test
    // closes it instead, so either way the third Open makes a third browser and a third
    // navigation.
    if (!form->isVisible())
        EXPECT_EQ(log.ended, 2);
    else
        Close();
    Open();
    EXPECT_EQ(log.navigated.size(), 3);
    EXPECT_EQ(log.made, 3);
    // tabRecursos was never shown in this test, so the handler was never asked.
    EXPECT_EQ(onlineQuestions, 0) << "never visited";
}

TEST_F(FormRecursos, TheAnnouncementsAddressCanBeReplaced) {
    qputenv("MORVEK_ZEFRA_ANUNCIOS", "http://127.0.0.1:8/propios.html");
    Open();
    // The address is read when the window opens, so unsetting right after Open still leaves the
    // replaced address in log.navigated and keeps it from later tests.
    qunsetenv("MORVEK_ZEFRA_ANUNCIOS");
    EXPECT_EQ(log.navigated, QStringList{QStringLiteral("http://127.0.0.1:8/propios.html")});
}

TEST_F(FormRecursos, TheBorderGoesOnlyOnTheActivePageTheScrollBarsAlways) {
    // Each step is {borderNone, overflowHidden}. Recursos shown with HTML gives a border step then
    // an overflow step; not shown gives only the overflow step; without HTML only the border step
    // is left on the shown page, and nothing otherwise.
    const struct {
        bool recursos, html;
        std::vector<TBodySteps> steps;
    } cases[] = {
        {false, true, {{false, true}}},
        {true, true, {{true, false}, {false, true}}},
        // Not an HTML document: the browser itself leaves a border of no
        // document alone; only the overflow step asks first.
        {true, false, {{true, false}}},
        {false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "recursos " << c.recursos << " html " << c.html);
        // The one log gathers across openings, so it is cleared each round; Close at the end makes
        // the next Open start a fresh browser.
        log.adjusted.clear();
        log.html = c.html;
        Open();
        if (c.recursos)
            ShowRecursos();
        log.current->Complete(true);
        EXPECT_EQ(log.adjusted, c.steps);
        Close();
    }
}

TEST_F(FormRecursos, ALinkFollowedAwayOpensInTheUsersBrowser) {
    Open();
    // lblSite, which opens every link of the program, still points at kWebSite afterwards.
    log.current->OnLeave(QUrl(QStringLiteral("https://otro.example.net/pagina.html")));
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://otro.example.net/pagina.html")});
    EXPECT_EQ(form->lblSite->HyperLink(), kWebSite);
}

TEST_F(FormRecursos, RightClicksAimedAtThePanelAreDropped) {
    Open();
    // A recorder on the page but outside the browser's view, for the case that must pass
    // untouched.
    auto* outside = new MouseRecorder(&Page());
    const struct {
        const char* what;
        QEvent::Type type;
        Qt::MouseButton button;
        bool insidePanel;
        bool dropped;
    } cases[] = {
        {"right press inside", QEvent::MouseButtonPress, Qt::RightButton, true, true},
        {"right double click inside", QEvent::MouseButtonDblClick, Qt::RightButton, true, true},
        {"right release inside", QEvent::MouseButtonRelease, Qt::RightButton, true, false},
        {"left press inside", QEvent::MouseButtonPress, Qt::LeftButton, true, false},
        {"right press elsewhere", QEvent::MouseButtonPress, Qt::RightButton, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MouseRecorder* target = c.insidePanel ? log.current->inner : outside;
        target->presses = 0;
        QMouseEvent e(c.type, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), c.button, c.button, {});
        QCoreApplication::sendEvent(target, &e);
        // A dropped event never reaches event(), so presses stays 0; any other reaches it exactly
        // once.
        EXPECT_EQ(target->presses, c.dropped ? 0 : 1);
    }
    // The view itself, too.
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::RightButton, Qt::RightButton,
                  {});
    bool handled = false;
    // Called directly with the browser's view as target; handled true means the form consumed the
    // right press.
    form->ApplicationEventsMessage(Page().WB(), &e, handled);
    EXPECT_TRUE(handled);
}

TEST_F(FormRecursos, WithoutABrowserThePageShowsItsStaticContentOnly) {
    // The program of a build without the web engine: no helper beside it.
    TableDir empty;
    // The helper path points into an empty folder, so the factory makes no browser (as the
    // NewsBrowserProcess test shows).
    TFormEnvironment env{exe.dir(),
                         ShippedDir(),
                         store.get(),
                         {},
                         newsBrowserProcess(NewsBrowserHelperPath(QString::fromStdString(empty.dir())))};
    form = std::make_unique<TfrmDlgOpcs>(env);
    Open();
    ShowRecursos();
    EXPECT_EQ(Page().WB(), nullptr);
    EXPECT_TRUE(form->lblSite->isVisibleTo(&Page()));
    bool answer = true;
    // The static form of the call with a null browser must still answer, and answers false.
    TfrmDlgOpcs::HasHtmlDocument(nullptr, [&](bool html) { answer = html; });
    EXPECT_FALSE(answer) << "no browser, no document";
    Close();
    // Reopening tries again and still gets no browser.
    Open();
    EXPECT_EQ(Page().WB(), nullptr);
}

TEST(NewsBrowserProcess, NoHelperOrNoDesktopForItMakesNoBrowser) {
    TableDir dir;
    QWidget parent;
    EXPECT_EQ(newsBrowserProcess(QString::fromStdString(dir.dir() + "none"))(&parent), nullptr);
    // A desktop that cannot hold another process's window (here the
    // offscreen one) gets none either, even with a helper that would run.
    EXPECT_EQ(newsBrowserProcess(QStringLiteral("/bin/true"))(&parent), nullptr);
}

TEST(NetworkState, OnlyAKnownLackOfInternetCountsAsOffline) {
    const struct {
        TReachability r;
        bool online;
    } cases[] = {{TReachability::Unknown, true},
                 {TReachability::Disconnected, false},
                 {TReachability::Local, false},
                 {TReachability::Site, false},
                 {TReachability::Online, true}};
    for (const auto& c : cases) {
        // Only Unknown and Online count as online; Disconnected, Local and Site do not.
        EXPECT_EQ(countsAsOnline(c.r), c.online) << static_cast<int>(c.r);
        // As the helper reports it.
        reportReachability(c.r);
        EXPECT_EQ(isOnline(), c.online) << static_cast<int>(c.r);
    }
    // Resets to Unknown, which counts as online, so later tests start online.
    reportReachability(TReachability::Unknown);
}

} // namespace
} // namespace mz::test
