// What the window that shows passages is, on this desktop.
//
// The passage window must appear exactly where it asks, above the other
// windows, without ever taking the keyboard focus, and stay draggable. On an
// X server a window manager may move a frameless tool window elsewhere (one
// put such a window at 32,32 whatever it asked for), so there the window
// bypasses the window manager: nothing moves it, nothing frames it, it never
// gets the focus, and raising it is a plain request to the server. While it
// is shown it is raised again now and then, so a window activated later
// does not cover it; not while one of the program's menus is open, which
// must stay above it.
//
// Call MakePassageWindow once, on the unshown top-level widget, after its
// application object exists. User-interface thread.
#pragma once

#include <Qt>

class QWidget;

namespace mz {

// Flags for a top-level passage window on the running platform.
Qt::WindowFlags PassageWindowFlags();

// Gives `window` those flags and keeps it on top while shown. The keeper is
// a child of `window`.
void MakePassageWindow(QWidget* window);

} // namespace mz
