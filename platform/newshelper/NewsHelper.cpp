// morvek-zefra-noticias: the news panel's browser in a process of its own.
//
// The program starts it when the options window opens and ends it when the
// window closes, so that the web engine and its own helper processes cost
// nothing while the window is closed. Its view is a window of its own, out
// of sight and out of the window manager's hands, which the program takes
// into its panel:
//
//   morvek-zefra-noticias --size WIDTHxHEIGHT
//
// It reads commands from its standard input, one a line:
//   navigate URL         load URL as the one page
//   adjust B O           AdjustBody(B, O) with 0 or 1 each
//   html N               ask HasHtmlDocument; answered "html N 0|1"
//   eval N SCRIPT        run SCRIPT in the page's own world (tests);
//                        answered "eval N JSON"
// and writes events to its standard output, one a line:
//   window ID            the view's window, first, and again whenever the
//                        view's window is made anew
//   reachability N       the desktop's reachability as Qt's network
//                        information tells it (0 unknown, 1 disconnected,
//                        2 local, 3 site, 4 online), at start and on change
//   complete 0|1         a load of the page ended (1: it loaded)
//   leave URL            the user followed a link away from the page
// It ends when its standard input closes, and with the program.
//
// Chromium refuses to run as root with its sandbox on; only then is the
// sandbox turned off, before the engine starts.
#include "platform/newshelper/WebNewsBrowser.h"

#include <QApplication>
#include <QEvent>
#include <QNetworkInformation>
#include <QSocketNotifier>
#include <QStringList>
#include <QWidget>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

void Say(const QByteArray& line) {
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class TWindowWatch : public QObject {
public:
    explicit TWindowWatch(QWidget* view) : view_(view) { view->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == view_ && event->type() == QEvent::WinIdChange && view_->internalWinId() != 0)
            Say("window " + QByteArray::number(view_->internalWinId()));
        return false;
    }

private:
    QWidget* view_;
};

} // namespace

int main(int argc, char** argv) {
    // Gone with the program, however it ends.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() == 1)
        return 1;
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("morvek-zefra-noticias"));

    const QStringList args = QApplication::arguments();
    const QStringList size = args.value(args.indexOf(QStringLiteral("--size")) + 1).split(QLatin1Char('x'));
    if (size.size() != 2)
        return 2;

    // Before the engine, so that the program knows early.
    const auto reachability = [] {
        const QNetworkInformation* info = QNetworkInformation::instance();
        const int r = info ? static_cast<int>(info->reachability()) : 0;
        Say("reachability " + QByteArray::number(r));
    };
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        QObject::connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, &app,
                         reachability);
    reachability();

    std::unique_ptr<mz::TNewsBrowser> browser = mz::MakeWebNewsBrowser(nullptr);
    browser->OnDocumentComplete = [](bool ok) { Say(ok ? "complete 1" : "complete 0"); };
    browser->OnLeave = [](const QUrl& url) { Say("leave " + url.toEncoded()); };
    QWidget* view = browser->View();
    view->setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    view->setGeometry(-30000, -30000, size[0].toInt(), size[1].toInt());
    // The engine makes the view's window anew when it sets up its drawing,
    // so every new window is announced.
    TWindowWatch watch(view);
    view->show();
    Say("window " + QByteArray::number(view->winId()));

    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[4096];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input.setEnabled(false);
            QApplication::quit();
            return;
        }
        pending.append(buffer, n);
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            const qsizetype blank = line.indexOf(' ');
            const QByteArray command = line.left(blank);
            const QByteArray rest = blank < 0 ? QByteArray() : line.mid(blank + 1);
            const QList<QByteArray> words = rest.split(' ');
            if (command == "navigate") {
                browser->Navigate(QUrl::fromEncoded(rest));
            } else if (command == "adjust" && words.size() == 2) {
                browser->AdjustBody(words[0] == "1", words[1] == "1");
            } else if (command == "html") {
                browser->HasHtmlDocument(
                    [id = rest](bool html) { Say("html " + id + (html ? " 1" : " 0")); });
            } else if (command == "eval" && words.size() >= 2) {
                const QByteArray id = words[0];
                mz::EvaluateInPage(browser.get(), QString::fromUtf8(rest.mid(id.size() + 1)),
                                   [id](const QString& json) { Say("eval " + id + ' ' + json.toUtf8()); });
            }
        }
    });

    const int result = QApplication::exec();
    // The page and its profile go before the application.
    browser.reset();
    return result;
}
