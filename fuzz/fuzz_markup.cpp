// The alert window's markup renderer, offscreen: the input's first byte
// chooses options (word wrap, selection, hover style, blink, area width), the
// rest is the message text (UTF-8). The text is measured, drawn into an image
// of the measured size (clamped) and hit-tested at a point taken from the
// measurement. Properties: measuring gives sizes that are not negative, and a
// hit names the link it found.
#include "fuzz/Check.h"
#include "widgets/DrawMarkup.h"
#include "widgets/ImageList.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstdint>

using namespace mz;

namespace {

// Both live until the process ends: tearing the application down among the
// static destructors would outlive Qt's own globals.
QGuiApplication* app = nullptr;
ImageList* images = nullptr;

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(Quiet);
    app = new QGuiApplication(*argc, *argv);
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    images = new ImageList(16, 16);
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    images->add(icon);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096)
        return 0;
    const uint8_t flags = data[0];
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    QImage probe(1, 1, QImage::Format_RGB32);
    MarkupCanvas canvas;
    canvas.device = &probe;
    canvas.font = QFont(QStringLiteral("DejaVu Sans"), 11);

    MarkupOptions options;
    options.images = images;
    options.wordWrap = !(flags & 1);
    options.selected = flags & 2;
    options.hoverStyle = flags & 4;
    options.blink = !(flags & 8);
    options.focusLink = (flags & 16) ? 0 : -1;
    options.hoverLink = (flags & 32) ? 1 : -1;
    const int width = (flags & 64) ? 80 : 320;

    MarkupOptions measure = options;
    measure.measureOnly = true;
    MarkupResult measured;
    DrawMarkup(canvas, text, QRect(0, 0, width, 4096), measure, &measured);
    FUZZ_CHECK(measured.width >= 0 && measured.height >= 0, "negative measurement");

    QImage image(std::clamp(measured.width, 1, 400), std::clamp(measured.height, 1, 300),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        MarkupCanvas drawing = canvas;
        drawing.painter = &painter;
        drawing.device = &image;
        MarkupResult drawn;
        DrawMarkup(drawing, text, QRect(0, 0, image.width(), image.height()), options, &drawn);
    }

    MarkupOptions hit = options;
    hit.hitTest = true;
    hit.point = QPoint(measured.width / 2, measured.height / 2);
    MarkupResult hitResult;
    DrawMarkup(canvas, text, QRect(0, 0, width, 4096), hit, &hitResult);
    FUZZ_CHECK(!hitResult.hit || hitResult.hitLink >= 1, "a hit without its link");
    return 0;
}
