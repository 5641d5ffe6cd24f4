// Statements as a user may type them, run through the dataset the program
// uses, on a private in-memory copy of two small tables. The input is the
// statement text (Windows-1252 bytes, several statements split by ";").
// Every record and field of the result is read, and the dataset is opened a
// second time, as a grid refresh does.
#include "fuzz/Check.h"
#include "fuzz/MemoryFiles.h"
#include "fuzz/Tables.h"
#include "sqlxml/XmlSqlDb.h"

#include <cstdint>
#include <string>

using namespace mz;

namespace {

void ReadAll(TXmlSqlDb& db) {
    size_t bytes = 0;
    db.First();
    while (!db.Eof()) {
        for (int f = 0; f < db.FieldCount(); ++f)
            bytes += db.Fields(f).AsString().size();
        db.Next();
    }
    FUZZ_CHECK(db.RecordCount() >= 0, "record count");
    (void)bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096)
        return 0; // statements are typed, not pasted books
    fuzz::TMemoryFiles files;
    files.MapFiles = size % 2 == 1; // both ways of reading, as the input has it
    files.Files[std::string(fuzz::TMemoryFiles::Root) + "Favoritos.xml"] = fuzz::FavoritosTable();
    files.Files[std::string(fuzz::TMemoryFiles::Root) + "RV1960n.xml"] = fuzz::VersesTable();

    TXmlSqlDb db(files);
    db.SetDataBase(fuzz::TMemoryFiles::Root);
    db.SetSql(std::string(reinterpret_cast<const char*>(data), size));
    for (int round = 0; round < 2; ++round) {
        db.Open();
        ReadAll(db);
        db.Close();
    }
    // The tables the statement left are still read whole by the program's own
    // statements.
    for (const char* sql : {"select * from Favoritos order by ID", "select * from RV1960n where ID = 1"}) {
        db.SetSql(sql);
        db.Open();
        ReadAll(db);
        db.Close();
    }
    return 0;
}
