#include "platform/TrayHost.h"

#include <QSystemTrayIcon>

namespace mz {

bool TrayHostPresent() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

} // namespace mz
