// On a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2, set before main)
// the pictures keep their design size in logical pixels but carry twice the
// pixels, and the passage draws its icon from them at full resolution, not
// as a doubled design-size picture.
#include "tests/shell/FormFixture.h"

#include "widgets/AlertWindow.h"
#include "widgets/FadeAlertWindow.h"

#include <QGuiApplication>
#include <QImage>

namespace mz::test {
namespace {

// Before the application object of the shared test main is made.
const bool kDenseScreen = qputenv("QT_SCALE_FACTOR", "2");

using FormDenseScreen = FormTest;

// The share of 2 × 2 blocks of `image` inside `r` whose four pixels are not
// all the same: none for a picture merely doubled.
double DetailedBlocks(const QImage& image, const QRect& r) {
    int detailed = 0;
    int blocks = 0;
    for (int y = r.top(); y + 1 <= r.bottom(); y += 2)
        for (int x = r.left(); x + 1 <= r.right(); x += 2) {
            const QRgb c = image.pixel(x, y);
            ++blocks;
            if (image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c || image.pixel(x + 1, y + 1) != c)
                ++detailed;
        }
    return blocks ? double(detailed) / blocks : 0;
}

TEST_F(FormDenseScreen, PicturesAndThePassageAreDrawnAtFullResolution) {
    ASSERT_TRUE(kDenseScreen);
    ASSERT_EQ(qGuiApp->devicePixelRatio(), 2.0);
    TfrmDlgOpcs& f = MakeForm();
    for (const ImageList* list : {&f.ilstIDWnd, &f.ilstMnuTrayIcon})
        for (int k = 0; k < list->count(); ++k) {
            EXPECT_EQ(list->image(k).deviceIndependentSize(), QSizeF(16, 16)) << k;
            EXPECT_EQ(list->image(k).devicePixelRatio(), 2.0) << k;
        }

    f.tmrZefraTimer();
    TAlertWindow* popup = f.ZefraWindow->Popup();
    ASSERT_NE(popup, nullptr);
    const QPixmap shot = popup->grab();
    EXPECT_EQ(shot.devicePixelRatio(), 2.0);
    EXPECT_EQ(shot.size(), popup->size() * 2);
    // The message icon sits at (5, 16) in logical pixels.
    const QImage image = shot.toImage();
    EXPECT_GT(DetailedBlocks(image, QRect(10, 32, 32, 32)), 0.2);
}

} // namespace
} // namespace mz::test
