#include "platform/DesktopStyle.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include <array>
#include <mutex>

namespace mz {

namespace {

struct FaceMapping {
    const char* design;
    // Faces drawn with the design face's metrics, best first: where the
    // system has one, text fits the room the design gave it.
    std::array<const char*, 2> compatible;
    const char* desktop;
    QFont::StyleHint hint;
};

// "Sans Serif", "Serif" and "Monospace" are the desktop's own aliases: the
// font configuration resolves them to whatever the user's desktop uses.
constexpr std::array kFaces{
    FaceMapping{"MS Sans Serif", {"MS Sans Serif", "Tahoma"}, "Sans Serif", QFont::SansSerif},
    FaceMapping{"Microsoft Sans Serif", {"MS Sans Serif", "Tahoma"}, "Sans Serif", QFont::SansSerif},
    FaceMapping{"Tahoma", {"Tahoma", nullptr}, "Sans Serif", QFont::SansSerif},
    FaceMapping{"Arial", {nullptr, nullptr}, "Sans Serif", QFont::SansSerif},
    FaceMapping{"Verdana", {nullptr, nullptr}, "Sans Serif", QFont::SansSerif},
    FaceMapping{"Segoe UI", {nullptr, nullptr}, "Sans Serif", QFont::SansSerif},
    FaceMapping{"MS Serif", {nullptr, nullptr}, "Serif", QFont::Serif},
    FaceMapping{"Times New Roman", {nullptr, nullptr}, "Serif", QFont::Serif},
    FaceMapping{"Courier New", {nullptr, nullptr}, "Monospace", QFont::Monospace},
};

// The files of Debian's fonts-wine that carry such faces; the package
// leaves them out of the font configuration, so the program adds them.
constexpr std::array kCompatibleFiles{"tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf"};

const FaceMapping* findFace(const QString& family) {
    for (const FaceMapping& face : kFaces) {
        if (family.compare(QLatin1String(face.design), Qt::CaseInsensitive) == 0)
            return &face;
    }
    return nullptr;
}

// The screen the designs were drawn for: 96 dots per inch, one device pixel
// to the logical pixel.
bool designDensity() {
    const QScreen* screen = qGuiApp ? qGuiApp->primaryScreen() : nullptr;
    return screen && qGuiApp->devicePixelRatio() == 1.0 && qFuzzyCompare(screen->logicalDotsPerInch(), 96.0);
}

bool systemHasFamily(const QString& family) {
    static std::once_flag loaded;
    std::call_once(loaded, [] { AddCompatibleFaces(QString::fromLatin1(kCompatibleFontDirectory)); });
    if (!QFontDatabase::hasFamily(family))
        return false;
    // A face made only of bitmaps (fonts-wine's MS Sans Serif) has the one
    // pixel size of the design's screen; on any other, its glyphs stay that
    // size and are spread over the larger advances.
    return QFontDatabase::isSmoothlyScalable(family) || designDensity();
}

} // namespace

int AddCompatibleFaces(const QString& directory) {
    int added = 0;
    const QDir dir(directory);
    for (const char* file : kCompatibleFiles) {
        const QString path = dir.filePath(QLatin1String(file));
        if (QFileInfo::exists(path) && QFontDatabase::addApplicationFont(path) >= 0)
            ++added;
    }
    return added;
}

QColor colorFromBgr(std::uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QString desktopFamilyAmong(const QString& designFamily,
                           const std::function<bool(const QString&)>& available) {
    const FaceMapping* face = findFace(designFamily);
    if (!face)
        return designFamily;
    for (const char* compatible : face->compatible) {
        if (compatible && available(QLatin1String(compatible)))
            return QString::fromLatin1(compatible);
    }
    return QString::fromLatin1(face->desktop);
}

QString desktopFamily(const QString& designFamily) {
    return desktopFamilyAmong(designFamily, systemHasFamily);
}

QFont desktopFont(const QString& designFamily, int pointSize) {
    QFont font(desktopFamily(designFamily), pointSize);
    if (const FaceMapping* face = findFace(designFamily))
        font.setStyleHint(face->hint);
    return font;
}

} // namespace mz
