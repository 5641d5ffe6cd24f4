#include "platform/NetworkState.h"

#include <QNetworkInformation>

#include <utility>

namespace mz {

namespace {

OnlineHandler& handlerSlot() {
    static OnlineHandler handler;
    return handler;
}

TReachability desktopReachability() {
    // Loading twice is harmless; a failed load is asked again next time,
    // since a backend may appear (a session bus started late).
    if (!QNetworkInformation::instance() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return TReachability::Unknown;
    switch (QNetworkInformation::instance()->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
        return TReachability::Disconnected;
    case QNetworkInformation::Reachability::Local:
        return TReachability::Local;
    case QNetworkInformation::Reachability::Site:
        return TReachability::Site;
    case QNetworkInformation::Reachability::Online:
        return TReachability::Online;
    case QNetworkInformation::Reachability::Unknown:
        break;
    }
    return TReachability::Unknown;
}

} // namespace

bool countsAsOnline(TReachability reachability) {
    switch (reachability) {
    case TReachability::Disconnected:
    case TReachability::Local:
    case TReachability::Site:
        return false;
    case TReachability::Unknown:
    case TReachability::Online:
        break;
    }
    return true;
}

bool isOnline() {
    if (const OnlineHandler& handler = handlerSlot())
        return handler();
    return countsAsOnline(desktopReachability());
}

OnlineHandler setOnlineHandler(OnlineHandler handler) {
    return std::exchange(handlerSlot(), std::move(handler));
}

} // namespace mz
