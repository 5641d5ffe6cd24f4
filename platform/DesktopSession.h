// The graphical session the program starts in, looked at before Qt connects
// to it.
//
// Qt aborts when it cannot open its display, and in a Wayland session it
// picks its Wayland platform, where a client can neither place its own
// windows nor change their opacity. PlanSession decides, from the
// environment alone and before the application object exists:
//   - whether there is a session at all: when neither display can be opened
//     the plan carries a one-line Spanish message naming the missing display,
//     and the program prints it and ends with status 1;
//   - which platform to run on: in a Wayland session that also offers an X
//     server (Xwayland) and where the user has not chosen a platform, the X
//     one, so the passages appear where the settings put them;
//   - whether to say, once, that the passage window cannot be placed (a
//     Wayland session without an X server, or Wayland chosen by the user).
// A platform the user chose by name that needs no display (offscreen, vnc
// and the like) is left alone and never probed.
//
// The probes that open a display are a seam (SessionProbe) so the decisions
// are tested without any display. Plain functions; any thread, but the plan
// is meant for the start of main().
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace mz {

struct SessionEnvironment {
    QString display;        // DISPLAY
    QString waylandDisplay; // WAYLAND_DISPLAY, a socket name or an absolute path
    QString runtimeDir;     // XDG_RUNTIME_DIR, where Wayland sockets live
    // The platform the user chose: the "-platform" argument, else
    // QT_QPA_PLATFORM; empty when none.
    QString platform;

    // The running process's environment and arguments.
    static SessionEnvironment FromProcess(int argc, const char* const* argv);
};

struct SessionProbe {
    // True when the X display of that name can be opened.
    std::function<bool(const QString& display)> canOpenX;
    // True when the Wayland compositor's socket at that path accepts a client.
    std::function<bool(const QString& socketPath)> canOpenWayland;

    // Probes that really connect.
    static SessionProbe Real();
};

struct SessionPlan {
    // Set when there is no session to run in: the message to print.
    std::optional<QString> error;
    // The platform to ask Qt for; empty leaves Qt's own choice.
    QString platform;
    // The passage window cannot be placed on this platform: say so once.
    std::optional<QString> notice;
};

SessionPlan PlanSession(const SessionEnvironment& env, const SessionProbe& probe);

// The Wayland socket's path for a WAYLAND_DISPLAY value.
QString WaylandSocketPath(const SessionEnvironment& env);

} // namespace mz
