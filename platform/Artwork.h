// The program's pictures at the screen's density.
//
// Every picture of the artwork is compiled in at its design size and at
// twice that size ("name@2x.png", rendered from the same drawing). On a
// screen with a device pixel ratio above 1 the larger one is taken, marked
// with a ratio of 2, so it keeps its design size in logical pixels and is
// drawn at full resolution; elsewhere the design size is.
//
// User-interface thread; after QGuiApplication exists.
#pragma once

#include <QPixmap>
#include <QString>

namespace mz {

// `path` names the design-size file (":/artwork/name.png").
QPixmap ArtworkPixmap(const QString& path);

} // namespace mz
