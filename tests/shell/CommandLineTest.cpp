// The command line: help and version in Spanish, Qt's own options let
// through, anything else refused.
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// Puts the program name first, as a real argument list has it, and passes a fixed version that the
// version text must repeat.
mz::CommandLineAnswer answer(QStringList args) {
    args.prepend(QStringLiteral("morvek-zefra"));
    return mz::AnswerCommandLine(args, QStringLiteral("1.2.3.4"));
}

// Each form, long and short, ends the program with exit code 0 and prints to out. The help begins
// with the Spanish usage line, names --version and leaves out Qt's own options.
TEST(CommandLine, HelpAndVersionAnswerInSpanishAndEnd) {
    for (const char* flag : {"--help", "-h"}) {
        const auto a = answer({QString::fromLatin1(flag)});
        EXPECT_FALSE(a.run);
        EXPECT_EQ(a.exitCode, 0);
        EXPECT_TRUE(a.out.startsWith(QStringLiteral("Uso: morvek-zefra"))) << a.out.toStdString();
        EXPECT_TRUE(a.out.contains(QStringLiteral("--version"))) << a.out.toStdString();
        EXPECT_FALSE(a.out.contains(QStringLiteral("Usage"))) << a.out.toStdString();
        EXPECT_FALSE(a.out.contains(QStringLiteral("platform"))) << "Qt's options stay out of the help";
    }
    for (const char* flag : {"--version", "-v"}) {
        const auto a = answer({QString::fromLatin1(flag)});
        EXPECT_FALSE(a.run);
        EXPECT_EQ(a.exitCode, 0);
        EXPECT_EQ(a.out, QStringLiteral("Morvek Zefra 1.2.3.4\n"));
    }
}

// No arguments, or Qt's options with or without their values, let the program run and print
// nothing.
TEST(CommandLine, RunsWithNothingOrWithQtsOwnOptions) {
    for (const QStringList& args :
         {QStringList{}, QStringList{"-platform", "xcb"}, QStringList{"-style", "Fusion"},
          QStringList{"--display", ":3"}, QStringList{"-reverse"}}) {
        const auto a = answer(args);
        EXPECT_TRUE(a.run) << args.join(' ').toStdString() << ": " << a.err.toStdString();
        EXPECT_TRUE(a.out.isEmpty());
        EXPECT_TRUE(a.err.isEmpty());
    }
}

// An unknown option, a stray argument and a Qt option that lacks its value all end with exit code
// 1. Each error text names what was wrong, or "valor" for the missing value, and points to --help.
TEST(CommandLine, RefusesWhatItDoesNotKnow) {
    struct Case {
        QStringList args;
        const char* mentions;
    };
    for (const Case& c : {Case{{"--frobnicate"}, "frobnicate"}, Case{{"libro.txt"}, "libro.txt"},
                          Case{{"-platform"}, "valor"}}) {
        const auto a = answer(c.args);
        EXPECT_FALSE(a.run);
        EXPECT_EQ(a.exitCode, 1);
        EXPECT_TRUE(a.err.contains(QString::fromLatin1(c.mentions))) << a.err.toStdString();
        EXPECT_TRUE(a.err.contains(QStringLiteral("--help"))) << a.err.toStdString();
    }
}

} // namespace
