// Whether the desktop has a notification area that shows the program's icon
// now: an XEmbed tray on the X server, or a StatusNotifierItem host on the
// session bus. Asked again whenever it matters, because a tray host may come
// and go while the program runs.
//
// User-interface thread; after QApplication exists.
#pragma once

namespace mz {

bool TrayHostPresent();

} // namespace mz
