/*
 * Loads artwork bitmaps and, on a screen whose device pixel ratio is above 1, swaps in a sharper
 * picture: the matching SVG drawing rendered at the bitmap's logical size times the ratio, else a
 * "@2x" bitmap beside it, else the bitmap itself. ArtworkIcon keeps the bitmap and adds the dense
 * picture next to it.
 */
#include "platform/Artwork.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace mz {

namespace {

qreal screenRatio() {
    // Without an application object the ratio counts as 1, so no dense picture is made.
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

// ":/artwork/name.png" -> "name".
QString bareName(const QString& path) {
    // Only the last extension is cut: "a.b.png" gives "a.b".
    QString name = path.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name;
}

QString drawingOf(const QString& path) {
    QString name = bareName(path);
    // The small icons have drawings of their own on the 16- and 22-pixel
    // grids; scaled up, the full drawing is the sharper one.
    if (name == QLatin1String("menu-0-programa") || name.startsWith(QLatin1String("morvek-zefra-")))
        name = QStringLiteral("morvek-zefra");
    return QStringLiteral(":/artwork/svg/") + name + QStringLiteral(".svg");
}

QPixmap rendered(const QString& drawing, QSize logical, qreal ratio) {
    QSvgRenderer svg(drawing);
    if (!svg.isValid())
        return {};
    svg.setAspectRatioMode(Qt::KeepAspectRatio);
    // Sizes round up: a 16 by 16 bitmap at ratio 1.5 gives 24 by 24 pixels.
    const QSize pixels(int(std::ceil(logical.width() * ratio)), int(std::ceil(logical.height() * ratio)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    QPixmap picture = QPixmap::fromImage(image);
    // The ratio makes the picture paint at its logical size.
    picture.setDevicePixelRatio(ratio);
    return picture;
}

QPixmap twiceSize(const QString& path) {
    QString dense = path;
    const qsizetype dot = dense.lastIndexOf(QLatin1Char('.'));
    dense.insert(dot < 0 ? dense.size() : dot, QStringLiteral("@2x"));
    QPixmap picture(dense);
    if (!picture.isNull())
        picture.setDevicePixelRatio(2.0);
    return picture;
}

} // namespace

QPixmap ArtworkPixmap(const QString& path) {
    QPixmap design(path);
    const qreal ratio = screenRatio();
    if (ratio <= 1.0 || design.isNull())
        return design;
    QPixmap dense = rendered(drawingOf(path), design.size(), ratio);
    if (dense.isNull())
        dense = twiceSize(path);
    return dense.isNull() ? design : dense;
}

QIcon ArtworkIcon(const QString& path) {
    QIcon icon;
    const QPixmap design(path);
    if (design.isNull())
        return icon;
    icon.addPixmap(design);
    if (screenRatio() > 1.0)
        icon.addPixmap(ArtworkPixmap(path));
    return icon;
}

} // namespace mz
