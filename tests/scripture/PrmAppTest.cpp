/*
 * Checks that LoadPrmApp and SavePrmApp carry the settings record TPrmApp to and from a
 * Windows-1252 ini file through a TIniList. The Settings fixture writes the file into a fresh
 * TempDir, points a list at it and loads a fresh record, so each test starts from known bytes.
 * Loaded records are compared with defaults(), and saved files with kDefaultsFile or with slices
 * of it cut by from(). The last test works on the program's own list and record, redirected to a
 * temporary directory with SetProgramDirectory and pointed back at the end.
 */
#include "platform/Win1252.h"
#include "scripture/uPrmApp.h"
#include "tests/support/FaultyFileLayer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using mz::test::TempDir;

// The file as SavePrmApp writes the defaults into an empty file.
const std::string kDefaultsFile = "; Kovrin\r\n"
                                  "\r\n"
                                  "\r\n"
                                  "[Fuente]\r\n"
                                  "FuenteVersos=Proverbios\r\n"
                                  "\r\n"
                                  "[Frecuencia]\r\n"
                                  "Segundos=900\r\n"
                                  "\r\n"
                                  "[ZefraWnd]\r\n"
                                  "Desplegado=10\r\n"
                                  "AutoHide=1\r\n"
                                  "Icono=0\r\n"
                                  "Estilo=3\r\n"
                                  "Amplitud=40\r\n"
                                  "Posicion=1\r\n";

// The defaults file from `text` on.
std::string from(const char* text) {
    // The tail of kDefaultsFile from the first occurrence of text; for example, from("[ZefraWnd]")
    // is that header and its six keys. A text that is not in the file gives npos, which makes
    // substr throw std::out_of_range.
    return kDefaultsFile.substr(kDefaultsFile.find(text));
}

// The record an empty file loads as, field for field the values written in kDefaultsFile; AutoHide
// true is saved as "AutoHide=1".
mz::TPrmApp defaults() {
    mz::TPrmApp d;
    d.FuenteVersos = "Proverbios";
    d.Segundos = 900;
    d.Posicion = 1;
    d.Amplitud = 40;
    d.Estilo = 3;
    d.Icono = 0;
    d.AutoHide = true;
    d.Desplegado = 10;
    return d;
}

// A settings file in a fresh directory with the list that reads it.
struct Settings {
    // Declared before ini, so the directory is made before the list and outlives it.
    TempDir dir;
    mz::TIniList ini;
    // The body writes the bytes before the list is pointed at the file, so the first load sees
    // them; the title "Kovrin" is what a save writes as the "; Kovrin" first line.
    explicit Settings(const std::string& bytes, mz::TFileLayer& files = mz::DefaultFileLayer()) : ini(files) {
        dir.write("Kovrin.ini", bytes);
        ini.SetTitle("Kovrin");
        ini.SetIniFilename(dir.file("Kovrin.ini"));
    }
    // A new record on each call, so nothing from an earlier load can hide a key the file lacks.
    mz::TPrmApp load() {
        mz::TPrmApp prm;
        mz::LoadPrmApp(prm, ini);
        return prm;
    }
    // The raw bytes on disk, so comparisons also cover "\r\n" endings, blank lines and the order
    // of lines.
    std::string file() const { return dir.read("Kovrin.ini"); }
};

