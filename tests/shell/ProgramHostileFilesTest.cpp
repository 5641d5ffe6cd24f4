// The program on a real X desktop with files a user broke: a damaged or
// unreadable "Kovrin.ini", a truncated or malformed "Favoritos.xml", a verse
// table cut in the middle or missing, and a program directory that cannot be
// written (a preloaded library turns every write there into EROFS). In each
// case the program keeps running with its tray icon, says what is wrong at
// most once, in Spanish, in its error box (which it also writes to the
// standard error output), and every file that was whole stays byte for byte
// as it was.
#include "tests/shell/ProgramOnX.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <iostream>

namespace {

using namespace mz::test;

constexpr QSize kScreen(1024, 768);

QByteArray IniWith(const QByteArray& source) {
    return "; Kovrin\r\n\r\n\r\n[Fuente]\r\nFuenteVersos=" + source +
           "\r\n\r\n[Frecuencia]\r\nSegundos=1\r\n\r\n[ZefraWnd]\r\nDesplegado=1\r\nAutoHide=1\r\nIcono=0\r\n"
           "Estilo=3\r\nAmplitud=40\r\nPosicion=1\r\n";
}

QByteArray Record(const QByteArray& id, const QByteArray& title, const QByteArray& ref) {
    return "\t<record>\r\n\t\t<field>" + id + "</field>\r\n\t\t<field>" + title + "</field>\r\n\t\t<field>" +
           ref + "</field>\r\n\t</record>\r\n";
}

const QByteArray kDecl = "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n";
const QByteArray kFavHeader =
    "<table fields=\"ID,Titulo,VersoID\" types=\"autoinc,string,string\" lastid=\"3\">\r\n";

QByteArray Favourites() {
    return kDecl + kFavHeader + Record("1", "Amor", "Jn:3:16") + Record("2", "Pastor", "Sal:23:1-6") +
           Record("3", "Luz", "Gn:1:3") + "</table>\r\n";
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Texts that only a library or an untranslated failure would show.
bool LooksForeign(const QString& line) {
    for (const char* marker : {"vector::", "_M_", "std::", "basic_string", "terminate called", "Cannot open",
                               "Cannot create", "out_of_range", "what()"})
        if (line.contains(QLatin1String(marker)))
            return true;
    return false;
}

class HostileFiles : public ProgramOnX {
protected:
    HostileFiles() : ProgramOnX(170, kScreen, Tray::Top) {}

    void SetUp() override {
        ProgramOnX::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        app_ = installed_.path("lib/morvek-zefra");
        share_ = installed_.path("share/morvek-zefra");
        ASSERT_TRUE(Write(app_ + "/Kovrin.ini", IniWith("Promesas")));
        ASSERT_TRUE(Write(app_ + "/Favoritos.xml", Favourites()));
    }

    QString App(const QString& name) const { return app_ + "/" + name; }
    QString Verses() const { return share_ + "/RV1960n.xml"; }

    // Every file of the installation with its content, to compare after the run.
    std::map<QString, QByteArray> Snapshot() const {
        std::map<QString, QByteArray> files;
        for (const QString& path : {App("Kovrin.ini"), App("Favoritos.xml"), Verses()})
            if (QFileInfo(path).isFile())
                files[path] = ReadAll(path);
        return files;
    }

    void Start(bool readOnlyProgramDir = false) {
        before_ = Snapshot();
        QProcessEnvironment env = Env();
        if (readOnlyProgramDir) {
            env.insert("LD_PRELOAD", QStringLiteral(MZ_READ_ONLY_SHIM));
            env.insert("MZ_READ_ONLY_DIR", app_);
            // A sanitized build wants its runtime first; the shim comes first.
            env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        }
        program_ = installed_.Start(
            env, {}, [&](QProcess& p) { p.setStandardErrorFile(installed_.path("stderr.txt")); });
        ASSERT_NE(program_->state(), QProcess::NotRunning);
        ASSERT_TRUE(WaitFor([&] { return TrayIcon().has_value() || !Running(); }, kStartTimeoutMs));
        ASSERT_TRUE(Running()) << "the program ended: " << Output().toStdString();
        ASSERT_TRUE(TrayIcon()) << "the icon never docked";
    }

    bool Running() const { return program_ && program_->state() == QProcess::Running; }

    std::optional<QRect> TrayIcon() const { return desk_.DockedIcon(); }

    // Everything the program wrote to its error output so far.
    QString Output() const { return QString::fromUtf8(ReadAll(installed_.path("stderr.txt"))); }

    // The error box's messages, as the program logged them.
    QStringList Reports() {
        QStringList reports;
        for (const QString& line : Output().split('\n'))
            if (line.startsWith(QLatin1String("Morvek Zefra: ")))
                reports << line.mid(14);
        return reports;
    }

    bool BoxVisible() const {
        const auto ids = desk_.RunX("xdotool", {"search", "--onlyvisible", "--name", "^Morvek Zefra$"});
        return ids && !ids->trimmed().isEmpty();
    }

    // Several display ticks pass; the program still runs, has said exactly
    // `expected` things (all in Spanish, the box on screen when there was
    // one), and the files that were whole are unchanged.
    void ExpectReports(int expected, const QString& mentions = {}) {
        if (expected > 0)
            WaitFor([&] { return Reports().size() >= expected; }, kEventTimeoutMs);
        QThread::msleep(3500);
        EXPECT_TRUE(Running()) << Output().toStdString();
        EXPECT_TRUE(TrayIcon().has_value()) << "the tray icon went";
        const QStringList reports = Reports();
        EXPECT_EQ(reports.size(), expected) << Output().toStdString();
        for (const QString& r : reports) {
            std::cout << "the error box said: " << r.toStdString() << "\n";
            EXPECT_FALSE(LooksForeign(r)) << r.toStdString();
            if (!mentions.isEmpty()) {
                EXPECT_TRUE(r.contains(mentions)) << r.toStdString();
            }
        }
        if (expected > 0) {
            EXPECT_TRUE(BoxVisible()) << "no error box on screen";
        }
        EXPECT_EQ(Snapshot(), before_) << "a file changed";
    }

    QString app_;
    QString share_;
    std::map<QString, QByteArray> before_;
};

TEST_F(HostileFiles, ADamagedSettingsFileGivesTheDefaultsAndStaysAsItWas) {
    // Nothing in it can be read as a setting: every field takes its default,
    // which is no failure, and the file is not written at start.
    ASSERT_TRUE(Write(App("Kovrin.ini"), QByteArray("\x00\xff[Fuente\r\n=\r\n[]\r\nSegundos=\x01\x02", 22) +
                                             QByteArray(300, '\xe9')));
    Start();
    ExpectReports(0);
}

TEST_F(HostileFiles, AnUnreadableSettingsFileIsReportedOnce) {
    QFile::remove(App("Kovrin.ini"));
    ASSERT_TRUE(QDir().mkpath(App("Kovrin.ini")));
    Start();
    ExpectReports(1, QStringLiteral("Kovrin.ini"));
    EXPECT_TRUE(Reports().value(0).contains(QStringLiteral("es un directorio"))) << Output().toStdString();
}

TEST_F(HostileFiles, TruncatedFavouritesAreReportedOnce) {
    const QByteArray whole = Favourites();
    ASSERT_TRUE(Write(App("Favoritos.xml"), whole.left(whole.indexOf("Sal:23"))));
    ASSERT_TRUE(Write(App("Kovrin.ini"), IniWith("Favoritos")));
    Start();
    ExpectReports(1, QStringLiteral("favoritos"));
}

TEST_F(HostileFiles, MalformedFavouritesAreReportedOnce) {
    // A record before the header, as when two files were put together.
    ASSERT_TRUE(Write(App("Favoritos.xml"), kDecl + Record("9", "Suelto", "Jn:1:1") + kFavHeader +
                                                Record("1", "Amor", "Jn:3:16") + "</table>\r\n"));
    ASSERT_TRUE(Write(App("Kovrin.ini"), IniWith("Favoritos")));
    Start();
    ExpectReports(1, QStringLiteral("favoritos"));
}

TEST_F(HostileFiles, AVerseTableCutInTheMiddleIsReportedOnce) {
    const QByteArray verses = ReadAll(Verses());
    ASSERT_FALSE(verses.isEmpty());
    ASSERT_TRUE(Write(Verses(), verses.left(verses.size() / 2 + 17)));
    // Revelation lies in the half that is gone.
    ASSERT_TRUE(Write(App("Kovrin.ini"), IniWith("Apocalipsis")));
    Start();
    ExpectReports(1);
}

TEST_F(HostileFiles, AMissingVerseTableIsReportedOnce) {
    ASSERT_TRUE(QFile::remove(Verses()));
    Start();
    ExpectReports(1, QStringLiteral("RV1960n"));
}

TEST_F(HostileFiles, AReadOnlyProgramDirectoryKeepsTheSettingsWhole) {
    Start(true);
    ExpectReports(0); // passages need no writing
    // "Aceptar" in the options window saves the settings, which cannot be.
    const QRect icon = *TrayIcon();
    ASSERT_TRUE(desk_.Xdotool(
        {"mousemove", QString::number(icon.center().x()), QString::number(icon.center().y()), "click", "1"}));
    QThread::msleep(600);
    ASSERT_TRUE(desk_.Xdotool({"key", "o"}));
    std::optional<QString> options;
    ASSERT_TRUE(WaitFor(
        [&] {
            options = desk_.RunX("xdotool", {"search", "--onlyvisible", "--name", "^Opciones\\.\\.\\.$"});
            return options && !options->trimmed().isEmpty();
        },
        kEventTimeoutMs))
        << "the options window never showed";
    // "Aceptar" sits at the lower right, 50 pixels from the window's right
    // edge and 21 from its bottom (the window is a plain widget: Return does
    // not press it).
    const QString window = options->split('\n', Qt::SkipEmptyParts).value(0);
    const auto geometry = desk_.RunX("xdotool", {"getwindowgeometry", "--shell", window});
    ASSERT_TRUE(geometry);
    std::map<QString, int> g;
    for (const QString& kv : geometry->split('\n', Qt::SkipEmptyParts))
        if (const auto pair = kv.split('='); pair.size() == 2)
            g[pair[0]] = pair[1].toInt();
    ASSERT_TRUE(desk_.Xdotool({"mousemove", QString::number(g["X"] + g["WIDTH"] - 50),
                               QString::number(g["Y"] + g["HEIGHT"] - 21), "click", "1"}));
    ExpectReports(1, QStringLiteral("solo lectura"));
    EXPECT_TRUE(Reports().value(0).contains(QStringLiteral("Kovrin.ini"))) << Output().toStdString();
}

} // namespace
