// On a dense screen (QT_SCALE_FACTOR set before main: the build makes this
// test once for a ratio of 2 and once for 1.5) every picture of every window
// keeps its design size in logical pixels but carries the screen's pixels,
// rendered for that ratio rather than enlarged or taken from the next size;
// the passage draws its icon at full resolution; and no text is set in a
// face made only of bitmaps, whose glyphs would keep their one size.
#include "tests/shell/FormFixture.h"

#include "shell/TabFavoritos.h"
#include "shell/TrayMenu.h"
#include "widgets/AlertWindow.h"
#include "widgets/FadeAlertWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cmath>
#include <functional>
#include <vector>

#ifndef MZ_SCALE
#error "MZ_SCALE names the screen's ratio"
#endif

namespace mz::test {
namespace {

// Before the application object of the shared test main is made.
const bool kDenseScreen = qputenv("QT_SCALE_FACTOR", MZ_SCALE);
const qreal kRatio = QByteArray(MZ_SCALE).toDouble();

using MZ_SUITE = FormTest;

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

struct Picture {
    QString where;
    QPixmap pixmap;
};

struct WindowContent {
    std::vector<Picture> pictures;
    QStringList bitmapText; // widgets whose face has bitmaps only
};

QString nameOf(const QObject* o) {
    return QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ') + o->objectName();
}

// What a window shows as pictures: its labels' pixmaps, and its buttons',
// actions' and tree items' icons at the size they are drawn; and which of its
// widgets draw their text in a face that cannot be scaled.
WindowContent ContentOf(const QWidget* window) {
    WindowContent content;
    std::vector<Picture>& out = content.pictures;
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (!l->pixmap().isNull())
            out.push_back({nameOf(l), l->pixmap()});
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (!b->icon().isNull())
            out.push_back({nameOf(b), b->icon().pixmap(b->iconSize(), kRatio)});
    for (const QAction* a : window->findChildren<QAction*>())
        if (!a->icon().isNull())
            out.push_back({a->text(), a->icon().pixmap(QSize(16, 16), kRatio)});
    for (const QTreeWidget* t : window->findChildren<QTreeWidget*>()) {
        const QSize size = t->iconSize().isValid() ? t->iconSize() : QSize(16, 16);
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(t)); *it; ++it)
            if (!(*it)->icon(0).isNull())
                out.push_back({(*it)->text(0), (*it)->icon(0).pixmap(size, kRatio)});
    }
    QList<const QWidget*> widgets{window};
    for (const QWidget* w : window->findChildren<QWidget*>())
        widgets << w;
    for (const QWidget* w : widgets) {
        const QString family = QFontInfo(w->font()).family();
        if (!QFontDatabase::isSmoothlyScalable(family))
            content.bitmapText << nameOf(w) + QStringLiteral(": ") + family;
    }
    return content;
}

// Every picture has the screen's ratio and whole pixels for its logical size,
// and every text a face that scales.
void ExpectDense(const WindowContent& content) {
    EXPECT_FALSE(content.pictures.empty());
    EXPECT_TRUE(content.bitmapText.isEmpty()) << content.bitmapText.join(QLatin1Char('\n')).toStdString();
    for (const Picture& p : content.pictures) {
        const QSizeF logical = p.pixmap.deviceIndependentSize();
        EXPECT_EQ(p.pixmap.devicePixelRatio(), kRatio) << p.where.toStdString();
        EXPECT_LE(std::abs(p.pixmap.width() - logical.width() * kRatio), 1.0) << p.where.toStdString();
        EXPECT_LE(std::abs(p.pixmap.height() - logical.height() * kRatio), 1.0) << p.where.toStdString();
    }
}

// The content of the modal window that `open` runs, closed again.
WindowContent ModalContent(const std::function<void()>& open, QString* title) {
    WindowContent content;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        *title = modal->windowTitle();
        content = ContentOf(modal);
        modal->close();
    });
    open();
    return content;
}

TEST_F(MZ_SUITE, ThePassageAndItsImagesAreDrawnAtFullResolution) {
    ASSERT_TRUE(kDenseScreen);
    ASSERT_EQ(qGuiApp->devicePixelRatio(), kRatio);
    TfrmDlgOpcs& f = MakeForm();
    for (const ImageList* list : {&f.ilstIDWnd, &f.ilstMnuTrayIcon})
        for (int k = 0; k < list->count(); ++k) {
            EXPECT_EQ(list->image(k).deviceIndependentSize(), QSizeF(16, 16)) << k;
            EXPECT_EQ(list->image(k).devicePixelRatio(), kRatio) << k;
            EXPECT_EQ(list->image(k).size(), QSize(16, 16) * kRatio) << k;
        }

    f.tmrZefraTimer();
    TAlertWindow* popup = f.ZefraWindow->Popup();
    ASSERT_NE(popup, nullptr);
    const QPixmap shot = popup->grab();
    EXPECT_EQ(shot.devicePixelRatio(), kRatio);
    // The message icon sits at (5, 16) in logical pixels.
    const QImage image = shot.toImage();
    EXPECT_GT(DetailedBlocks(image, QRectF(5 * kRatio, 16 * kRatio, 16 * kRatio, 16 * kRatio).toRect()), 0.2);
}

TEST_F(MZ_SUITE, EveryWindowShowsItsPicturesAtTheScreensRatioAndScalableText) {
    TfrmDlgOpcs& f = MakeForm();
    f.pmuTrayIcon->opcOpciones->trigger();
    ASSERT_TRUE(f.isVisible());
    {
        SCOPED_TRACE("options window");
        ExpectDense(ContentOf(&f));
    }
    {
        SCOPED_TRACE("tray menu");
        ExpectDense(ContentOf(f.pmuTrayIcon));
    }
    EXPECT_EQ(f.windowIcon().pixmap(QSize(16, 16), kRatio).devicePixelRatio(), kRatio);

    QString title;
    const std::function<void()> openers[] = {
        [&] { f.opcAcercaDeClick(); },
        [&] { f.lblLibrosClick(); },
        [&] { f.tabFavoritos->btnRefID->click(); },
    };
    for (const auto& open : openers) {
        const WindowContent content = ModalContent(open, &title);
        SCOPED_TRACE(title.toStdString());
        ExpectDense(content);
    }
}

} // namespace
} // namespace mz::test
