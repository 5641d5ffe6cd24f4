// A connection to a local (Unix-domain) stream socket at a path, made with
// the system's own calls, so that it works before any Qt object exists.
//
// Plain function; any thread.
#pragma once

#include <QString>

namespace mz {

// A connected socket, which the caller closes, or -1 when nothing listens at
// `path` (or the path is too long for a socket address).
int ConnectUnixSocket(const QString& path);

} // namespace mz
