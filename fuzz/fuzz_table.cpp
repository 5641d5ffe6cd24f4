// Table file contents: the input is written as table "T" (beside an intact
// favourites table) and read by SELECTs with and without WHERE and ORDER BY,
// then changed by DELETE, UPDATE and INSERT and read again. The columns the
// statements name are those of the favourites and verse tables, which the
// seed corpus holds.
//
// A table whose SELECT * the engine refuses as damaged must come through the
// changing statements byte for byte: a statement never rewrites a file the
// reader could not take whole. The intact table beside it never changes.
#include "fuzz/Check.h"
#include "fuzz/MemoryFiles.h"
#include "fuzz/Tables.h"
#include "sqlxml/XmlSqlDb.h"

#include <cstdint>
#include <string>

using namespace mz;

namespace {

const char* const kReads[] = {
    "select * from T",
    "select * from T where ID = 6",
    "select ID, Titulo from T where Titulo = \"amor\" order by ID",
    "select * from T order by ID desc",
    "select * from T order by Titulo",
    "select VerseText from T where VerseID = \"Gn:1:1\"",
    "select * from T order by VerseID desc",
};

const char* const kChanges[] = {
    "delete from T where ID = 5",
    "update T set Titulo = \"nuevo\" where ID = 6",
    "insert into T(Titulo, VersoID) values(\"otro\", \"Jn:1:1\")",
    "update T set VerseText = \"x\" where VerseID = \"Gn:1:2\"",
    "delete from T",
};

void Run(TXmlSqlDb& db, const char* sql) {
    db.SetSql(sql);
    db.Open();
    db.First();
    while (!db.Eof()) {
        for (int f = 0; f < db.FieldCount(); ++f)
            (void)db.Fields(f).AsString();
        db.Next();
    }
    db.Close();
}

// True when SELECT * answered with the engine's message instead of data.
bool Refused(TXmlSqlDb& db) {
    db.SetSql("select * from T");
    db.Open();
    const bool refused = !db.Log().LastMessage.empty();
    db.Close();
    return refused;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024)
        return 0;
    const std::string root = fuzz::TMemoryFiles::Root;
    const std::string table(reinterpret_cast<const char*>(data), size);
    fuzz::TMemoryFiles files;
    files.Files[root + "T.xml"] = table;
    files.Files[root + "Favoritos.xml"] = fuzz::FavoritosTable();

    TXmlSqlDb db(files);
    db.SetDataBase(root);
    // Read once in blocks and once mapped, as the real layer does.
    for (const bool map : {false, true}) {
        files.MapFiles = map;
        for (const char* sql : kReads)
            Run(db, sql);
    }
    const bool damaged = Refused(db);
    for (const char* sql : kChanges) {
        Run(db, sql);
        if (damaged)
            FUZZ_CHECK(files.Files[root + "T.xml"] == table, "a damaged table was rewritten");
        Run(db, "select * from T order by ID");
    }
    FUZZ_CHECK(files.Files[root + "Favoritos.xml"] == fuzz::FavoritosTable(), "the other table changed");
    return 0;
}
