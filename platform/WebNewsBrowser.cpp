// The news panel's browser on Qt WebEngine, built as the module
// "morvek-zefra-noticias.so" that the program loads the first time the
// options window opens (see NewsBrowser.h for the contract).
//
// How the panel stays a window onto one page:
// - Navigation (TNewsPage::acceptNavigationRequest): the main frame loads only
//   the address given to Navigate (its fragment aside). A link the user
//   clicked elsewhere, within a moment of a click or key press in the view,
//   goes to OnLeave and is refused; every other navigation away (a script, a
//   redirect, a form) is refused without a trace. Frames inside the page load
//   only web addresses.
// - Windows (createWindow): a script never gets one; a link the user clicked
//   into a new window is caught by a hidden page that hands its address to
//   OnLeave and is deleted.
// - Dialogs: javaScriptAlert, javaScriptConfirm and javaScriptPrompt show
//   nothing and answer no; chooseFiles chooses nothing; console messages are
//   dropped.
// - Permissions: every featurePermissionRequested is denied; file-system
//   access, protocol handler and full-screen requests are rejected.
// - Downloads: the profile's downloadRequested cancels each one.
// - Files and other schemes: a request interceptor blocks every request but
//   http, https, data and blob, so the page reaches no file; unknown schemes
//   are never handed to the desktop; local content gets no access to files
//   or remote addresses; dropping a file on the view does nothing.
// - Settings: no windows from scripts, no clipboard, no plug-ins or PDF
//   viewer, no full screen, no screen capture, no WebGL, no hyperlink
//   auditing, no DNS prefetch, no error page, no local storage, no focus
//   taken on load; media plays only after a gesture.
// - The profile is off the record: no cookies, cache or storage on disk.
// - The view shows no context menu of its own (the program's right-click
//   filter drops the clicks before they get there).
//
// Chromium refuses to run as root with its sandbox on; only then is the
// sandbox turned off, before the engine starts.
#include "platform/NewsBrowser.h"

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

class TSchemeGuard : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const QString scheme = info.requestUrl().scheme();
        if (!IsWebScheme(scheme) && scheme != QLatin1String("data") && scheme != QLatin1String("blob"))
            info.block(true);
    }
};

// Remembers when the user last clicked or typed in the view.
class TGestureWatch : public QObject {
public:
    TGestureWatch(QWidget* view, QObject* parent) : QObject(parent), view_(view) {
        qApp->installEventFilter(this);
    }
    ~TGestureWatch() override { qApp->removeEventFilter(this); }

    bool Recent() const { return last_.isValid() && last_.elapsed() <= kGestureMs; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        const bool gesture =
            (type == QEvent::MouseButtonRelease &&
             static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) ||
            (type == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                          static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter ||
                                          static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space));
        if (gesture && watched->isWidgetType() && view_) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget == view_ || view_->isAncestorOf(widget))
                last_.start();
        }
        return false;
    }

private:
    QPointer<QWidget> view_;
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
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        if (isMainFrame && !done_) {
            done_ = true;
            if (IsWebScheme(url.scheme()))
                leave_(url);
            deleteLater();
        }
        return false;
    }
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }

private:
    std::function<void(const QUrl&)> leave_;
    bool done_ = false;
};

QWebEnginePage* TNewsPage::createWindow(WebWindowType) {
    if (!userGesture_())
        return nullptr;
    // Parented to the page, so it goes with the browser at the latest.
    auto* catcher = new TLeavingPage(profile(), leave_);
    catcher->setParent(this);
    return catcher;
}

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
    s->setUnknownUrlSchemePolicy(S::DisallowUnknownUrlSchemes);
}

class TWebNewsBrowser : public TNewsBrowser {
public:
    explicit TWebNewsBrowser(QWidget* parent) {
        profile_ = std::make_unique<QWebEngineProfile>(); // off the record
        profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        profile_->setSpellCheckEnabled(false);
        profile_->setUrlRequestInterceptor(&schemes_);
        QObject::connect(profile_.get(), &QWebEngineProfile::downloadRequested, profile_.get(),
                         [](QWebEngineDownloadRequest* download) { download->cancel(); });
        Restrict(profile_->settings());

        view_ = new QWebEngineView(parent);
        view_->setContextMenuPolicy(Qt::NoContextMenu);
        view_->setAcceptDrops(false);
        gestures_ = new TGestureWatch(view_, view_);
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
                             if (info.status() != QWebEngineLoadingInfo::LoadSucceededStatus &&
                                 info.status() != QWebEngineLoadingInfo::LoadFailedStatus)
                                 return;
                             if (OnDocumentComplete)
                                 OnDocumentComplete(info.status() ==
                                                    QWebEngineLoadingInfo::LoadSucceededStatus);
                         });
    }

    ~TWebNewsBrowser() override {
        *alive_ = false;
        // The view lets go of the page, the page goes before its profile.
        delete view_.data();
        page_.reset();
        profile_.reset();
    }

    QWidget* View() override { return view_; }

    void Navigate(const QUrl& url) override {
        page_->Home = url;
        page_->load(url);
    }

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

    void HasHtmlDocument(std::function<void(bool)> answer) override {
        const std::shared_ptr<bool> alive = alive_;
        page_->runJavaScript(QStringLiteral("document instanceof HTMLDocument"),
                             QWebEngineScript::ApplicationWorld,
                             [alive, answer = std::move(answer)](const QVariant& result) {
                                 if (*alive)
                                     answer(result.toBool());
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

class TWebNewsBrowserFactory : public QObject, public TNewsBrowserFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MZ_NEWS_BROWSER_FACTORY_IID)
    Q_INTERFACES(mz::TNewsBrowserFactory)

public:
    std::unique_ptr<TNewsBrowser> Create(QWidget* parent) override {
        // Chromium's sandbox cannot run as root; for everyone else it stays.
        if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        return std::make_unique<TWebNewsBrowser>(parent);
    }
};

} // namespace mz

#include "WebNewsBrowser.moc"
