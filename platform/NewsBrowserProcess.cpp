/*
 * Runs the browser in a helper process and shows the helper's X window inside a host widget.
 * Commands go to the helper as one text line each on its standard input (Send). Events come back
 * as lines on its standard output and are dispatched by Read. Answers to html and eval requests
 * wait in maps keyed by an increasing id. Failed ends everything once. The destructor closes the
 * helper's input and kills the helper if it has not ended after five seconds.
 */
#include "platform/NewsBrowserProcess.h"

#include "platform/NetworkState.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace mz {

namespace {

// How long a closed helper may take to end before it is killed.
constexpr int kEndTimeoutMs = 5000;

} // namespace

QString NewsBrowserHelperPath(const QString& dir) {
    return QDir(dir).filePath(QStringLiteral("morvek-zefra-noticias"));
}

NewsBrowserMaker newsBrowserProcess(const QString& helperPath) {
    return [helperPath](QWidget* parent) -> std::unique_ptr<TNewsBrowser> {
        // The helper receives an X window id through --parent, so only the xcb platform is served.
        // A missing or non-executable helper gives no browser, and the page keeps its static
        // content.
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !QFileInfo(helperPath).isExecutable())
            return nullptr;
        return std::make_unique<TProcessNewsBrowser>(helperPath, parent);
    };
}

TProcessNewsBrowser::TProcessNewsBrowser(const QString& helperPath, QWidget* parent)
    : host_(new QWidget(parent)) {
    // The filter keeps the container at the host's size whenever the host is resized.
    host_->installEventFilter(this);
    // Until this helper says otherwise.
    reportReachability(TReachability::Unknown);

    process_ = new QProcess(this);
    // The engine talks a lot; its words are kept only when asked for.
    if (qEnvironmentVariableIsEmpty("MORVEK_ZEFRA_NOTICIAS_LOG"))
        process_->setStandardErrorFile(QProcess::nullDevice());
    else
        process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(process_, &QProcess::readyReadStandardOutput, this, &TProcessNewsBrowser::Read);
    // Both a start failure and an exit lead to Failed, which acts only once.
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError) { Failed(); });
    connect(process_, &QProcess::finished, this, [this] { Failed(); });
    // winId() gives the host a native window for the helper to attach to. A host of 640 by 480
    // sends "--size 640x480".
    process_->start(helperPath,
                    {QStringLiteral("--parent"), QString::number(host_->winId()), QStringLiteral("--size"),
                     QStringLiteral("%1x%2").arg(host_->width()).arg(host_->height())});
}

TProcessNewsBrowser::~TProcessNewsBrowser() {
    // Disconnecting first stops signals from the ending helper from reaching Failed or the
    // callbacks after the browser is gone.
    process_->disconnect(this);
    if (process_->state() == QProcess::NotRunning) {
        delete process_;
    } else {
        // The helper ends when its input closes; it is not waited for.
        process_->setParent(QCoreApplication::instance());
        connect(process_, &QProcess::finished, process_, &QObject::deleteLater);
        QTimer::singleShot(kEndTimeoutMs, process_, [p = process_] { p->kill(); });
        process_->closeWriteChannel();
    }
    // The host is deleted here because its parent belongs to the caller and may outlive the
    // browser.
    delete host_.data();
}

qint64 TProcessNewsBrowser::HelperPid() const {
    // A helper that is not running reports 0 rather than an old process id.
    return process_->state() == QProcess::NotRunning ? 0 : process_->processId();
}

void TProcessNewsBrowser::Send(const QByteArray& line) {
    // Written before the helper started, it waits in the process's buffer.
    if (!failed_)
        process_->write(line + '\n');
}

void TProcessNewsBrowser::Navigate(const QUrl& url) {
    Send("navigate " + url.toEncoded());
}

void TProcessNewsBrowser::AdjustBody(bool borderNone, bool overflowHidden) {
    // AdjustBody(true, false) sends "adjust 1 0".
    Send(QByteArray("adjust ") + (borderNone ? "1" : "0") + ' ' + (overflowHidden ? "1" : "0"));
}

void TProcessNewsBrowser::HasHtmlDocument(std::function<void(bool)> answer) {
    // html and eval share one counter starting at 1, so every pending answer has its own id.
    const int id = ++next_;
    htmlAnswers_.insert(id, std::move(answer));
    Send("html " + QByteArray::number(id));
}

void TProcessNewsBrowser::Evaluate(const QString& script, std::function<void(const QString&)> answer) {
    const int id = ++next_;
    evalAnswers_.insert(id, std::move(answer));
    QString oneLine = script;
    // The protocol is one line per command, so line breaks become spaces.
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    Send("eval " + QByteArray::number(id) + ' ' + oneLine.toUtf8());
}

bool TProcessNewsBrowser::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets the host handle its own resize as usual.
    if (watched == host_ && event->type() == QEvent::Resize && container_)
        container_->setGeometry(host_->rect());
    return false;
}

void TProcessNewsBrowser::Read() {
    // Only complete lines are handled; a partial line stays buffered until the rest arrives.
    while (process_->canReadLine()) {
        const QByteArray line = process_->readLine().trimmed();
        // The first word is the event and the text after the first space is its data: "html 3 1"
        // gives "html" and "3 1".
        const qsizetype blank = line.indexOf(' ');
        const QByteArray event = line.left(blank);
        const QByteArray rest = blank < 0 ? QByteArray() : line.mid(blank + 1);
        if (event == "window") {
            Embed(rest.toULongLong());
        } else if (event == "reachability") {
            const int r = rest.toInt();
            // A number outside the enumeration's range is ignored.
            if (r >= static_cast<int>(TReachability::Unknown) && r <= static_cast<int>(TReachability::Online))
                reportReachability(static_cast<TReachability>(r));
        } else if (event == "complete") {
            if (OnDocumentComplete)
                OnDocumentComplete(rest == "1");
        } else if (event == "leave") {
            if (OnLeave)
                OnLeave(QUrl::fromEncoded(rest));
        } else if (event == "html") {
            const QList<QByteArray> words = rest.split(' ');
            // take removes the answer, so each answer runs at most once. An unknown id yields an
            // empty function and is ignored. "3 1" answers request 3 with true.
            if (auto answer = htmlAnswers_.take(words.value(0).toInt()))
                answer(words.value(1) == "1");
        } else if (event == "eval") {
            // "5 hello world" gives id "5" and answer text "hello world".
            const QByteArray id = rest.left(rest.indexOf(' '));
            if (auto answer = evalAnswers_.take(id.toInt()))
                answer(QString::fromUtf8(rest.mid(id.size() + 1)));
        }
    }
}

void TProcessNewsBrowser::Embed(WId window) {
    // A 0 id or the window already embedded is ignored, so a repeated report does not rebuild the
    // container.
    if (window == 0 || window == embedded_)
        return;
    // The helper's view has a new window; the old one is gone.
    embedded_ = window;
    delete container_.data();
    // The container takes the helper's window into the panel and keeps it
    // the panel's size.
    container_ = QWidget::createWindowContainer(QWindow::fromWinId(window), host_);
    container_->setGeometry(host_->rect());
    container_->show();
}

void TProcessNewsBrowser::Failed() {
    // A helper that could not start or went away shows nothing: as a load
    // that failed.
    if (failed_)
        return;
    // Setting the flag first makes Send drop every later command.
    failed_ = true;
    // Pending answers are dropped because the helper will never send them.
    htmlAnswers_.clear();
    evalAnswers_.clear();
    if (OnDocumentComplete)
        OnDocumentComplete(false);
}

} // namespace mz
