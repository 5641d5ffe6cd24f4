/*
 * Keeps pictures in insertion order, rescaling each one on add to the list's logical size, while
 * lookups and drawing check the index and ignore any outside the list.
 */
#include "widgets/ImageList.h"

#include <QPainter>

namespace mz {

int ImageList::add(const QPixmap& picture) {
    QPixmap p = picture;
    // Sizes are logical: a picture for a dense screen keeps its pixels.
    if (!p.isNull() && p.deviceIndependentSize() != QSizeF(width_, height_)) {
        const qreal ratio = p.devicePixelRatio();
        // At ratio 2 and a 16×16 list the stored pixmap is 32×32 pixels, and the aspect ratio is
        // not kept.
        p = p.scaled(QSize(width_, height_) * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        p.setDevicePixelRatio(ratio);
    }
    images_.push_back(p);
    return count() - 1;
}

QPixmap ImageList::image(int index) const {
    if (index < 0 || index >= count())
        return {};
    return images_[index];
}

void ImageList::draw(QPainter& p, int x, int y, int index) const {
    if (index < 0 || index >= count() || images_[index].isNull())
        return;
    p.drawPixmap(x, y, images_[index]);
}

} // namespace mz
