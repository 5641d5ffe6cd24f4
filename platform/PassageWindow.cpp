/*
 * Gives the passage window its flags and attaches a keeper object that raises it once a second
 * while it is shown. The flags add the window-manager bypass only when Qt runs on xcb.
 * MakePassageWindow sets the flags and the no-activation attribute, then creates the keeper, whose
 * timer the window's own Show and Hide events start and stop.
 */
#include "platform/PassageWindow.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

namespace mz {

namespace {

constexpr int kRaiseEveryMs = 1000;

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Raises its window while the window is shown.
class TopKeeper : public QObject {
public:
    // Being the window's child, the keeper is deleted with it, so window_ stays valid for the
    // keeper's whole life.
    explicit TopKeeper(QWidget* window) : QObject(window), window_(window) {
        timer_.setInterval(kRaiseEveryMs);
        connect(&timer_, &QTimer::timeout, this, &TopKeeper::raise);
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            if (event->type() == QEvent::Show)
                timer_.start();
            else if (event->type() == QEvent::Hide)
                timer_.stop();
        }
        // Returning false lets the window still handle its Show and Hide events; the filter only
        // watches them.
        return false;
    }

private:
    void raise() {
        // Skipped while a popup is open, so a menu of the program stays above the passage window.
        if (window_->isVisible() && !QApplication::activePopupWidget())
            window_->raise();
    }

    QWidget* window_; // the parent
    QTimer timer_;
};

} // namespace

Qt::WindowFlags PassageWindowFlags() {
    Qt::WindowFlags flags =
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint;
    if (onX11())
        flags |= Qt::X11BypassWindowManagerHint;
    return flags;
}

void MakePassageWindow(QWidget* window) {
    window->setWindowFlags(PassageWindowFlags());
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    new TopKeeper(window);
}

} // namespace mz
