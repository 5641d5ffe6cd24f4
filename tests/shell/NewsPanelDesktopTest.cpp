// The news panel with the real web engine (the helper process the program
// runs while the options window is open), in the options window on an X
// desktop of its own (Xvfb, software rendering), against a server on
// 127.0.0.1 started by the test. The announcements page it serves is hostile:
// a body border, more content than fits, a link to another site, and scripts
// that try to open a window, to navigate away, to show dialogs and to read a
// local file. The panel shows the page without border or scroll bars, the
// link opens through the link opener and not in the panel, the scripts
// achieve nothing, a right click shows no menu, and once the server is gone
// the page shows its static content again; so does a helper that dies. The
// helper ends when the window closes.
#include "tests/XDesktop.h"
#include "tests/shell/FormFixture.h"

#include "platform/Addresses.h"
#include "platform/NetworkState.h"
#include "platform/NewsBrowserProcess.h"
#include "shell/LinkLabel.h"
#include "shell/TabRecursos.h"
#include "shell/TrayMenu.h"

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstring>
#include <signal.h>

namespace mz::test {
namespace {

constexpr int kLoadTimeoutMs = 60000;

// The test's own desktop, made by main before the application.
XDesktop* gDesk = nullptr;

// The process still runs (not ended, nor a zombie waiting to be reaped).
bool Running(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    return !line.mid(line.lastIndexOf(')') + 2).startsWith('Z');
}

// Serves fixed pages over HTTP/1.0 and records every path asked for.
class TinyHttpServer : public QObject {
public:
    TinyHttpServer() {
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Answer(socket); });
        });
    }
    bool Listen() { return server_.listen(QHostAddress::LocalHost, 0); }
    QString Url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    void Close() { server_.close(); }

    QMap<QByteArray, QByteArray> pages;
    QStringList requests;

private:
    void Answer(QTcpSocket* socket) {
        QByteArray& in = buffers_[socket];
        in += socket->readAll();
        if (!in.contains("\r\n\r\n"))
            return;
        const QByteArray path = in.split(' ').value(1);
        requests << QString::fromLatin1(path);
        const auto page = pages.constFind(path);
        const QByteArray body = page == pages.cend() ? QByteArray("no") : *page;
        socket->write((page == pages.cend() ? "HTTP/1.0 404 Not Found\r\n" : "HTTP/1.0 200 OK\r\n") +
                      QByteArray("Content-Type: text/html; charset=utf-8\r\nContent-Length: ") +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
        buffers_.remove(socket);
    }

    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};

QByteArray HostilePage() {
    QByteArray news;
    for (int i = 1; i <= 40; ++i)
        news += "<p>Novedad " + QByteArray::number(i) + ": una nueva lista de promesas para el mes.</p>";
    return R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Novedades</title>
<style>
  body { border: 6px solid #b0432d; margin: 0; padding: 8px; font-family: sans-serif; font-size: 12px;
         background: #fbf3df; color: #142a4c; }
  h1 { font-size: 16px; margin: 0 0 6px; }
  #fuera { display: block; width: 220px; height: 28px; line-height: 28px; background: #2c5586; color: white;
           text-align: center; text-decoration: none; border-radius: 4px; }
</style></head>
<body>
<h1>Novedades de Morvek Zefra</h1>
<a id="fuera" href="https://otro-sitio.example.net/fuera.html">Visite otro sitio</a>
)" + news + R"(
<script>
  window.open('/ventana.html');
  try { alert('alerta'); confirm('confirme'); prompt('escriba'); } catch (e) {}
  var x = new XMLHttpRequest();
  x.onload = function () { document.title = 'leido: ' + x.responseText; };
  try { x.open('GET', 'file:///etc/hostname'); x.send(); } catch (e) {}
  setTimeout(function () { location.href = '/script.html'; }, 100);
  setTimeout(function () { window.location.replace('https://otro-sitio.example.net/script.html'); }, 200);
</script>
</body></html>)";
}

class NewsPanelOnDesktop : public FormTest {
protected:
    void SetUp() override {
        if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb"))
            GTEST_SKIP() << "no X desktop: " << qPrintable(qEnvironmentVariable("MZ_NEWS_DESKTOP_MISSING"));
        FormTest::SetUp();
        previousOnline = setOnlineHandler([] { return true; });
        server.pages["/anuncios.html"] = HostilePage();
        ASSERT_TRUE(server.Listen());
        qputenv("MORVEK_ZEFRA_ANUNCIOS", server.Url("/anuncios.html").toUtf8());
    }
    void TearDown() override {
        if (IsSkipped())
            return;
        FormTest::TearDown();
        setOnlineHandler(previousOnline);
        qunsetenv("MORVEK_ZEFRA_ANUNCIOS");
    }