// Sixteen lines: the title, two blank lines, then [Fuente] and [Frecuencia] with one key each and
// a blank line before each of the next two sections, and [ZefraWnd] with six keys.
TEST(PrmApp, AnEmptyFileLoadsDefaultsAndSavesTheSixteenLines) {
    Settings s("");
    mz::TPrmApp prm = s.load();
    EXPECT_EQ(prm, defaults());
    mz::SavePrmApp(prm, s.ini);
    EXPECT_EQ(s.file(), kDefaultsFile);

    // A later save rewrites the same lines in place.
    prm.FuenteVersos = mz::utf8ToCp1252("Génesis");
    // The largest value Segundos holds: the load cases read -1 as 65535 and 86340 as 86340 - 65536
    // = 20804.
    prm.Segundos = 65535;
    prm.AutoHide = false;
    prm.Posicion = 5;
    mz::SavePrmApp(prm, s.ini);
    std::string expected = kDefaultsFile;
    // Each pattern occurs once in kDefaultsFile, so the expected file keeps every line and its
    // order and changes just these four values.
    for (auto [from, to] : {std::pair<std::string, std::string>{"=Proverbios", "=G\xE9nesis"},
                            {"=900", "=65535"},
                            {"AutoHide=1", "AutoHide=0"},
                            {"Posicion=1", "Posicion=5"}})
        expected.replace(expected.find(from), from.size(), to);
    EXPECT_EQ(s.file(), expected);
    // Reading back gives the saved record, accented byte included.
    EXPECT_EQ(s.load(), prm);
}

TEST(PrmApp, ValuesLoadWithDefaultsAndTruncation) {
    // Each case is one line under one section, with a check on the field it sets. Empty or
    // unreadable values keep the default, as does a number with a trailing blank, while a leading
    // blank is accepted. Numbers are cut to the field's width: Posicion=257 gives 1, Icono=300
    // gives 44 and Amplitud=-1 gives 255. Text keeps its blanks, AutoHide counts 2 and "true" as
    // set, and key names match in any case.
    const struct {
        const char* section;
        const char* line;
        void (*check)(const mz::TPrmApp&);
    } cases[] = {
        {"Fuente", "FuenteVersos=", [](const mz::TPrmApp& p) { EXPECT_EQ(p.FuenteVersos, "Proverbios"); }},
        {"Fuente", "FuenteVersos=G\xE9nesis",
         [](const mz::TPrmApp& p) { EXPECT_EQ(p.FuenteVersos, "G\xE9nesis"); }},
        {"Fuente", "FuenteVersos= Salmos ",
         [](const mz::TPrmApp& p) { EXPECT_EQ(p.FuenteVersos, " Salmos "); }},
        {"Frecuencia", "Segundos=abc", [](const mz::TPrmApp& p) { EXPECT_EQ(p.Segundos, 900); }},
        {"Frecuencia", "Segundos= 600", [](const mz::TPrmApp& p) { EXPECT_EQ(p.Segundos, 600); }},
        {"Frecuencia", "Segundos=600 ", [](const mz::TPrmApp& p) { EXPECT_EQ(p.Segundos, 900); }},
        {"Frecuencia", "Segundos=-1", [](const mz::TPrmApp& p) { EXPECT_EQ(p.Segundos, 65535); }},
        {"Frecuencia", "Segundos=86340", [](const mz::TPrmApp& p) { EXPECT_EQ(p.Segundos, 86340 - 65536); }},
        {"Frecuencia", "segundos=600", [](const mz::TPrmApp& p) { EXPECT_EQ(p.Segundos, 600); }},
        {"ZefraWnd", "AutoHide=0", [](const mz::TPrmApp& p) { EXPECT_FALSE(p.AutoHide); }},
        {"ZefraWnd", "AutoHide=true", [](const mz::TPrmApp& p) { EXPECT_TRUE(p.AutoHide); }},
        {"ZefraWnd", "AutoHide=2", [](const mz::TPrmApp& p) { EXPECT_TRUE(p.AutoHide); }},
        {"ZefraWnd", "Posicion=257", [](const mz::TPrmApp& p) { EXPECT_EQ(p.Posicion, 1); }},
        {"ZefraWnd", "Icono=300", [](const mz::TPrmApp& p) { EXPECT_EQ(p.Icono, 44); }},
        {"ZefraWnd", "Amplitud=-1", [](const mz::TPrmApp& p) { EXPECT_EQ(p.Amplitud, 255); }},
        {"ZefraWnd", "Estilo=9", [](const mz::TPrmApp& p) { EXPECT_EQ(p.Estilo, 9); }},
        {"ZefraWnd", "Desplegado=65536", [](const mz::TPrmApp& p) { EXPECT_EQ(p.Desplegado, 0); }},
        {"ZefraWnd", "Desplegado=x", [](const mz::TPrmApp& p) { EXPECT_EQ(p.Desplegado, 10); }},
    };
    for (const auto& c : cases) {
        // A new directory and file for each case, so no case sees another case's line.
        Settings s(std::string("; Kovrin\r\n\r\n[") + c.section + "]\r\n" + c.line + "\r\n");
        SCOPED_TRACE(c.line);
        c.check(s.load());
    }
}

