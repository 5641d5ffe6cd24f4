// The program's command line: "--help" and "--version", answered in Spanish
// by the process that was started, before it looks for a display or for a
// running copy, so they work anywhere.
//
// Qt's own options ("-platform NAME", "-display NAME", "-style NAME" and the
// rest) are accepted and left for Qt. Anything else is refused with a
// one-line Spanish message and status 1.
//
// Plain function over the arguments (the program's name first); no
// application object needed.
#pragma once

#include <QString>
#include <QStringList>

namespace mz {

struct CommandLineAnswer {
    bool run = true; // false: print the texts and end with exitCode
    int exitCode = 0;
    QString out; // for stdout
    QString err; // for stderr
};

// `version` is the program's version text ("1.0.0.1010").
CommandLineAnswer AnswerCommandLine(const QStringList& arguments, const QString& version);

} // namespace mz
