#include "platform/WindowOpacity.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

namespace mz {

bool DesktopShowsOpacity() {
    // A Wayland client cannot change a window's opacity; Qt's Wayland
    // platform says so on stderr at every attempt.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void setWindowOpacityNow(QWidget* window, qreal opacity) {
    if (!window || window->windowOpacity() == opacity || !DesktopShowsOpacity())
        return;
    window->setWindowOpacity(opacity);
    if (QAbstractEventDispatcher* dispatcher = QCoreApplication::eventDispatcher())
        dispatcher->wakeUp();
}

} // namespace mz