// "[fuente]" is not "[Fuente]", so its key is not read. The save keeps that section as it is, puts
// the title line on top and appends a proper [Fuente] with the default, which the next load then
// finds.
TEST(PrmApp, SectionNamesMatchExactly) {
    Settings s("[fuente]\r\nFuenteVersos=Salmos\r\n");
    mz::TPrmApp prm = s.load();
    EXPECT_EQ(prm.FuenteVersos, "Proverbios");
    mz::SavePrmApp(prm, s.ini);
    EXPECT_EQ(s.file(), "; Kovrin\r\n\r\n[fuente]\r\nFuenteVersos=Salmos\r\n\r\n" + from("[Fuente]"));
    EXPECT_EQ(s.load().FuenteVersos, "Proverbios");
}

// The lower-case key is read, and the save rewrites that same line in the program's spelling while
// the comment after it stays put. No second [Frecuencia] is written; only the two missing sections
// are appended.
TEST(PrmApp, KeyNamesIgnoreCaseAndAreRewrittenInPlace) {
    Settings s("; Kovrin\r\n[Frecuencia]\r\nsegundos=600\r\n; kept\r\n");
    mz::TPrmApp prm = s.load();
    EXPECT_EQ(prm.Segundos, 600);
    prm.Segundos = 1200;
    mz::SavePrmApp(prm, s.ini);
    EXPECT_EQ(s.file(), "; Kovrin\r\n[Frecuencia]\r\nSegundos=1200\r\n; kept\r\n\r\n[Fuente]\r\n"
                        "FuenteVersos=Proverbios\r\n" +
                            from("\r\n[ZefraWnd]"));
}

// A blank line ends what is read of a section: Posicion=4 and Estilo=7 do not load. The save
// writes all six keys right under the header, ahead of the blank line, leaves the hidden lines
// below as they were and appends the two missing sections.
TEST(PrmApp, KeysBehindABlankLineAreHidden) {
    Settings s("; Kovrin\r\n"
               "[ZefraWnd]\r\n"
               "\r\n"
               "Posicion=4\r\n"
               "Estilo=7\r\n");
    mz::TPrmApp prm = s.load();
    EXPECT_EQ(prm.Posicion, 1);
    EXPECT_EQ(prm.Estilo, 3);
    mz::SavePrmApp(prm, s.ini);
    EXPECT_EQ(s.file(), "; Kovrin\r\n"
                        "[ZefraWnd]\r\n"
                        "Desplegado=10\r\n"
                        "AutoHide=1\r\n"
                        "Icono=0\r\n"
                        "Estilo=3\r\n"
                        "Amplitud=40\r\n"
                        "Posicion=1\r\n"
                        "\r\n"
                        "Posicion=4\r\n"
                        "Estilo=7\r\n"
                        "\r\n"
                        "[Fuente]\r\n"
                        "FuenteVersos=Proverbios\r\n"
                        "\r\n"
                        "[Frecuencia]\r\n"
                        "Segundos=900\r\n");
}

