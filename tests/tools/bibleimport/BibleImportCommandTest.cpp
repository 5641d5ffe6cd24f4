// Runs the bibleimport command as a user would: against the installed
// Reina-Valera 1909 and King James modules, and against small modules that the
// test writes into a SWORD library of its own.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <rawtext.h>
#include <versekey.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// The whole file as bytes; a file that cannot be opened yields "".
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// status stays -1 when the command did not exit normally.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

class BibleImportCommand : public ::testing::Test {
protected:
    // `swordPath` empty: the machine's own SWORD library.
    Outcome run(const std::string& args, const fs::path& swordPath = {}) {
        // SWORD_PATH is set only for this command. The executable is quoted, but `args` go in as
        // given, so callers quote paths themselves. Stdout and stderr go to files in dir_ that are
        // overwritten by each run.
        std::string command;
        if (!swordPath.empty())
            command = "SWORD_PATH='" + swordPath.string() + "' ";
        command += std::string("'") + MZ_BIBLEIMPORT_EXE + "' " + args + " >'" + (dir_ / "out").string() +
                   "' 2>'" + (dir_ / "err").string() + "'";
        Outcome r;
        // std::system returns a wait status; only a normal exit yields a code.
        const int raw = std::system(command.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = readFile(dir_ / "out");
        r.err = readFile(dir_ / "err");
        return r;
    }

    // A SWORD library holding one module described by `conf`.
    fs::path library(const std::string& name, const std::string& conf) {
        // Writes mods.d/<name>.conf as a section header followed by `conf`. The root is returned
        // for use as SWORD_PATH.
        const fs::path root = dir_ / "library";
        fs::create_directories(root / "mods.d");
        std::ofstream(root / "mods.d" / (name + ".conf")) << "[" << name << "]\n" << conf;
        return root;
    }

    // A King James Bible module with the given OSIS entries.
    fs::path bible(const std::vector<std::pair<std::string, std::string>>& entries) {
        // A RawText module named Prueba, UTF-8 OSIS text with KJV versification, stored under the
        // library's modules tree.
        const fs::path root = library("Prueba", "DataPath=./modules/texts/rawtext/prueba/\nModDrv=RawText\n"
                                                "SourceType=OSIS\nEncoding=UTF-8\nVersification=KJV\n");
        const fs::path data = root / "modules/texts/rawtext/prueba";
        fs::create_directories(data);
        // createModule makes the empty data files; each entry is then stored at the verse its
        // reference parses to.
        sword::RawText::createModule(data.c_str());
        sword::RawText module(data.c_str());
        sword::VerseKey key;
        for (const auto& [ref, text] : entries) {
            key.setText(ref.c_str());
            module.setKey(key);
            module.setEntry(text.c_str());
        }
        return root;
    }

    mz::test::TempDir tmp_{"bibleimport-"};
    // The directory without its trailing separator, so path joins don't double it. It depends on
    // tmp_ being declared, and so built, first.
    const fs::path dir_ = tmp_.dir().substr(0, tmp_.dir().size() - 1);
};

// The default run imports the installed module into RV1960n.xml. The output must match the shipped
// table exactly; sizes are compared first so a mismatch reports both lengths.
TEST_F(BibleImportCommand, RegeneratesTheShippedTableByteForByte) {
    const fs::path output = dir_ / "RV1960n.xml";
    const Outcome r = run("--output '" + output.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              output.string() + ": 31106 versículos de spaRV1909eb (numeración: spaRV1909eb.numbering)\n");
    const std::string shipped = readFile(MZ_SOURCE_DIR "/data/RV1960n.xml");
    const std::string made = readFile(output);
    EXPECT_EQ(made.size(), shipped.size());
    EXPECT_TRUE(made == shipped) << "data/RV1960n.xml differs from a fresh import";
    // The table was written beside its name and renamed: no temporary file stays.
    std::vector<std::string> names;
    // Only the table and the two capture files may remain.
    for (const auto& entry : fs::directory_iterator(dir_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"RV1960n.xml", "err", "out"}));
}

