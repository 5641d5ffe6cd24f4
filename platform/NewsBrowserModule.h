// Finds the browser module and makes browsers from it.
//
// newsBrowserModule(path) returns a maker that, on its first call, loads the
// module file at `path` (a Qt plugin offering TNewsBrowserFactory) and from
// then on asks it for browsers. A missing, unreadable or foreign file, or a
// module that makes no browser, yields no browser, at every call, without a
// word to the user: the page then shows its static content. The module stays
// loaded for the rest of the run once it was loaded.
//
// NewsBrowserModulePath(dir) is the module's file name in a directory (the
// executable's, where the build and the installation put it).
//
// User-interface thread only.
#pragma once

#include "platform/NewsBrowser.h"

#include <QString>

namespace mz {

QString NewsBrowserModulePath(const QString& dir);
NewsBrowserMaker newsBrowserModule(const QString& path);

} // namespace mz