TEST(PrmApp, CommentsAndOtherEntriesSurvive) {
    const std::string other = "[Otro]\r\n"
                              "; a comment\r\n"
                              "clave=valor\r\n";
    // The file before the save, and how the saved file must begin.
    const struct {
        std::string before;
        std::string expectedStart;
    } cases[] = {
        // The first line becomes the title line, or one is put on top.
        {"; Mi archivo\r\n" + other, "; Kovrin\r\n" + other},
        {other, "; Kovrin\r\n\r\n" + other},
        {"\r\n" + other, "; Kovrin\r\n\r\n\r\n" + other},
    };
    // Whatever precedes it, the unrelated section loads nothing into the record and can still be
    // read through the same list after the save.
    for (const auto& c : cases) {
        Settings s(c.before);
        mz::TPrmApp prm = s.load();
        EXPECT_EQ(prm, defaults());
        mz::SavePrmApp(prm, s.ini);
        // Only the start is compared; the appended sections follow it.
        EXPECT_EQ(s.file().substr(0, c.expectedStart.size()), c.expectedStart);
        EXPECT_EQ(s.ini.ReadString("Otro", "clave", ""), "valor");
    }
}

// With no file, the load throws FileError, leaves the record as it was, whether all zero or
// already set, and makes no file.
TEST(PrmApp, AFailedLoadLeavesTheRecordAndCreatesNothing) {
    TempDir dir;
    mz::TIniList ini;
    ini.SetIniFilename(dir.file("Kovrin.ini"));
    mz::TPrmApp prm; // all zero, as at start-up
    EXPECT_THROW(mz::LoadPrmApp(prm, ini), mz::FileError);
    EXPECT_EQ(prm, mz::TPrmApp{});
    prm = defaults();
    prm.Estilo = 8;
    const mz::TPrmApp kept = prm;
    EXPECT_THROW(mz::LoadPrmApp(prm, ini), mz::FileError);
    EXPECT_EQ(prm, kept);
    EXPECT_FALSE(dir.exists("Kovrin.ini"));
}

TEST(PrmApp, AFailedSaveKeepsTheOldFileWhole) {
    mz::test::FaultyFileLayer faulty;
    Settings s(kDefaultsFile, faulty);
    mz::TPrmApp prm = s.load();
    prm.FuenteVersos = "Salmos";
    // Armed after the load, so only the save meets the write failure.
    faulty.faults = {{mz::test::FaultyFileLayer::Op::Write, ENOSPC}};
    // The save fails, yet the file on disk is still the old one and no other file is left in the
    // directory, while the list in memory already holds the new value.
    EXPECT_THROW(mz::SavePrmApp(prm, s.ini), mz::FileError);
    EXPECT_EQ(s.file(), kDefaultsFile);
    EXPECT_EQ(s.ini.ReadString("Fuente", "FuenteVersos", ""), "Salmos");
    EXPECT_EQ(s.dir.names(), std::vector<std::string>{"Kovrin.ini"});
}

TEST(PrmApp, TheProgramsListReadsKovrinIniInTheProgramDirectory) {
    // The executable's own directory, read through the Linux /proc link, with a trailing "/" as
    // ProgramDirectory returns it.
    const std::string exeDir = std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/";
    EXPECT_EQ(mz::ProgramDirectory(), exeDir);
    EXPECT_EQ(mz::PrmIniList().IniFilename(), exeDir + "Kovrin.ini");
    EXPECT_EQ(mz::PrmIniList().Title(), "Kovrin");

    TempDir dir;
    // Given without its trailing slash; ProgramDirectory and the list's file name show it with the
    // slash added.
    mz::SetProgramDirectory(dir.dir().substr(0, dir.dir().size() - 1)); // the "/" is added
    EXPECT_EQ(mz::ProgramDirectory(), dir.dir());
    EXPECT_EQ(mz::PrmIniList().IniFilename(), dir.file("Kovrin.ini"));
    dir.write("Kovrin.ini", "");
    // The one-argument forms work on the global record through the list that PrmIniList returns.
    mz::LoadPrmApp(mz::PrmApp);
    EXPECT_EQ(mz::PrmApp, defaults());
    mz::SavePrmApp(mz::PrmApp);
    EXPECT_EQ(dir.read("Kovrin.ini"), kDefaultsFile);
    // Points the program directory back at the executable's directory for the tests that run after
    // this one in the same process.
    mz::SetProgramDirectory(exeDir);
}

} // namespace
