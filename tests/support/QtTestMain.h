// The one main of the test programs that need a QApplication (widgets, fonts,
// the event loop): link mz_qt_test_main and write no main of your own.
//
// The tests run on the offscreen platform unless QT_QPA_PLATFORM names
// another, also when CTest lists them. DejaVu Sans is loaded from its files
// (package fonts-dejavu-core), so that measurements hold on any machine; the
// program fails at once when it cannot be. The offscreen platform's notes
// that it cannot raise windows or change their opacity are kept quiet: the
// tests read the requested values instead.
#pragma once

#include <QFont>

namespace mz::test {

// DejaVu Sans at `pointSize`, without font merging.
QFont dejaVu(int pointSize);

} // namespace mz::test
