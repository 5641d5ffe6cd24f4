/*
 * Shows an error message either through a handler that a test installed or, when none is
 * installed, as a line on standard error followed by a modal critical box. The handler lives in a
 * function-local static that starts out empty.
 */
#include "platform/ErrorBox.h"

#include "platform/QtText.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <utility>

namespace mz {

namespace {

ErrorBoxHandler& handlerSlot() {
    static ErrorBoxHandler handler;
    return handler;
}

} // namespace

void showErrorBox(const QString& message) {
    // An installed handler replaces both the log line and the box.
    if (const ErrorBoxHandler& handler = handlerSlot()) {
        handler(message);
        return;
    }
    // The session's log keeps what the box said after it is gone.
    std::fprintf(stderr, "%s: %s\n", qPrintable(QGuiApplication::applicationDisplayName()),
                 QString(message)
                     .replace(QLatin1Char('\r'), QLatin1Char(' '))
                     .replace(QLatin1Char('\n'), QLatin1Char(' '))
                     .toUtf8()
                     .constData());
    // The line is flushed before the modal box blocks, so it reaches the log at once.
    std::fflush(stderr);
    QMessageBox::critical(QApplication::activeWindow(), QGuiApplication::applicationDisplayName(), message);
}

QString errorText(const std::exception& failure) {
    return fromCp1252(failure.what());
}

ErrorBoxHandler setErrorBoxHandler(ErrorBoxHandler handler) {
    // Returns the previous handler so that a test can put it back.
    return std::exchange(handlerSlot(), std::move(handler));
}

} // namespace mz
