// Whether the desktop has a notification area that shows the program's icon
// now: an XEmbed tray on the X server, or a StatusNotifierItem host on the
// session bus. Asked again whenever it matters, because a tray host may come
// and go while the program runs.
//
// User-interface thread; after QApplication exists.
#pragma once

namespace mz {

bool TrayHostPresent();

// Whether the tray host is a StatusNotifierItem host on the session bus
// (KDE Plasma, GNOME with AppIndicator, XFCE and others): a watcher is
// registered and says a host is. Such a host draws the item's exported menu
// itself, so the icon's menu must be exported; an XEmbed tray leaves the
// menu to the program.
bool StatusNotifierHostPresent();

} // namespace mz
