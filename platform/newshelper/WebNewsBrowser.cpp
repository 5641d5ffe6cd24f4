/*
 * Builds the helper's web view and keeps it on a single page. TWebNewsBrowser owns an
 * off-the-record profile, a TNewsPage and the view, and wires them together in its constructor.
 * TGestureWatch stamps the time of the last click or key press in the view, and TNewsPage reads
 * that stamp through a callback whenever a link or new window could count as the user's. Links
 * accepted that way go out through OnLeave. A shared alive flag is cleared first in the
 * destructor, so late callbacks from the engine do nothing once the browser is going.
 */
#include "platform/newshelper/WebNewsBrowser.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <memory>
#include <unistd.h>

namespace mz {

namespace {

// How long after a click or key press in the view a navigation counts as the
// user's.
constexpr qint64 kGestureMs = 1500;

QUrl WithoutFragment(const QUrl& url) {
    return url.adjusted(QUrl::RemoveFragment);
}

bool IsWebScheme(const QString& scheme) {
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// The guard acts on every request the profile makes, subresources included, not only navigations.
// Anything outside http, https, data and blob is blocked before it is sent.
class TSchemeGuard : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QString scheme = info.requestUrl().scheme();
        if (!IsWebScheme(scheme) && scheme != QLatin1String("data") && scheme != QLatin1String("blob"))
            info.block(true);
    }
};

// Remembers when the user last clicked or typed in the view, and drops the
// right-button presses and double clicks aimed at it, so that its context
// menu never appears.
class TGestureWatch : public QObject {
public:
    // The filter sits on the whole application rather than on the view, because input can be
    // delivered to the view's child widgets; eventFilter counts those as the view through
    // isAncestorOf.
    TGestureWatch(QWidget* view, QObject* parent) : QObject(parent), view_(view) {
        qApp->installEventFilter(this);
    }
    ~TGestureWatch() override { qApp->removeEventFilter(this); }

    // Gives false until the first gesture. With a left click released at time t, a navigation at
    // t+1.2 s counts as the user's, but one at t+1.6 s does not.
    bool Recent() const { return last_.isValid() && last_.elapsed() <= kGestureMs; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // view_ is a QPointer and becomes null once the view is deleted; from then on every event
        // is let through untouched.
        const bool inView = watched->isWidgetType() && view_ &&
                            (watched == view_ || view_->isAncestorOf(static_cast<QWidget*>(watched)));
        if (!inView)
            return false;
        // Returning true swallows the event, so the engine never sees a right press and never
        // opens its own menu.
        if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            return true;
        // The left button is stamped on release, not on press, and only Return, Enter and Space
        // count among keys; any other key or button leaves the stamp as it was.
        const bool gesture =
            (type == QEvent::MouseButtonRelease &&
             static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) ||
            (type == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                          static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter ||
                                          static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space));
        if (gesture)
            last_.start();
        return false;
    }

private:
    QPointer<QWidget> view_;
    // Stays invalid until the first start(), which is what Recent tests first.
    QElapsedTimer last_;
};

class TNewsPage : public QWebEnginePage {
public:
    TNewsPage(QWebEngineProfile* profile, std::function<bool()> userGesture,
              std::function<void(const QUrl&)> leave)
        : QWebEnginePage(profile), userGesture_(std::move(userGesture)), leave_(std::move(leave)) {
        connect(this, &QWebEnginePage::featurePermissionRequested, this,
                [this](const QUrl& origin, QWebEnginePage::Feature feature) {
                    setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
                });
        connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
                [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
        connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
                [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
        connect(this, &QWebEnginePage::fullScreenRequested, this,
                [](QWebEngineFullScreenRequest request) { request.reject(); });
    }

    // The one page the main frame may show.
    QUrl Home;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (!isMainFrame)
            return IsWebScheme(url.scheme()) || url.scheme() == QLatin1String("about");
        if (WithoutFragment(url) == WithoutFragment(Home))
            return true;
        if (type == NavigationTypeLinkClicked && userGesture_())
            leave_(url);
        return false;
    }

    // Defined after TLeavingPage, because it has to construct one.
    QWebEnginePage* createWindow(WebWindowType) override;

    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override { return {}; }
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}

private:
    std::function<bool()> userGesture_;
    std::function<void(const QUrl&)> leave_;
};

