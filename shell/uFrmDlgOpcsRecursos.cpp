// The resources page of TfrmDlgOpcs: its news panel and the right-click
// filter that keeps the panel's context menu away.
#include "shell/uFrmDlgOpcs.h"

#include "platform/Addresses.h"
#include "platform/NetworkState.h"
#include "shell/ApplicationEvents.h"
#include "shell/LinkLabel.h"
#include "shell/TabRecursos.h"

#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace mz {

namespace {

// The help page's section on importing another Bible edition.
QString ImportHelpLink(const std::string& exeDir) {
    QUrl url = QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(exeDir)) +
                                   TfrmDlgOpcs::HelpFileName());
    url.setFragment(QStringLiteral("otra-biblia"));
    return url.toString();
}

} // namespace

void TfrmDlgOpcs::CreateRecursosPage() {
    // Always the last page, whatever pages come before it.
    tabRecursos = new TTabRecursos(ImportHelpLink(env_.ExeDir), pagOpciones);
    pagOpciones->addTab(tabRecursos, QLatin1String(TTabRecursos::kCaption));
    // All four captions show: no scroll arrows (which would also move the
    // tabs under the keyboard), and the window keeps the design size unless
    // the desktop's fonts need more room for them.
    pagOpciones->setUsesScrollButtons(false);
    const int tabRow = pagOpciones->tabBar()->sizeHint().width() + 2 * kBorderWidth + 4;
    setFixedSize(std::max(width(), tabRow), height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    tabRecursos->PlaceSiteLink(lblSite);
    connect(pagOpciones, &QTabWidget::currentChanged, this,
            [this](int index) { Guarded([this, index] { pagOpcionesChange(index); }); });

    ApplicationEvents = new TApplicationEvents(this);
    ApplicationEvents->setObjectName(QStringLiteral("ApplicationEvents"));
    ApplicationEvents->OnMessage = [this](QObject* target, QEvent* event, bool& handled) {
        ApplicationEventsMessage(target, event, handled);
    };
}

QUrl TfrmDlgOpcs::AnnouncementsPage() {
    const QString own = qEnvironmentVariable("MORVEK_ZEFRA_ANUNCIOS").trimmed();
    return QUrl(own.isEmpty() ? QString(kAnnouncementsPage) : own);
}

bool TfrmDlgOpcs::IsOnline() {
    return isOnline();
}

void TfrmDlgOpcs::HasHtmlDocument(TNewsBrowser* browser, const std::function<void(bool)>& answer) {
    if (!browser) {
        answer(false);
        return;
    }
    browser->HasHtmlDocument(answer);
}

void TfrmDlgOpcs::NavigateNews() {
    if (!tabRecursos->Browser() && env_.NewsBrowser) {
        std::unique_ptr<TNewsBrowser> browser = env_.NewsBrowser(tabRecursos);
        if (browser) {
            browser->OnDocumentComplete = [this](bool ok) {
                Guarded([this, ok] { WBDocumentComplete(ok); });
            };
            browser->OnLeave = [this](const QUrl& url) {
                Guarded([this, url] { OpenLink(url.toString()); });
            };
            news_.BrowserMade();
            tabRecursos->SetBrowser(std::move(browser));
        }
    }
    if (TNewsBrowser* browser = tabRecursos->Browser())
        browser->Navigate(AnnouncementsPage());
}

void TfrmDlgOpcs::pagOpcionesChange(int index) {
    const bool recursos = pagOpciones->widget(index) == tabRecursos;
    // Only the resources page asks whether the machine is online.
    if (const auto align = news_.PageChanged(recursos, recursos && IsOnline()))
        tabRecursos->SetAlign(*align);
}

void TfrmDlgOpcs::WBDocumentComplete(bool ok) {
    const TBodySteps steps = news_.DocumentComplete(ok, pagOpciones->currentWidget() == tabRecursos);
    tabRecursos->SetLoaded(news_.Loaded());
    TNewsBrowser* browser = tabRecursos->Browser();
    if (!browser || !ok)
        return;
    if (steps.BorderNone)
        browser->AdjustBody(true, false);
    if (steps.OverflowHidden) {
        // The browser answers only while it lives.
        HasHtmlDocument(browser, [browser](bool html) {
            if (html)
                browser->AdjustBody(false, true);
        });
    }
}

void TfrmDlgOpcs::ApplicationEventsMessage(QObject* target, QEvent* event, bool& handled) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
        return;
    const QWidget* wb = tabRecursos ? tabRecursos->WB() : nullptr;
    const QWidget* widget = target && target->isWidgetType() ? static_cast<QWidget*>(target) : nullptr;
    if (wb && widget && (widget == wb || wb->isAncestorOf(widget)))
        handled = true;
}

} // namespace mz
