/*
 * Decides, before Qt starts, which graphical platform to run on or which message to print when
 * there is none. FromProcess gathers the display variables and any platform the user chose.
 * PlanSession weighs them in a fixed order: the user's choice, then an X server, then a Wayland
 * compositor. It calls the probes only when a branch reaches them. The probes from Real open a
 * real connection and close it at once, so nothing stays open for Qt.
 */
#include "platform/DesktopSession.h"

#include "platform/UnixSocket.h"

#include <QByteArray>
#include <QDir>

#include <unistd.h>
#include <xcb/xcb.h>

namespace mz {

namespace {

// An unset variable gives an empty string, and the planning treats empty as absent.
QString envText(const char* name) {
    return QString::fromLocal8Bit(qgetenv(name));
}

// The match is a case-insensitive prefix, so names such as "XCB" or "wayland-egl" also count.
bool startsWith(const QString& platform, const char* name) {
    return platform.startsWith(QLatin1String(name), Qt::CaseInsensitive);
}

QString prefixed(const QString& text) {
    return QStringLiteral("morvek-zefra: ") + text;
}

QString noXDisplay(const QString& display) {
    return prefixed(QStringLiteral("no se puede abrir la pantalla X \u00ab%1\u00bb (DISPLAY).").arg(display));
}

QString noWaylandDisplay(const QString& display) {
    return prefixed(QStringLiteral("no se puede abrir la pantalla Wayland \u00ab%1\u00bb (WAYLAND_DISPLAY).")
                        .arg(display));
}

QString noPlacementNotice() {
    return prefixed(QStringLiteral("esta sesi\u00f3n Wayland no deja colocar la ventana de los pasajes; "
                                   "aparecer\u00e1 donde la ponga el escritorio."));
}

// Any descriptor from 0 up is success; the socket is closed at once because only the answer is
// wanted.
bool connectsUnix(const QString& path) {
    const int fd = ConnectUnixSocket(path);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// xcb_connect can return a connection that is in an error state instead of null, so both cases are
// checked, and either kind is disconnected.
bool opensX(const QString& display) {
    const QByteArray name = display.toLocal8Bit();
    xcb_connection_t* c = xcb_connect(name.constData(), nullptr);
    const bool ok = c && xcb_connection_has_error(c) == 0;
    if (c)
        xcb_disconnect(c);
    return ok;
}

} // namespace

SessionEnvironment SessionEnvironment::FromProcess(int argc, const char* const* argv) {
    SessionEnvironment env;
    env.display = envText("DISPLAY");
    env.waylandDisplay = envText("WAYLAND_DISPLAY");
    env.runtimeDir = envText("XDG_RUNTIME_DIR");
    env.platform = envText("QT_QPA_PLATFORM");
    // Qt reads "-platform NAME" (also spelt with two dashes) before the
    // environment.
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "-platform" || arg == "--platform")
            env.platform = QString::fromLocal8Bit(argv[i + 1]);
    }
    return env;
}

SessionProbe SessionProbe::Real() {
    return {opensX, connectsUnix};
}

// With runtimeDir "/run/user/1000", "wayland-0" becomes "/run/user/1000/wayland-0", while an
// absolute value stays as it is. An empty result makes waylandOpens answer false without probing.
QString WaylandSocketPath(const SessionEnvironment& env) {
    if (env.waylandDisplay.isEmpty())
        return {};
    if (QDir::isAbsolutePath(env.waylandDisplay))
        return env.waylandDisplay;
    if (env.runtimeDir.isEmpty())
        return {};
    return env.runtimeDir + QLatin1Char('/') + env.waylandDisplay;
}

SessionPlan PlanSession(const SessionEnvironment& env, const SessionProbe& probe) {
    SessionPlan plan;
    // These are lambdas so that each display is probed only when a branch asks for it, never in
    // advance.
    const auto xOpens = [&] { return !env.display.isEmpty() && probe.canOpenX(env.display); };
    const auto waylandOpens = [&] {
        const QString path = WaylandSocketPath(env);
        return !path.isEmpty() && probe.canOpenWayland(path);
    };

    // Only the xcb and wayland prefixes are checked. Any other chosen name leaves the plan empty,
    // so Qt follows the user's own choice.
    if (!env.platform.isEmpty()) {
        // The user's choice stands; only a display it needs is checked.
        if (startsWith(env.platform, "xcb")) {
            if (env.display.isEmpty())
                plan.error = prefixed(QStringLiteral("no hay pantalla X: DISPLAY no est\u00e1 definida."));
            else if (!xOpens())
                plan.error = noXDisplay(env.display);
        } else if (startsWith(env.platform, "wayland")) {
            if (env.waylandDisplay.isEmpty())
                plan.error = prefixed(
                    QStringLiteral("no hay pantalla Wayland: WAYLAND_DISPLAY no est\u00e1 definida."));
            else if (!waylandOpens())
                plan.error = noWaylandDisplay(env.waylandDisplay);
            else
                plan.notice = noPlacementNotice();
        }
        return plan;
    }

    // With neither variable set there is nothing to probe, so this fails at once.
    if (env.display.isEmpty() && env.waylandDisplay.isEmpty()) {
        plan.error = prefixed(QStringLiteral(
            "no hay ninguna sesi\u00f3n gr\u00e1fica: ni DISPLAY ni WAYLAND_DISPLAY est\u00e1n definidas."));
        return plan;
    }
    // An X server, alone or inside a Wayland session, places windows where
    // they ask and shows their opacity: it is preferred.
    if (xOpens()) {
        plan.platform = QStringLiteral("xcb");
        return plan;
    }
    // Wayland is tried only after X could not be opened or DISPLAY was unset.
    if (!env.waylandDisplay.isEmpty() && waylandOpens()) {
        plan.platform = QStringLiteral("wayland");
        plan.notice = noPlacementNotice();
        return plan;
    }
    // The message names whatever was set: with both set it names the Wayland display first, then
    // the X one.
    if (!env.display.isEmpty() && !env.waylandDisplay.isEmpty())
        plan.error =
            prefixed(QStringLiteral("no se puede abrir la pantalla Wayland \u00ab%1\u00bb ni la pantalla X "
                                    "\u00ab%2\u00bb.")
                         .arg(env.waylandDisplay, env.display));
    else if (!env.display.isEmpty())
        plan.error = noXDisplay(env.display);
    else
        plan.error = noWaylandDisplay(env.waylandDisplay);
    return plan;
}

} // namespace mz
