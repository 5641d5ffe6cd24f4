/*
 * Turns the process's arguments into a CommandLineAnswer before any application object exists. A
 * parser is built that knows help, version and Qt's own options, then checked in order: a failed
 * parse, help, version, extra positional arguments, otherwise run. A failing parse therefore wins
 * over help, and help wins over version. Qt's options are registered only so that they parse; they
 * are hidden from the help text and otherwise ignored here, so Qt itself still reads them.
 */
#include "shell/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace mz {

namespace {

// Options the application object takes for itself.
constexpr const char* kQtValueOptions[] = {
    "platform",     "platformpluginpath", "platformtheme", "plugin",       "display",  "style", "stylesheet",
    "session",      "qwindowgeometry",    "qwindowicon",   "qwindowtitle", "geometry", "title", "name",
    "qmljsdebugger"};
// Qt options that take no value; registering them keeps the parser from reporting them as unknown.
constexpr const char* kQtFlagOptions[] = {"reverse", "sync", "widgetcount", "nograb", "dograb"};

// Lists only the options in `shown`. Each name gets one dash when it is one letter long and two
// otherwise, and the joined names are padded to 16 columns, so help becomes "-h, --help" followed
// by its description.
QString helpText(const QCommandLineParser& parser, const QList<QCommandLineOption>& shown) {
    Q_UNUSED(parser);
    QString text =
        QStringLiteral("Uso: morvek-zefra [opciones]\n\n"
                       "Morvek Zefra muestra cada cierto tiempo, en una esquina de la pantalla, un "
                       "pasaje breve\nde la Biblia. Vive en el \u00e1rea de notificaci\u00f3n; si ya "
                       "est\u00e1 en marcha en esta sesi\u00f3n,\nvolver a arrancarlo abre sus "
                       "opciones.\n\nOpciones:\n");
    for (const QCommandLineOption& option : shown) {
        QStringList names;
        for (const QString& n : option.names())
            names << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
        text += QStringLiteral("  %1  %2\n")
                    .arg(names.join(QStringLiteral(", ")).leftJustified(16), option.description());
    }
    return text;
}

} // namespace

CommandLineAnswer AnswerCommandLine(const QStringList& arguments, const QString& version) {
    QCommandLineParser parser;
    // Qt's options are spelt with one dash ("-platform xcb").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Muestra esta ayuda y termina."));
    const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                           QStringLiteral("Muestra la versi\u00f3n del programa y termina."));
    parser.addOption(help);
    parser.addOption(versionOption);
    for (const char* name : kQtValueOptions) {
        // Giving each option a value name makes the parser consume the next argument, so
        // "-platform xcb" does not leave "xcb" behind as a positional argument.
        QCommandLineOption o(QString::fromLatin1(name), QString(), QStringLiteral("valor"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    for (const char* name : kQtFlagOptions) {
        QCommandLineOption o(QString::fromLatin1(name));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }

    CommandLineAnswer answer;
    const QString hint = QStringLiteral("\nPruebe \u00abmorvek-zefra --help\u00bb para ver las opciones.\n");
    // A failed parse is either an option the parser does not know or a value option given without
    // its value; only the first unknown name is reported.
    if (!parser.parse(arguments)) {
        answer.run = false;
        answer.exitCode = 1;
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            answer.err =
                QStringLiteral("morvek-zefra: opci\u00f3n desconocida \u00ab%1\u00bb.").arg(unknown.first());
        else
            answer.err = QStringLiteral("morvek-zefra: a una opci\u00f3n le falta su valor.");
        answer.err += hint;
        return answer;
    }
    if (parser.isSet(help)) {
        answer.run = false;
        answer.out = helpText(parser, {help, versionOption});
        return answer;
    }
    if (parser.isSet(versionOption)) {
        answer.run = false;
        answer.out = QStringLiteral("Morvek Zefra %1\n").arg(version);
        return answer;
    }
    // Positional arguments are refused only after help and version are checked, so "--help file"
    // still prints the help.
    if (!parser.positionalArguments().isEmpty()) {
        answer.run = false;
        answer.exitCode = 1;
        answer.err = QStringLiteral(
                         "morvek-zefra: argumento de m\u00e1s \u00ab%1\u00bb: el programa no abre archivos.")
                         .arg(parser.positionalArguments().first()) +
                     hint;
    }
    return answer;
}

} // namespace mz
