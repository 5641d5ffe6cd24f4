#include "platform/Artwork.h"

#include <QGuiApplication>

namespace mz {

QPixmap ArtworkPixmap(const QString& path) {
    if (qGuiApp && qGuiApp->devicePixelRatio() > 1.0) {
        QString dense = path;
        const qsizetype dot = dense.lastIndexOf(QLatin1Char('.'));
        dense.insert(dot < 0 ? dense.size() : dot, QStringLiteral("@2x"));
        QPixmap picture(dense);
        if (!picture.isNull()) {
            picture.setDevicePixelRatio(2.0);
            return picture;
        }
    }
    return QPixmap(path);
}

} // namespace mz
