/*
 * Injects file-system failures into rewrites, table creation and drops, and checks what a failure
 * leaves behind. A failing statement must report "Error: Finding table", keep the table's bytes,
 * keep the previous backup where that is still possible, and leave no ".tmp" or ".new" file. Each
 * NamedFault pairs a readable label with the fault list a FaultyFileLayer is built from. The fault
 * list is then crossed with the statements in kRewrites. One test instead puts a directory where
 * the backup goes, and one drives the TXmlSqlDb dataset rather than the grid.
 */
#include "sqlxml/XmlSqlDb.h"
#include "tests/sqlxml/Fixtures.h"
#include "tests/support/FaultyFileLayer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace {

using namespace mz::test;

using Op = FaultyFileLayer::Op;

// The faults a rewrite can meet, by name.
struct NamedFault {
    // Appended to every expectation message, so a failure names the step that broke.
    const char* name;
    // Handed unchanged to the FaultyFileLayer constructor; a fault may hold more than one entry.
    std::vector<FaultyFileLayer::Fault> faults;
};

// The errno values are the standard ones: EIO for an input/output error, ENOSPC for no space left
// and EACCES for permission denied. The labels say which step of the rewrite each entry targets.
const NamedFault kRenameToBackup{"the table cannot be moved to its backup", {{Op::Rename, EIO, "", ".bak"}}};
const NamedFault kRenameIntoPlace{"the new file cannot take the table's name", {{Op::Rename, EIO, ".new"}}};
// Two renames fail in a row, so the table ends up under no name at all; the recovery test uses
// this fault on its own.
const NamedFault kRenameIntoPlaceAndBack{"the new file cannot take the table's name nor the backup go back",
                                         {{Op::Rename, EIO, ".new"}, {Op::Rename, EIO, ".bak"}}};
const NamedFault kRenameReady{"the finished new file cannot be marked complete",
                              {{Op::Rename, EIO, "", ".new"}}};
const NamedFault kWriteHalfway{"a write stops part-way", {{Op::Write, ENOSPC}}};
const NamedFault kSync{"the new file cannot be synced", {{Op::Sync, EIO}}};
const NamedFault kCreateFails{"the new file cannot be created", {{Op::Create, EACCES}}};
const NamedFault kReadHalfway{"the table cannot be read to its end", {{Op::Read, EIO}}};

// The insert has no closing parenthesis; the insert cases in StatementTest show that this form
// stores the last value without a stray ")".
const char* kRewrites[] = {
    "insert into Favoritos(Titulo, VersoID) values(\"Fe\", \"Heb:11:1\"",
    "update Favoritos set Titulo=\"x\" where ID=6",
    "delete from Favoritos where ID = 5",
    "delete from Favoritos",
};

// Every fault is tried with every rewrite, each in a fresh directory. The backup is seeded with
// "previous backup" so that any move or overwrite of it shows up. kRenameIntoPlaceAndBack is left
// out here because it leaves the table missing.
TEST(Faults, NoFailedRewriteChangesTheTableOrItsBackup) {
    for (const NamedFault* fault : {&kRenameToBackup, &kRenameIntoPlace, &kRenameReady, &kWriteHalfway,
                                    &kSync, &kCreateFails, &kReadHalfway}) {
        for (const char* sql : kRewrites) {
            TestDir dir;
            dir.write("Favoritos.xml", Favoritos());
            dir.write("Favoritos.xml.bak", "previous backup");
            FaultyFileLayer layer(fault->faults);
            const Outcome o = Exec(dir, sql, layer);
            const std::string label = std::string(sql) + " when " + fault->name;
            EXPECT_EQ(o.message(), "Error: Finding table") << label;
            EXPECT_EQ(dir.read("Favoritos.xml"), Favoritos()) << label;
            // Once the table has moved to its backup, putting it back uses
            // the backup's name: only the faults before that keep the old one.
            if (fault != &kRenameIntoPlace) {
                EXPECT_EQ(dir.read("Favoritos.xml.bak"), "previous backup") << label;
            }
            EXPECT_FALSE(dir.exists("Favoritos.xml.tmp")) << label;
            EXPECT_FALSE(dir.exists("Favoritos.xml.new")) << label;
        }
    }
}

