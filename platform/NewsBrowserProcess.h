// The news panel's browser in the helper process "morvek-zefra-noticias".
//
// newsBrowserProcess(path) returns a maker of browsers that each run the
// helper at `path` (see platform/newshelper/NewsHelper.cpp for its commands)
// with its view taken into a panel widget of this process. The web
// engine, its memory and its own helper processes live only as long as the
// browser: destroying the browser closes the helper's input, and the helper
// ends. The program itself never links the engine.
//
// The maker makes nothing, and the page shows its static content, when the
// helper is not there (a build without Qt WebEngine) or the desktop cannot
// hold a window of another process (only X11 can). A helper that cannot
// start or dies reports a load that failed. The helper also tells the
// desktop's reachability, which goes to reportReachability (NetworkState.h).
//
// Evaluate runs a script in the page's own world and answers with its
// result as JSON text; it is there for tests.
//
// User-interface thread only.
#pragma once

#include "platform/NewsBrowser.h"

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWindow>

class QProcess;

namespace mz {

// The helper's file name in a directory (the executable's, where the build
// and the installation put it).
QString NewsBrowserHelperPath(const QString& dir);
NewsBrowserMaker newsBrowserProcess(const QString& helperPath);

class TProcessNewsBrowser : public QObject, public TNewsBrowser {
public:
    TProcessNewsBrowser(const QString& helperPath, QWidget* parent);
    ~TProcessNewsBrowser() override;

    QWidget* View() override { return host_; }
    void Navigate(const QUrl& url) override;
    void AdjustBody(bool borderNone, bool overflowHidden) override;
    void HasHtmlDocument(std::function<void(bool)> answer) override;

    void Evaluate(const QString& script, std::function<void(const QString&)> answer);
    // The helper's process id, 0 when it does not run.
    qint64 HelperPid() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Send(const QByteArray& line);
    void Read();
    void Failed();
    void Embed(WId window);

    QPointer<QWidget> host_;
    QPointer<QWidget> container_; // holds the helper's window
    WId embedded_ = 0;
    QProcess* process_ = nullptr;
    int next_ = 0;
    QHash<int, std::function<void(bool)>> htmlAnswers_;
    QHash<int, std::function<void(const QString&)>> evalAnswers_;
    bool failed_ = false;
};

} // namespace mz
