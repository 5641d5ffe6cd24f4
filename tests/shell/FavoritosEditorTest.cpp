// The favourites' statements against hostile input: every text is stored
// exactly as typed or refused with a message naming the character, and the
// other favourites stay byte for byte as they were; failed statements leave
// the table whole.
#include "shell/FavoritosEditor.h"
#include "platform/Win1252.h"
#include "sqlxml/XmlSqlDb.h"
#include "tests/shell/ShellFixtures.h"
#include "tests/support/FaultyFileLayer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace mz::test {
namespace {

using Box = TFavoritosEditor::TBox;

// The whole file in binary mode, so "\r\n" endings survive the comparison; a file that cannot be
// opened reads as empty.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// IDs 1 to 3, so the next favourite added gets "4".
const std::vector<TableDir::Row> kRows = {
    {"1", "Amor", "1Co:13:4-7"}, {"2", "Paz", "Jn:14:27"}, {"3", "Fe", "Heb:11:1"}};

// What the table must hold: the rows given and the last ID given out,
// written by the same fixture into a directory of its own.
std::string Expected(const std::vector<TableDir::Row>& rows, int lastID = 4) {
    TableDir d;
    d.favourites(rows);
    std::string bytes = Read(d.dir() + "Favoritos.xml");
    // The fixture writes lastid as the number of rows, but the table's counter never goes back.
    // After deleting row 2, three rows remain and the fixture writes lastid="3", which is replaced
    // by lastid="4".
    const std::string written = "lastid=\"" + std::to_string(rows.size()) + "\"";
    return bytes.replace(bytes.find(written), written.size(), "lastid=\"" + std::to_string(lastID) + "\"");
}

// The refusal message for the text typed into that box, or nullopt when the box accepts it.
std::optional<std::string> Refusal(const std::string& utf8, Box box = Box::Titulo) {
    return TFavoritosEditor::Refusal(box, utf8ToCodePoints(utf8));
}

struct Case {
    const char* what;
    std::string titulo, versoID; // UTF-8
    const char* refused;         // a part of the message, or null when stored
};

// Stored are the characters of the statement dialect and of XML markup, blanks, empty texts, a tab
// and Windows-1252 letters. Refused are '"', '#', '<', line breaks, control characters and
// anything outside the code page, with the message naming the character between « and » or by its
// U+ number.
const Case kCases[] = {
    {"comma in the title", "Paz, amor", "Jn:14:27", nullptr},
    {"comma in both", "Uno, dos, tres", "Jn:3:16,17", nullptr},
    {"single quote", "It's \u00abbien\u00bb", "Sal:23:1", nullptr},
    {"greater than", "a > b", "Sal:1:1", nullptr},
    {"ampersand", "Pan & vino", "Mt:26:26", nullptr},
    {"percent", "100% fiel", "Sal:100:5", nullptr},
    {"words of the dialect", "(Salmo) = where ID= 1 set VALUES", "Sal:23:1-6", nullptr},
    {"blanks around", "  Paz  ", " Jn:14:27 ", nullptr},
    {"empty", "", "", nullptr},
    {"empty reference", "Sin cita", "", nullptr},
    {"tab pasted", "a\tb", "Gn:1:1", nullptr},
    {"35 accented letters",
     "\u00c1\u00e9\u00ed\u00f3\u00fa\u00f1\u00d1\u00fc\u00dc\u00bf\u00a1\u00e0\u00e8\u00ec\u00f2"
     "\u00f9\u00e7\u00c7\u00e2\u00ea\u00ee\u00f4\u00fb\u00e4\u00eb\u00ef\u00f6\u00c9\u00cd"
     "\u00d3\u00da\u00c0\u00c8\u00cc\u00d2",
     "Ap:22:21", nullptr},
    {"Windows-1252 beyond Latin-1", "\u20ac \u2014 \u201cs\u00ed\u201d \u2026", "Ro:8:28", nullptr},
    {"double quote", "Dijo \"venid\"", "Mt:11:28", "\u00ab\"\u00bb"},
    {"hash", "Promesa #1", "Jn:3:16", "\u00ab#\u00bb"},
    {"less than", "a < b", "Jn:3:16", "\u00ab<\u00bb"},
    {"carriage return", "Uno\rDos", "Jn:3:16", "salto de l\u00ednea"},
    {"line feed", "Uno\nDos", "Jn:3:16", "salto de l\u00ednea"},
    {"outside the code page", "Shalom \u05e9\u05dc\u05d5\u05dd", "Jn:3:16", "U+05E9"},
    {"emoji", "Paz \U0001F54A", "Jn:14:27", "U+1F54A"},
    {"control character",
     "a\x01"
     "b",
     "Jn:3:16", "de control U+0001"},
    {"hash in the reference", "Paz", "Jn:14:27#", "La referencia"},
};

TEST(FavoritosEditor, EachHostileTextIsStoredAsTypedOrRefused) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        TableDir dir;
        dir.favourites(kRows);
        const std::string before = Read(dir.dir() + "Favoritos.xml");
        // The title is checked first, and the reference only when the title passes, so a case is
        // judged by the first box that refuses.
        const auto refusal = TFavoritosEditor::Refusal(Box::Titulo, utf8ToCodePoints(c.titulo))
                                 ? Refusal(c.titulo)
                                 : Refusal(c.versoID, Box::VersoID);
        if (c.refused) {
            ASSERT_TRUE(refusal);
            EXPECT_NE(refusal->find(c.refused), std::string::npos) << *refusal;
            continue;
        }
        ASSERT_FALSE(refusal) << *refusal;

