// Whether the machine is connected to the Internet, as the desktop reports it.
//
// isOnline asks Qt's network information (on most desktops NetworkManager)
// for the machine's reachability. Only "disconnected", "local network only"
// and "site only" count as offline; "online", "unknown" and a machine whose
// state cannot be read at all (no backend) count as online, so the program
// still tries the page where it cannot tell. The backend is loaded on the
// first question, never at start.
//
// The question sits behind a replaceable handler so that tests decide the
// answer. User-interface thread only.
#pragma once

#include <functional>

namespace mz {

// The desktop's reachability, in the order Qt's network information uses.
enum class TReachability { Unknown, Disconnected, Local, Site, Online };

// The rule above.
bool countsAsOnline(TReachability reachability);

bool isOnline();

using OnlineHandler = std::function<bool()>;

// Replaces the desktop's answer (an empty handler restores it) and returns
// the handler that was in place.
OnlineHandler setOnlineHandler(OnlineHandler handler);

} // namespace mz
