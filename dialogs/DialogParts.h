// Small pieces the dialogs share. User-interface thread.
#pragma once

#include "dialogs/SelLibroLayout.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>

namespace mz {

// A sunken horizontal rule, as under a dialog's title or above its buttons.
inline QFrame* horizontalLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Moves a dialog that has not been shown yet to where `rule` puts its frame
// over the main window (over the primary screen without one), kept on the
// screen. Before the dialog is first shown it has no frame yet; the main
// window's frame tells how much the window manager adds around a window, so
// the rule sees the frame the dialog is going to have.
template <typename Rule> void placeDialogOver(QWidget* dialog, QWidget* mainWindow, Rule rule) {
    const QScreen* screen = mainWindow ? mainWindow->screen() : QGuiApplication::primaryScreen();
    QRect reference;
    QSize frame = dialog->size();
    if (mainWindow) {
        reference = mainWindow->frameGeometry();
        frame += reference.size() - mainWindow->geometry().size();
    } else if (screen) {
        reference = screen->availableGeometry();
    }
    QPoint topLeft = rule(reference, frame);
    if (screen)
        topLeft = KeepOnScreen(topLeft, frame, screen->availableGeometry());
    dialog->move(topLeft);
}

} // namespace mz
