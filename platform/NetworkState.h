// Whether the machine is connected to the Internet, as the desktop reports it.
//
// The desktop's answer is Qt's network information (on most desktops
// NetworkManager), which the news panel's helper process reads and reports
// here (reportReachability), so that the program itself does not load Qt's
// network library and its dependencies. isOnline answers from the last
// report: only "disconnected", "local network only" and "site only" count as
// offline; "online", "unknown" and no report at all count as online, so the
// program still tries the page where it cannot tell.
//
// The question sits behind a replaceable handler so that tests decide the
// answer. User-interface thread only.
#pragma once

#include <functional>

namespace mz {

// The desktop's reachability, in the order of Qt's network information.
enum class TReachability { Unknown, Disconnected, Local, Site, Online };

// The rule above.
bool countsAsOnline(TReachability reachability);

// The desktop's latest answer; Unknown forgets the previous one.
void reportReachability(TReachability reachability);

bool isOnline();

using OnlineHandler = std::function<bool()>;

// Replaces the desktop's answer (an empty handler restores it) and returns
// the handler that was in place.
OnlineHandler setOnlineHandler(OnlineHandler handler);

} // namespace mz
