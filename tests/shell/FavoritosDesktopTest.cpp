// The favourites page on a real X desktop, as a user works it: with the
// favourites as the source and a one-second interval, the user opens the
// options from the tray, goes to "  Mis favoritos  ", types a title, builds
// the reference with the citation builder from the keyboard, adds the
// favourite and accepts; the favourite is in the table as typed and the next
// passages show it.
#include "tests/shell/ProgramOnX.h"

#include <QFile>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

namespace {

using namespace mz::test;

constexpr QSize kScreen(1280, 800);

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a window manager does when the user minimises a window: it marks the
// window iconic in its WM_STATE. The desktop has no window manager, so the
// test does it.
bool Iconify(const QString& display, const QString& windowId) {
    xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, 8, "WM_STATE");
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (!reply) {
        xcb_disconnect(c);
        return false;
    }
    const xcb_atom_t wmState = reply->atom;
    free(reply);
    const uint32_t iconic[2] = {3, 0}; // IconicState, no icon window
    xcb_generic_error_t* error =
        xcb_request_check(c, xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, windowId.toUInt(), wmState,
                                                         wmState, 32, 2, iconic));
    const bool ok = error == nullptr;
    free(error);
    xcb_disconnect(c);
    return ok;
}

class FavouritesOnDesktop : public ProgramOnX {
protected:
    FavouritesOnDesktop() : ProgramOnX(170, kScreen, Tray::Top, "Favoritos") {}

    QString path(const QString& rel) const { return installed_.path(rel); }

    void startProgram() {
        program_ = installed_.Start(
            Env(), {}, [](QProcess& p) { p.setProcessChannelMode(QProcess::ForwardedChannels); });
        ASSERT_EQ(program_->state(), QProcess::Running);
    }

    // The visible window of that title, or empty text.
    QString window(const QString& title) {
        const auto ids = desk_.RunX("xdotool", {"search", "--onlyvisible", "--name", title});
        return ids ? ids->split('\n', Qt::SkipEmptyParts).value(0) : QString();
    }

    // The passage on screen: the program's window at the lower right corner.
    std::optional<QRect> passage() {
        const auto ids = desk_.RunX("xdotool", {"search", "--onlyvisible", "--classname", "morvek-zefra"});
        if (!ids)
            return std::nullopt;
        for (const QString& id : ids->split('\n', Qt::SkipEmptyParts)) {
            const QRect r = desk_.Geometry(id);
            if (r.width() > 100 && r.x() + r.width() == kScreen.width() - 7)
                return r;
        }
        return std::nullopt;
    }

    std::optional<QRect> trayIcon() { return desk_.DockedIcon(); }

    void menuCommand(const QString& key) { ASSERT_TRUE(desk_.TrayMenuCommand(key)); }

    // Keys to the window, which takes the focus first: without a window
    // manager nobody else gives it.
    void keys(const QString& id, const QStringList& args) {
        ASSERT_TRUE(desk_.Xdotool({"windowfocus", "--sync", id}));
        ASSERT_TRUE(desk_.Xdotool(QStringList{"key", "--delay", "40"} + args));
    }
    void type(const QString& id, const QString& text) {
        ASSERT_TRUE(desk_.Xdotool({"windowfocus", "--sync", id}));
        ASSERT_TRUE(desk_.Xdotool({"type", "--delay", "40", text}));
    }
};

TEST_F(FavouritesOnDesktop, AFavouriteBuiltWithTheCitationBuilderIsShown) {
    startProgram();
    ASSERT_TRUE(WaitFor([&] { return trayIcon().has_value(); }, kStartTimeoutMs)) << "the icon never docked";
    // No favourite yet: the passage says that the reference does not exist.
    std::optional<QRect> none;
    ASSERT_TRUE(WaitFor([&] { return (none = passage()).has_value(); }, 4000)) << "no passage was shown";

    menuCommand(QStringLiteral("o"));
    QString options;
    ASSERT_TRUE(WaitFor([&] { return !(options = window(QStringLiteral("^Opciones\\.\\.\\.$"))).isEmpty(); },
                        kEventTimeoutMs))
        << "the options did not open";
    // The third page, its title box, then the citation builder from the
    // reference box.
    keys(options, {"ctrl+Tab", "ctrl+Tab", "Tab"});
    type(options, QStringLiteral("Mi pastor, mi paz"));
    keys(options, {"Tab", "F4"});
    QString builder;
    ASSERT_TRUE(WaitFor([&] { return !(builder = window(QStringLiteral("^Armar referencia"))).isEmpty(); },
                        kEventTimeoutMs))
        << "the citation builder did not open";
    type(builder, QStringLiteral("Salmos"));
    keys(builder, {"Tab"});
    ASSERT_TRUE(desk_.Xdotool({"key", "--delay", "30", "--repeat", "23", "Up"}));
    keys(builder, {"Tab", "Up", "Tab", "Up", "Up", "Up", "Tab", "space"});
    ASSERT_TRUE(
        WaitFor([&] { return window(QStringLiteral("^Armar referencia")).isEmpty(); }, kEventTimeoutMs))
        << "the citation builder did not close";

    // Back in the reference box: on to "Adicionar".
    keys(options, {"Tab", "space"});
    const QByteArray stored =
        "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n"
        "<table fields=\"ID,Titulo,VersoID\" types=\"autoinc,string,string\" lastid=\"1\">\r\n"
        "\t<record>\r\n\t\t<field>1</field>\r\n\t\t<field>Mi pastor, mi paz</field>\r\n"
        "\t\t<field>Sal:23:1-4</field>\r\n\t</record>\r\n</table>\r\n";
    ASSERT_TRUE(
        WaitFor([&] { return ReadAll(path("lib/morvek-zefra/Favoritos.xml")) == stored; }, kEventTimeoutMs))
        << ReadAll(path("lib/morvek-zefra/Favoritos.xml")).toStdString();

    // Minimised, the window goes to the tray without saving anything, so the
    // one-second interval stays ("Aceptar" would store the spin boxes' whole
    // minutes).
    // The focus leaves the window first, as a window manager moves it on: Qt
    // keeps a window that has the focus from becoming minimised.
    const QString panel =
        desk_.RunX("xdotool", {"search", "--name", "^panel$"}).value_or(QString()).split('\n').value(0);
    ASSERT_TRUE(desk_.Xdotool({"windowfocus", "--sync", panel}));
    ASSERT_TRUE(Iconify(desk_.Display(), options));
    ASSERT_TRUE(
        WaitFor([&] { return window(QStringLiteral("^Opciones\\.\\.\\.$")).isEmpty(); }, kEventTimeoutMs))
        << "the options did not close: "
        << desk_.RunX("xprop", {"-id", options, "WM_STATE", "_NET_WM_STATE"}).value_or("?").toStdString();

    // Four verses of Psalm 23 under their title: taller than the one line
    // that no favourite gave.
    std::optional<QRect> shown;
    ASSERT_TRUE(WaitFor(
        [&] { return (shown = passage()).has_value() && shown->height() > none->height() + 40; }, 8000))
        << "the favourite was not shown; before it " << none->height() << " high, last seen "
        << (shown ? shown->height() : -1) << " " << (shown ? shown->width() : -1);
    EXPECT_TRUE(ReadAll(path("lib/morvek-zefra/Kovrin.ini")).contains("FuenteVersos=Favoritos\r\n"));

    menuCommand(QStringLiteral("t"));
    ASSERT_TRUE(program_->waitForFinished(8000)) << "the program did not end";
    EXPECT_EQ(ReadAll(path("lib/morvek-zefra/Favoritos.xml")), stored);
}

} // namespace