// A new window the user asked for by a click: its first address is handed
// on, and the page goes.
class TLeavingPage : public QWebEnginePage {
public:
    TLeavingPage(QWebEngineProfile* profile, std::function<void(const QUrl&)> leave)
        : QWebEnginePage(profile), leave_(std::move(leave)) {}

protected:
    // Only the first main-frame navigation is handled. done_ keeps a second one from calling
    // leave_ again before deleteLater takes effect. Every request returns false, so the catcher
    // never loads anything, and a non-web first address is dropped silently.
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        if (isMainFrame && !done_) {
            done_ = true;
            if (IsWebScheme(url.scheme()))
                leave_(url);
            // deleteLater rather than delete, because this runs inside the engine's call on this
            // very page.
            deleteLater();
        }
        return false;
    }
    // A catcher never opens windows of its own.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }

private:
    std::function<void(const QUrl&)> leave_;
    bool done_ = false;
};

// With no recent gesture, returning null gives the engine no window, and the request ends there.
QWebEnginePage* TNewsPage::createWindow(WebWindowType) {
    if (!userGesture_())
        return nullptr;
    // Parented to the page, so it goes with the browser at the latest.
    auto* catcher = new TLeavingPage(profile(), leave_);
    // If the catcher never sees a navigation, it is freed together with its parent page.
    catcher->setParent(this);
    return catcher;
}

// Called for both the profile's settings and the page's settings, so both carry the same values.
void Restrict(QWebEngineSettings* s) {
    using S = QWebEngineSettings;
    const std::pair<S::WebAttribute, bool> attributes[] = {
        {S::JavascriptCanOpenWindows, false},
        {S::JavascriptCanAccessClipboard, false},
        {S::JavascriptCanPaste, false},
        {S::LocalStorageEnabled, false},
        {S::LocalContentCanAccessRemoteUrls, false},
        {S::LocalContentCanAccessFileUrls, false},
        {S::HyperlinkAuditingEnabled, false},
        {S::ErrorPageEnabled, false},
        {S::PluginsEnabled, false},
        {S::PdfViewerEnabled, false},
        {S::FullScreenSupportEnabled, false},
        {S::ScreenCaptureEnabled, false},
        {S::WebGLEnabled, false},
        {S::AutoLoadIconsForPage, false},
        {S::TouchIconsEnabled, false},
        {S::FocusOnNavigationEnabled, false},
        {S::AllowRunningInsecureContent, false},
        {S::AllowGeolocationOnInsecureOrigins, false},
        {S::AllowWindowActivationFromJavaScript, false},
        {S::PlaybackRequiresUserGesture, true},
        {S::WebRTCPublicInterfacesOnly, true},
        {S::DnsPrefetchEnabled, false},
        {S::NavigateOnDropEnabled, false},
    };
    for (const auto& [attribute, on] : attributes)
        s->setAttribute(attribute, on);
    // With this policy, links with unknown schemes are not handed over to the desktop.
    s->setUnknownUrlSchemePolicy(S::DisallowUnknownUrlSchemes);
}

class TWebNewsBrowser : public TNewsBrowser {
public:
    // Construction runs profile, then view, then page, because the page needs the profile and the
    // gesture callback needs gestures_. The watcher is a child of the view, so it is deleted with
    // the view; the callback checks gestures_ for null for that reason.
    explicit TWebNewsBrowser(QWidget* parent) {
        profile_ = std::make_unique<QWebEngineProfile>(); // off the record
        profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        profile_->setSpellCheckEnabled(false);
        // The profile does not own the interceptor. It stays valid because the destructor resets
        // profile_ explicitly, and schemes_, declared before profile_, is destroyed after it.
        profile_->setUrlRequestInterceptor(&schemes_);
        QObject::connect(profile_.get(), &QWebEngineProfile::downloadRequested, profile_.get(),
                         [](QWebEngineDownloadRequest* download) { download->cancel(); });
        Restrict(profile_->settings());

        view_ = new QWebEngineView(parent);
        view_->setContextMenuPolicy(Qt::NoContextMenu);
        view_->setAcceptDrops(false);
        gestures_ = new TGestureWatch(view_, view_);
        // Each callback holds its own copy of the flag, so one that runs after the destructor has
        // cleared it returns without touching this.
        const std::shared_ptr<bool> alive = alive_;
        page_ = std::make_unique<TNewsPage>(
            profile_.get(), [this, alive] { return *alive && gestures_ && gestures_->Recent(); },
            [this, alive](const QUrl& url) {
                if (*alive && OnLeave)
                    OnLeave(url);
            });
        Restrict(page_->settings());
        view_->setPage(page_.get());
        QObject::connect(page_.get(), &QWebEnginePage::loadingChanged, page_.get(),
                         [this, alive](const QWebEngineLoadingInfo& info) {
                             // Only the ends of loads of the page itself; a
                             // refused navigation ends as a failure of its own
                             // address, which leaves the page as it is.
                             if (!*alive || WithoutFragment(info.url()) != WithoutFragment(page_->Home))
                                 return;
                             // Loads that are starting or stopped are skipped, so
                             // OnDocumentComplete only hears of loads that succeeded or failed.
                             if (info.status() != QWebEngineLoadingInfo::LoadSucceededStatus &&
                                 info.status() != QWebEngineLoadingInfo::LoadFailedStatus)
                                 return;
                             if (OnDocumentComplete)
                                 OnDocumentComplete(info.status() ==
                                                    QWebEngineLoadingInfo::LoadSucceededStatus);
                         });
    }

