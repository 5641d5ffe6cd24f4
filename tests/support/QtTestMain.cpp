/*
 * Shared main for tests that need a QApplication. It silences one kind of platform note, picks the
 * offscreen platform unless one is set, builds the application, registers four DejaVu Sans files
 * and then runs GoogleTest. The order matters: the platform variable must be set before
 * QApplication reads it, and fonts can be registered only once the application exists.
 */
#include "tests/support/QtTestMain.h"

#include <QApplication>
#include <QFontDatabase>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace mz::test {

QFont dejaVu(int pointSize) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(pointSize);
    // Without merging, missing glyphs are not taken from other fonts, so measurements depend on
    // DejaVu alone.
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

} // namespace mz::test

namespace {

// The handler in place before quietHandler was installed; every message that is not filtered goes
// to it.
QtMessageHandler defaultHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Only messages starting with this phrase are dropped.
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    defaultHandler = qInstallMessageHandler(quietHandler);
    // Only an unset or empty variable is replaced, so an explicit platform wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const char* file :
         {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"}) {
        const QString path = QStringLiteral("/usr/share/fonts/truetype/dejavu/") + QLatin1String(file);
        // addApplicationFont returns a negative id on failure; the program stops before any test
        // runs.
        if (QFontDatabase::addApplicationFont(path) < 0) {
            fprintf(stderr, "cannot load %s (package fonts-dejavu-core)\n", qPrintable(path));
            return EXIT_FAILURE;
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
