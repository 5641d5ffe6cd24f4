// Colours and fonts as the program's designs name them, made into what this
// desktop draws with.
//
// Designs give colours as 32-bit values written 0xBBGGRR (blue in the high
// byte) and fonts by the face names of another desktop ("MS Sans Serif",
// "Tahoma"). A design face becomes, in this order: a face with the same
// metrics where the system has one (Debian's fonts-wine carries a Tahoma and
// an MS Sans Serif of that kind, which the program adds to its own fonts on
// first use), so text fits the room the design gave it; else this desktop's
// own font of the same kind (sans-serif, serif or monospace) at the same
// point size. A face made only of bitmaps counts only on a screen of the
// design's density (96 dots per inch, device pixel ratio 1): elsewhere it
// cannot be drawn at the size asked.
//
// Plain functions; the font look-ups need a QGuiApplication and run on the
// user-interface thread.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <cstdint>
#include <functional>

namespace mz {

// Where fonts-wine installs its faces.
inline constexpr const char* kCompatibleFontDirectory = "/usr/share/wine/fonts";

// The colour a 0xBBGGRR value stands for; the high byte is ignored.
QColor colorFromBgr(std::uint32_t bgr);

// Adds the metric-compatible faces found in `directory` to the program's
// fonts; answers how many files were added.
int AddCompatibleFaces(const QString& directory);

// The family for a design's face name, given which families exist: a
// metric-compatible face, else the desktop's alias ("Sans Serif", ...);
// unknown names stand.
QString desktopFamilyAmong(const QString& designFamily, const std::function<bool(const QString&)>& available);

// The same over the system's fonts.
QString desktopFamily(const QString& designFamily);

QFont desktopFont(const QString& designFamily, int pointSize);

} // namespace mz
