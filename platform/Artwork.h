// The program's pictures at the screen's density.
//
// Every picture is drawn as SVG (compiled in as ":/artwork/svg/name.svg") and
// rendered at its design size as ":/artwork/name.png", checked by eye at that
// size. On a screen with a device pixel ratio of 1 the PNG is taken as it is.
// Above 1 the drawing is rendered again at the design size times the ratio
// and marked with that ratio, so the picture keeps its design size in
// logical pixels and is drawn at full resolution at any scale (1.25, 2, 3).
// A picture without a drawing falls back to its "name@2x.png", marked 2, and
// then to the design size.
//
// The program icon's sizes share one drawing ("morvek-zefra.svg"); menu
// image 0 is that icon.
//
// User-interface thread; after QGuiApplication exists.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace mz {

// `path` names the design-size file (":/artwork/name.png"). A missing file
// gives a null pixmap.
QPixmap ArtworkPixmap(const QString& path);

// The same picture as an icon: the design size, and beside it the dense
// rendering when the screen has one.
QIcon ArtworkIcon(const QString& path);

} // namespace mz