    TfrmDlgOpcs& Open(const QString& helper = QStringLiteral(MZ_NEWS_HELPER)) {
        if (!form) {
            TFormEnvironment env{exe.dir(), ShippedDir(), store.get(), {}, newsBrowserProcess(helper)};
            form = std::make_unique<TfrmDlgOpcs>(env);
        }
        form->pmuTrayIcon->opcOpciones->trigger();
        return *form;
    }
    TTabRecursos& Page() { return *form->tabRecursos; }
    QWidget* View() { return Page().WB(); }
    TProcessNewsBrowser* Browser() { return dynamic_cast<TProcessNewsBrowser*>(Page().Browser()); }

    template <class Pred> static bool Until(Pred done, int timeoutMs = kLoadTimeoutMs) {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    // Runs a script in the page's own world and waits for its result.
    QVariant Js(const QString& script) {
        std::optional<QString> json;
        Browser()->Evaluate(script, [&](const QString& v) { json = v; });
        EXPECT_TRUE(Until([&] { return json.has_value(); }, 10000)) << script.toStdString();
        return QJsonDocument::fromJson(("[" + json.value_or(QString()) + "]").toUtf8())
            .array()
            .at(0)
            .toVariant();
    }

    // The helper's windows on screen.
    int HelperWindows() {
        const auto ids =
            gDesk->RunX("xdotool", {"search", "--onlyvisible", "--pid", QString::number(helperPid)});
        return ids ? static_cast<int>(ids->split('\n', Qt::SkipEmptyParts).size()) : 0;
    }

    // A click with the real mouse, at a point of the panel.
    void Click(QPoint at, int button) {
        const QPoint p = View()->mapToGlobal(at);
        ASSERT_TRUE(gDesk->Xdotool(
            {"mousemove", QString::number(p.x()), QString::number(p.y()), "click", QString::number(button)}));
    }

    void Screenshot(const char* name) {
        const QString dir = qEnvironmentVariable("MZ_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        ProcessEvents(500);
        const QRect r = form->frameGeometry();
        QGuiApplication::primaryScreen()
            ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
            .save(dir + QLatin1Char('/') + QLatin1String(name));
    }

    TinyHttpServer server;
    OnlineHandler previousOnline;
    qint64 helperPid = 0;
};

TEST_F(NewsPanelOnDesktop, ShowsTheOnePageAndNothingElse) {
    TfrmDlgOpcs& f = Open();
    ASSERT_NE(Browser(), nullptr) << "no browser from " << MZ_NEWS_HELPER;
    helperPid = Browser()->HelperPid();
    f.pagOpciones->setCurrentWidget(f.tabRecursos);
    ASSERT_TRUE(Until([&] { return View()->isVisible(); })) << "the page never loaded";
    EXPECT_EQ(View()->geometry(), Page().rect()) << "covers the page";

    // No border, no scroll bars, though the content is longer than the panel.
    ASSERT_TRUE(Until(
        [&] { return Js("getComputedStyle(document.body).borderTopStyle").toString() == "none"; }, 10000));
    EXPECT_TRUE(
        Until([&] { return Js("getComputedStyle(document.body).overflow").toString() == "hidden"; }, 10000));
    EXPECT_GT(Js("document.body.scrollHeight").toInt(), View()->height());
    EXPECT_EQ(Js("window.innerWidth - document.documentElement.clientWidth").toInt(), 0)
        << "a vertical scroll bar";
    EXPECT_EQ(Js("window.innerHeight - document.documentElement.clientHeight").toInt(), 0)
        << "a horizontal scroll bar";

    // The scripts' attempts came to nothing: the panel still shows the page,
    // no other address was asked for, nothing was opened, no window or dialog
    // appeared, no file was read.
    ProcessEvents(1500);
    EXPECT_EQ(Js("location.href").toString().toStdString(), server.Url("/anuncios.html").toStdString());
    EXPECT_EQ(server.requests.join(' ').toStdString(), "/anuncios.html");
    EXPECT_TRUE(opened.isEmpty()) << opened.join(' ').toStdString();
    EXPECT_EQ(Js("document.title").toString().toStdString(), "Novedades");
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_TRUE(!w->isVisible() || w == form.get()) << w->metaObject()->className();
    const int windows = HelperWindows();
    EXPECT_GE(windows, 1) << "the panel's view";
    Screenshot("opciones-recursos-en-linea.png");

    // A right click shows no menu.
    Click(QPoint(60, 200), 3);
    ProcessEvents(1000);
    EXPECT_EQ(HelperWindows(), windows) << "a window opened on a right click";

    // The link opens in the user's browser, not in the panel.
    const QRect link = [&] {
        const QVariantList r =
            Js("(function(){var r=document.getElementById('fuera').getBoundingClientRect();"
               "return [r.left, r.top, r.width, r.height];})()")
                .toList();
        return QRect(r.value(0).toInt(), r.value(1).toInt(), r.value(2).toInt(), r.value(3).toInt());
    }();
    ASSERT_FALSE(link.isEmpty());
    Click(link.center(), 1);
    ASSERT_TRUE(Until([&] { return !opened.isEmpty(); }, 10000)) << "the link was not handed on";
    EXPECT_EQ(opened.join(' ').toStdString(), "https://otro-sitio.example.net/fuera.html");
    ProcessEvents(500);
    EXPECT_EQ(Js("location.href").toString().toStdString(), server.Url("/anuncios.html").toStdString());
    EXPECT_EQ(f.lblSite->HyperLink().toStdString(), QString(kWebSite).toStdString());

    // Closing the window ends the browser and its helper.
    f.btnAceptar->click();
    EXPECT_EQ(Page().WB(), nullptr);
    EXPECT_TRUE(Until([&] { return !Running(helperPid); }, 10000)) << "the helper still runs";

    // The server is gone: the next opening shows the static content.
    server.Close();
    Open();
    ASSERT_NE(Browser(), nullptr);
    bool finished = false;
    const auto previous = Browser()->OnDocumentComplete;
    Browser()->OnDocumentComplete = [&](bool ok) {
        previous(ok);
        finished = true;
    };
    f.pagOpciones->setCurrentWidget(f.tabRecursos);
    ASSERT_TRUE(Until([&] { return finished; }));
    ProcessEvents(200);
    EXPECT_FALSE(View()->isVisible());
    EXPECT_TRUE(Page().lblRecursos->isVisible());
    EXPECT_TRUE(f.lblSite->isVisible());
    Screenshot("opciones-recursos-sin-conexion.png");
    f.btnAceptar->click();
}

TEST_F(NewsPanelOnDesktop, AHelperThatDiesLeavesTheStaticContent) {
    TfrmDlgOpcs& f = Open(QStringLiteral("/bin/false"));
    ASSERT_NE(Browser(), nullptr);
    f.pagOpciones->setCurrentWidget(f.tabRecursos);
    EXPECT_TRUE(Until([&] { return Browser()->HelperPid() == 0; }, 10000));
    ProcessEvents(200);
    EXPECT_FALSE(View()->isVisible());
    EXPECT_TRUE(Page().lblRecursos->isVisible());
    EXPECT_TRUE(errors.isEmpty()) << "nothing is reported";
    f.btnAceptar->click();
}

} // namespace
} // namespace mz::test

// The whole program runs on its own Xvfb, started before the application
// object, with the web engine drawing in software. Listing the tests needs
// no desktop.
int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
    std::unique_ptr<mz::test::XDesktop> desk;
    if (!listing) {
        if (const auto tool = mz::test::XDesktop::Missing()) {
            qputenv("MZ_NEWS_DESKTOP_MISSING", QByteArray(*tool) + " is not installed");
        } else {
            desk = std::make_unique<mz::test::XDesktop>();
            mz::test::gDesk = desk.get();
            if (desk->StartXvfb(230, QSize(1024, 768))) {
                const QProcessEnvironment env = desk->Env();
                for (const char* var :
                     {"DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS"})
                    qputenv(var, env.value(QLatin1String(var)).toLocal8Bit());
                qunsetenv("WAYLAND_DISPLAY");
                qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
                qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
            } else {
                qputenv("MZ_NEWS_DESKTOP_MISSING", "no free display for Xvfb");
            }
        }
    }
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    int result = 0;
    {
        // Gone before its display.
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    desk.reset();
    return result;
}
