/*
 * Asks Qt whether an XEmbed tray is available, and asks the session bus's StatusNotifierWatcher
 * whether a host has registered.
 */
#include "platform/TrayHost.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QSystemTrayIcon>

namespace mz {

bool TrayHostPresent() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool StatusNotifierHostPresent() {
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Each step is checked in turn, so a missing bus or watcher answers false without a call to an
    // absent service.
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(watcher))
        return false;
    QDBusInterface iface(watcher, QStringLiteral("/StatusNotifierWatcher"), watcher, bus);
    // A property that cannot be read comes back invalid, and toBool then gives false.
    return iface.isValid() && iface.property("IsStatusNotifierHostRegistered").toBool();
}

} // namespace mz
