// The news panel with the real web engine, in the options window on an X
// desktop of its own (Xvfb, software rendering), against a server on
// 127.0.0.1 started by the test. The announcements page it serves is hostile:
// a body border, more content than fits, a link to another site, and scripts
// that try to open a window, to navigate away, to show dialogs and to read a
// local file. The panel shows the page without border or scroll bars, the
// link opens through the link opener and not in the panel, the scripts
// achieve nothing, a right click shows no menu, and once the server is gone
// the page shows its static content again.
#include "tests/XDesktop.h"
#include "tests/shell/FormFixture.h"

#include "platform/NetworkState.h"
#include "platform/NewsBrowserModule.h"
#include "shell/Addresses.h"
#include "shell/LinkLabel.h"
#include "shell/TabRecursos.h"
#include "shell/TrayMenu.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cstring>

namespace mz::test {
namespace {

constexpr int kLoadTimeoutMs = 60000;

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

    TfrmDlgOpcs& Open() {
        if (!form) {
            TFormEnvironment env{exe.dir(), ShippedDir(), store.get(),
                                 newsBrowserModule(QStringLiteral(MZ_NEWS_MODULE))};
            form = std::make_unique<TfrmDlgOpcs>(env);
        }
        form->pmuTrayIcon->opcOpciones->trigger();
        return *form;
    }
    TTabRecursos& Page() { return *form->tabRecursos; }
    QWebEngineView* View() { return qobject_cast<QWebEngineView*>(Page().WB()); }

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
        std::optional<QVariant> result;
        View()->page()->runJavaScript(script, [&](const QVariant& v) { result = v; });
        EXPECT_TRUE(Until([&] { return result.has_value(); }, 10000)) << script.toStdString();
        return result.value_or(QVariant());
    }

    bool AMenuIsOpen() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMenu*>(w) && w->isVisible())
                return true;
        return false;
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
};

TEST_F(NewsPanelOnDesktop, ShowsTheOnePageAndNothingElse) {
    TfrmDlgOpcs& f = Open();
    ASSERT_NE(View(), nullptr) << "the module made no browser: " << MZ_NEWS_MODULE;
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
    EXPECT_EQ(View()->url().toString().toStdString(), server.Url("/anuncios.html").toStdString());
    EXPECT_EQ(server.requests.join(' ').toStdString(), "/anuncios.html");
    EXPECT_TRUE(opened.isEmpty()) << opened.join(' ').toStdString();
    EXPECT_EQ(Js("document.title").toString().toStdString(), "Novedades");
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_TRUE(!w->isVisible() || w == form.get()) << w->metaObject()->className();
    Screenshot("opciones-recursos-en-linea.png");

    // A right click shows no menu.
    QWidget* surface = View()->focusProxy() ? View()->focusProxy() : View();
    QTest::mouseClick(surface, Qt::RightButton, {}, QPoint(60, 200));
    ProcessEvents(800);
    EXPECT_FALSE(AMenuIsOpen());

    // The link opens in the user's browser, not in the panel.
    const QRect link = [&] {
        const QVariantList r =
            Js("(function(){var r=document.getElementById('fuera').getBoundingClientRect();"
               "return [r.left, r.top, r.width, r.height];})()")
                .toList();
        return QRect(r.value(0).toInt(), r.value(1).toInt(), r.value(2).toInt(), r.value(3).toInt());
    }();
    ASSERT_FALSE(link.isEmpty());
    QTest::mouseClick(surface, Qt::LeftButton, {}, link.center());
    ASSERT_TRUE(Until([&] { return !opened.isEmpty(); }, 10000)) << "the link was not handed on";
    EXPECT_EQ(opened.join(' ').toStdString(), "https://otro-sitio.example.net/fuera.html");
    ProcessEvents(500);
    EXPECT_EQ(View()->url().toString().toStdString(), server.Url("/anuncios.html").toStdString());
    EXPECT_EQ(f.lblSite->HyperLink().toStdString(), QString(kWebSite).toStdString());

    // Closing the window ends the browser.
    f.btnAceptar->click();
    EXPECT_EQ(Page().WB(), nullptr);

    // The server is gone: the next opening shows the static content.
    server.Close();
    Open();
    ASSERT_NE(View(), nullptr);
    bool finished = false;
    QObject::connect(View()->page(), &QWebEnginePage::loadFinished, [&](bool) { finished = true; });
    f.pagOpciones->setCurrentWidget(f.tabRecursos);
    ASSERT_TRUE(Until([&] { return finished; }));
    ProcessEvents(200);
    EXPECT_FALSE(View()->isVisible());
    EXPECT_TRUE(Page().lblRecursos->isVisible());
    EXPECT_TRUE(f.lblSite->isVisible());
    Screenshot("opciones-recursos-sin-conexion.png");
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
