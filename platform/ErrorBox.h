// The application's standard error box.
//
// A failure that ends an event handler or a timer tick is shown here and the
// program goes on. The box is modal, titled with the application's display
// name, and shows the failure's message as it stands. A failure's what() is
// Windows-1252 text, as every error text of the program (platform/ErrorText.h);
// errorText decodes it so, and is the one way a failure becomes a message.
// Every message the real box shows is also written, as one line, to the
// standard error output for the session's log.
//
// The box sits behind a replaceable handler so that tests can record what
// would be shown without blocking on a modal window.
//
// User-interface thread only.
#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace mz {

void showErrorBox(const QString& message);

// A failure's what(), decoded as Windows-1252.
QString errorText(const std::exception& failure);

using ErrorBoxHandler = std::function<void(const QString&)>;

// Replaces the box (an empty handler restores it) and returns the handler
// that was in place.
ErrorBoxHandler setErrorBoxHandler(ErrorBoxHandler handler);

} // namespace mz