// Runs on the real file layer. The file inside the directory proves the directory was neither
// deleted nor replaced.
TEST(Faults, ABackupThatCannotBeReplacedStopsTheRewrite) {
    // A directory in the backup's place cannot be deleted or replaced.
    for (const char* sql : kRewrites) {
        TestDir dir;
        dir.write("Favoritos.xml", Favoritos());
        std::filesystem::create_directories(dir.file("Favoritos.xml.bak/keep"));
        EXPECT_EQ(Exec(dir, sql).message(), "Error: Finding table") << sql;
        EXPECT_EQ(dir.read("Favoritos.xml"), Favoritos()) << sql;
        EXPECT_TRUE(std::filesystem::exists(dir.file("Favoritos.xml.bak/keep"))) << sql;
        EXPECT_FALSE(dir.exists("Favoritos.xml.new")) << sql;
    }
}

// After the failure the table name is gone and the backup holds the original. The next select, on
// the default layer, must answer with the insert's record 8, so it reads the complete ".new"
// content, while the backup stays the original.
TEST(Faults, ATableCaughtWithoutItsNameComesBackOnTheNextStatement) {
    // Neither the new file nor the backup can be renamed: the statement
    // fails, and the next statement finds the complete new content.
    TestDir dir;
    dir.write("Favoritos.xml", Favoritos());
    FaultyFileLayer layer(kRenameIntoPlaceAndBack.faults);
    EXPECT_EQ(Exec(dir, kRewrites[0], layer).message(), "Error: Finding table");
    EXPECT_FALSE(dir.exists("Favoritos.xml"));
    EXPECT_EQ(dir.read("Favoritos.xml.bak"), Favoritos());

    const Outcome o = Exec(dir, "select ID from Favoritos");
    EXPECT_EQ(o.cells, (std::vector<std::string>{"ID", "5", "6", "7", "8"}));
    EXPECT_EQ(dir.read("Favoritos.xml.bak"), Favoritos());
}

// A create that fails while creating, writing or syncing leaves neither the table nor its
// temporary file.
TEST(Faults, CreateTableLeavesNoHalfFile) {
    for (const NamedFault* fault : {&kWriteHalfway, &kSync, &kCreateFails}) {
        TestDir dir;
        FaultyFileLayer layer(fault->faults);
        EXPECT_EQ(Exec(dir, "create table T (a text)", layer).message(), "Error: Finding table");
        EXPECT_FALSE(dir.exists("T.xml"));
        EXPECT_FALSE(dir.exists("T.xml.tmp"));
    }
}

// A drop moves the table to its backup; when that rename fails, the table stays where it was with
// its bytes.
TEST(Faults, DropTableThatCannotMoveReportsTheFailure) {
    TestDir dir;
    dir.write("Favoritos.xml", Favoritos());
    FaultyFileLayer layer(kRenameToBackup.faults);
    EXPECT_EQ(Exec(dir, "drop table Favoritos", layer).message(), "Error: Finding table");
    EXPECT_EQ(dir.read("Favoritos.xml"), Favoritos());
}

// TXmlSqlDb reports a failed rewrite as the value of its "Result" field, not as an exception or an
// empty dataset.
TEST(Faults, TheDatasetReportsTheFailureAsItsResult) {
    TestDir dir;
    dir.write("Favoritos.xml", Favoritos());
    FaultyFileLayer layer(kWriteHalfway.faults);
    mz::TXmlSqlDb db(layer);
    db.SetDataBase(dir.dir());
    db.SetSql(kRewrites[0]);
    db.Open();
    EXPECT_EQ(db.FieldByName("Result").AsString(), "Error: Finding table");
}

} // namespace