        TXmlSqlDb db;
        db.SetDataBase(dir.dir());
        TFavoritosEditor editor(db);
        // A missing refusal means the add succeeded; otherwise the message explains the failure.
        const auto failure = editor.Add(cp(c.titulo), cp(c.versoID));
        ASSERT_FALSE(failure) << *failure;
        EXPECT_EQ(editor.LastID(), "4");
        auto rows = kRows;
        rows.push_back({"4", c.titulo, c.versoID});
        // The whole file must match, so the three old rows stay byte for byte and the new one
        // holds the text as typed.
        EXPECT_EQ(Read(dir.dir() + "Favoritos.xml"), Expected(rows));

        // Changing another favourite to the same text touches only that one.
        ASSERT_FALSE(editor.Change("2", cp(c.titulo), cp(c.versoID)));
        rows[1] = {"2", c.titulo, c.versoID};
        EXPECT_EQ(Read(dir.dir() + "Favoritos.xml"), Expected(rows));
        // The other rows and lastid="4" stay after the delete.
        ASSERT_FALSE(editor.Delete("2"));
        rows.erase(rows.begin() + 1);
        EXPECT_EQ(Read(dir.dir() + "Favoritos.xml"), Expected(rows));
        // No statement leaves the database open.
        EXPECT_FALSE(db.Active());
    }
}

TEST(FavoritosEditor, AFailedStatementIsReportedAndChangesNothing) {
    TableDir dir;
    dir.favourites(kRows);
    const std::string before = Read(dir.dir() + "Favoritos.xml");
    // Every statement here needs a create that fails.
    FaultyFileLayer files({FaultyFileLayer::Fault(FaultyFileLayer::Op::Create)});
    TXmlSqlDb db(files);
    db.SetDataBase(dir.dir());
    TFavoritosEditor editor(db);
    // The braced list runs all four statements in order before any result is checked; each must
    // fail with a message beginning "Error".
    for (const auto& failure : {editor.Add("Nuevo", "Gn:1:1"), editor.Add("Con, coma", "Gn:1:1"),
                                editor.Change("2", "Otro", "Gn:1:2"), editor.Delete("3")}) {
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->rfind("Error", 0), 0u) << *failure;
    }
    EXPECT_EQ(Read(dir.dir() + "Favoritos.xml"), before);

    // Without a table file nothing is written anywhere.
    TableDir empty;
    TXmlSqlDb db2;
    db2.SetDataBase(empty.dir());
    EXPECT_TRUE(TFavoritosEditor(db2).Add("Nuevo", "Gn:1:1"));
    EXPECT_TRUE(TFavoritosEditor(db2).Change("x", "Nuevo", "Gn:1:1")) << "no favourite chosen";
}

} // namespace
} // namespace mz::test
