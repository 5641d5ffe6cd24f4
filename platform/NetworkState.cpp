/*
 * Keeps the last reported reachability and an optional override handler in function-local statics.
 * isOnline asks the handler first; when there is none it applies countsAsOnline to the last
 * report.
 */
#include "platform/NetworkState.h"

#include <utility>

namespace mz {

namespace {

OnlineHandler& handlerSlot() {
    static OnlineHandler handler;
    return handler;
}

TReachability& reported() {
    static TReachability reachability = TReachability::Unknown;
    return reachability;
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
    // A value outside the listed enumerators also reaches this line and counts as online.
    return true;
}

void reportReachability(TReachability reachability) {
    reported() = reachability;
}

bool isOnline() {
    if (const OnlineHandler& handler = handlerSlot())
        return handler();
    return countsAsOnline(reported());
}

OnlineHandler setOnlineHandler(OnlineHandler handler) {
    return std::exchange(handlerSlot(), std::move(handler));
}

} // namespace mz
