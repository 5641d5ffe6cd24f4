// The news panel's browser on Qt WebEngine, inside the helper process.
//
// How the panel stays a window onto one page:
// - Navigation (acceptNavigationRequest of its page): the main frame loads
//   only the address given to Navigate (its fragment aside). A link the
//   user clicked elsewhere, within a moment of a click or key press in the
//   view, goes to OnLeave and is refused; every other navigation away (a
//   script, a redirect, a form) is refused without a trace. Frames inside
//   the page load only web addresses.
// - Windows (createWindow): a script never gets one; a link the user clicked
//   into a new window is caught by a hidden page that hands its address to
//   OnLeave and is deleted.
// - Dialogs: javaScriptAlert, javaScriptConfirm and javaScriptPrompt show
//   nothing and answer no; chooseFiles chooses nothing; console messages are
//   dropped.
// - Permissions: every featurePermissionRequested is denied; file-system
//   access, protocol handler and full-screen requests are rejected.
// - Downloads: the profile's downloadRequested cancels each one.
// - Files and other schemes: a request interceptor blocks every request but
//   http, https, data and blob, so the page reaches no file; unknown schemes
//   are never handed to the desktop; local content reaches neither files nor
//   remote addresses; dropping a file on the view does nothing.
// - Settings: no windows from scripts, no clipboard, no plug-ins or PDF
//   viewer, no full screen, no screen capture, no WebGL, no hyperlink
//   auditing, no DNS prefetch, no error page, no local storage, no focus
//   taken on load; media plays only after a gesture.
// - The profile is off the record: no cookies, cache or storage on disk.
// - Context menu: right-button presses and double clicks aimed at the view
//   are dropped before they reach it, and the view has no menu of its own.
//
// Evaluate runs a script in the page's own world and answers with its
// result as JSON; the helper offers it for tests.
//
// User-interface thread of the helper only.
#pragma once

#include "platform/NewsBrowser.h"

#include <memory>

namespace mz {

std::unique_ptr<TNewsBrowser> MakeWebNewsBrowser(QWidget* parent);

// The page's own world, for tests; `answer` gets the result as JSON text.
void EvaluateInPage(TNewsBrowser* browser, const QString& script, std::function<void(const QString&)> answer);

} // namespace mz