// A module that does not fit the numbering exits 1. Its message lists each differing book with the
// verse it lacks, and no output file is left.
TEST_F(BibleImportCommand, NamesTheBooksOfAModuleThatDoesNotFit) {
    // The King James text lacks the table's four extra verses.
    const Outcome r = run("-m engKJV2006eb -o '" + (dir_ / "kjv.xml").string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "bibleimport: el módulo «engKJV2006eb» no cabe en la numeración de la tabla; difieren "
                     "Salmos (falta 47:10), 2 Corintios (falta 13:15), 1 San Pedro (falta 5:15), 3 San Juan "
                     "(falta 1:15)\n");
    EXPECT_FALSE(fs::exists(dir_ / "kjv.xml"));
}

// Each misuse exits 2 with a message on stderr and nothing on stdout. --help exits 0 and prints
// the usage on stdout.
TEST_F(BibleImportCommand, RefusesWrongUsage) {
    struct Case {
        const char* args;
        const char* err;
    };
    const Case cases[] = {
        {"--frobnicate",
         "bibleimport: opción desconocida «--frobnicate» (bibleimport --help muestra las opciones)\n"},
        {"-x", "bibleimport: opción desconocida «-x» (bibleimport --help muestra las opciones)\n"},
        {"RV.xml", "bibleimport: argumento de más «RV.xml» (bibleimport --help muestra las opciones)\n"},
        {"-o", "bibleimport: falta el valor de -o\n"},
        {"--module=", "bibleimport: falta el valor de --module\n"},
    };
    for (const auto& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.err, c.err) << c.args;
        EXPECT_EQ(r.out, "") << c.args;
    }
    const Outcome help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Uso: bibleimport")) << help.out;
}

// A prior table at the output path must survive a failed run untouched. The message lists the
// installed Bibles, including the default module.
TEST_F(BibleImportCommand, ReportsAModuleThatIsNotInstalled) {
    const fs::path output = dir_ / "RV1960n.xml";
    std::ofstream(output) << "earlier table";
    const Outcome r = run("-m NoExiste -o '" + output.string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(
        r.err.starts_with("bibleimport: el módulo «NoExiste» no está instalado (Biblias instaladas: "))
        << r.err;
    EXPECT_NE(r.err.find("spaRV1909eb"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(output), "earlier table");
}

// A library whose only module is a lexicon; the refusal names the module's type.
TEST_F(BibleImportCommand, ReportsAModuleThatIsNotABible) {
    const fs::path sword =
        library("Lexico", "DataPath=./modules/lexdict/rawld/lexico/lexico\nModDrv=RawLD\n");
    const Outcome r = run("-m Lexico -o '" + (dir_ / "t.xml").string() + "'", sword);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "bibleimport: el módulo «Lexico» no es una Biblia (es del tipo «Lexicons / Dictionaries»)\n");
}

// The second verse holds a character outside Windows-1252. The error names that verse's reference,
// the character and its code point.
TEST_F(BibleImportCommand, NamesTheVerseWhoseTextWindows1252CannotHold) {
    const fs::path sword =
        bible({{"Gen 1:1", "<w>En el principio</w>"}, {"Gen 1:2", "Y la tierra (ἔρημος)"}});
    const Outcome r = run("-m Prueba -o '" + (dir_ / "t.xml").string() + "'", sword);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "bibleimport: el módulo «Prueba» tiene en Gn:1:2 «ἔ» (U+1F14) no cabe en Windows-1252\n");
}

TEST_F(BibleImportCommand, ReportsAFaultyNumberingFileWithItsLine) {
    const fs::path sword = bible({{"Gen 1:1", "En el principio"}});
    const fs::path numbering = dir_ / "prueba.numbering";
    std::ofstream(numbering) << "# prueba\nGn:1:1 = Gn:1:2 / \"no está\"\n";
    const Outcome bad =
        run("-m Prueba -n '" + numbering.string() + "' -o '" + (dir_ / "t.xml").string() + "'", sword);
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err,
              "bibleimport: prueba.numbering: línea 2: dividir en 2 trozos no da los 1 versículos del "
              "destino\n");

    const Outcome missing = run("-m Prueba -n '" + (dir_ / "nada.numbering").string() + "'", sword);
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.starts_with("bibleimport: no se puede leer el archivo de numeración "))
        << missing.err;
}

TEST_F(BibleImportCommand, ReportsAnOutputItCannotWrite) {
    // The output's directory does not exist, and the message names that directory.
    const Outcome r = run("-o '" + (dir_ / "no-such-dir" / "RV1960n.xml").string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.starts_with("bibleimport: no se puede escribir " + (dir_ / "no-such-dir").string()))
        << r.err;
}

} // namespace