    // The flag is cleared first, so engine callbacks fired during teardown do nothing. The order
    // that follows matters: the view goes first and lets go of the page, then the page goes, then
    // the profile the page was built on. If the view has already been deleted, view_ is null and
    // deleting it does nothing.
    ~TWebNewsBrowser() override {
        *alive_ = false;
        // The view lets go of the page, the page goes before its profile.
        delete view_.data();
        page_.reset();
        profile_.reset();
    }

    QWidget* View() override { return view_; }

    // Home is set before load, so that the load itself passes acceptNavigationRequest.
    void Navigate(const QUrl& url) override {
        page_->Home = url;
        page_->load(url);
    }

    // The script's return value is ignored. It comes back false and changes nothing for a document
    // that is not HTML or has no body yet, such as a plain-text page.
    void AdjustBody(bool borderNone, bool overflowHidden) override {
        // Run in a world of its own, where the page's scripts cannot change
        // what the names mean.
        page_->runJavaScript(QStringLiteral("(function (borderNone, overflowHidden) {"
                                            "  if (!(document instanceof HTMLDocument) || !document.body)"
                                            "    return false;"
                                            "  if (borderNone) document.body.style.borderStyle = 'none';"
                                            "  if (overflowHidden) document.body.style.overflow = 'hidden';"
                                            "  return true;"
                                            "})(%1, %2)")
                                 .arg(borderNone ? QLatin1String("true") : QLatin1String("false"),
                                      overflowHidden ? QLatin1String("true") : QLatin1String("false")),
                             QWebEngineScript::ApplicationWorld);
    }

    // The answer arrives later, from the engine; if the browser has gone by then, it is never
    // delivered.
    void HasHtmlDocument(std::function<void(bool)> answer) override {
        const std::shared_ptr<bool> alive = alive_;
        page_->runJavaScript(QStringLiteral("document instanceof HTMLDocument"),
                             QWebEngineScript::ApplicationWorld,
                             [alive, answer = std::move(answer)](const QVariant& result) {
                                 if (*alive)
                                     answer(result.toBool());
                             });
    }

    // The script is placed inside JSON.stringify(...) as an expression, so it has to be a single
    // expression. For example, "document.title" answers with the text "\"Some title\"", quotes
    // included.
    void Evaluate(const QString& script, std::function<void(const QString&)> answer) {
        const std::shared_ptr<bool> alive = alive_;
        page_->runJavaScript(QStringLiteral("JSON.stringify(%1)").arg(script),
                             QWebEngineScript::ApplicationWorld,
                             [alive, answer = std::move(answer)](const QVariant& result) {
                                 if (*alive)
                                     answer(result.toString());
                             });
    }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    TSchemeGuard schemes_;
    std::unique_ptr<QWebEngineProfile> profile_;
    std::unique_ptr<TNewsPage> page_;
    QPointer<QWebEngineView> view_;
    QPointer<TGestureWatch> gestures_;
};

} // namespace

// The parent may be null; in that case the view is a top-level window of its own.
std::unique_ptr<TNewsBrowser> MakeWebNewsBrowser(QWidget* parent) {
    return std::make_unique<TWebNewsBrowser>(parent);
}

// The browser passed in must have been made by MakeWebNewsBrowser, because the cast is not
// checked.
void EvaluateInPage(TNewsBrowser* browser, const QString& script,
                    std::function<void(const QString&)> answer) {
    static_cast<TWebNewsBrowser*>(browser)->Evaluate(script, std::move(answer));
}

} // namespace mz
