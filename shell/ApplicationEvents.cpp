/*
 * Installs itself as an event filter on the running application, when one exists, for as long as
 * it lives, and lets OnMessage decide for each event whether its delivery stops there.
 */
#include "shell/ApplicationEvents.h"

#include <QCoreApplication>

namespace mz {

TApplicationEvents::TApplicationEvents(QObject* parent) : QObject(parent) {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

TApplicationEvents::~TApplicationEvents() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool TApplicationEvents::eventFilter(QObject* watched, QEvent* event) {
    bool handled = false;
    if (OnMessage)
        OnMessage(watched, event, handled);
    return handled;
}

} // namespace mz
