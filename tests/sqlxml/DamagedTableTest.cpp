// Table files whose lines do not fit the format: every statement reports what
// is wrong, naming the file, and a statement that would change the table
// leaves it and its backup as they were.
#include "sqlxml/XmlSqlDb.h"
#include "tests/sqlxml/Fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace mz::test;

const std::string kHeader =
    "<table fields=\"ID,Titulo,VersoID\" types=\"autoinc,string,string\" lastid=\"9\">\r\n";
const std::string kEnd = "</table>\r\n";

// One damaged file: a label for failure output, its exact bytes, and the problem text the engine
// must report.
struct Shape {
    const char* name;
    std::string bytes;
    // The expected message is "Error: Damaged table file T.xml: " followed by this.
    std::string problem; // after "Error: Damaged table file T.xml: "
};

const Shape kShapes[] = {
    {"record before the header",
     kDecl + "\r\n" + Record({"1", "a", "Gn:1:1"}) + kHeader + Record({"2", "b", "Gn:1:2"}) + kEnd,
     "the record at line 2 comes before the header"},
    {"the smallest such file", "<record\n<tablefields", "the record at line 1 comes before the header"},
    {"second, wider header",
     kDecl + "\r\n" + kHeader + Record({"1", "a", "Gn:1:1"}) +
         "<table fields=\"ID,Titulo,VersoID,Nota,Fecha\" types=\"autoinc,string,string,string,string\">\r\n" +
         Record({"2", "b", "Gn:1:2", "n", "f"}) + kEnd,
     "a second header at line 8 (the first is at line 2)"},
    {"more values than columns",
     kDecl + "\r\n" + kHeader + Record({"1", "a", "Gn:1:1", "extra"}) + Record({"2", "b", "Gn:1:2"}) + kEnd,
     "the record at line 3 has more values than the header has columns"},
    {"record without its end",
     kDecl + "\r\n" + kHeader + "\t<record>\r\n\t\t<field>1</field>\r\n\t\t<field>a</field>\r\n" +
         Record({"2", "b", "Gn:1:2"}) + kEnd,
     "the record at line 3 has no end before line 6"},
    {"end marker inside a record", kDecl + "\r\n" + kHeader + "\t<record>\r\n\t\t<field>1</field>\r\n" + kEnd,
     "the record at line 3 has no end before line 5"},
    {"file cut inside a record",
     kDecl + "\r\n" + kHeader + Record({"1", "a", "Gn:1:1"}) + "\t<record>\r\n\t\t<field>2</field>\r\n",
     "the record at line 8 is cut off by the end of the file"},
};

// Statements of every kind, covering reading with and without a condition and order, deleting,
// updating and both insert forms. Each must meet the damage before it changes anything.
const char* const kStatements[] = {
    "select * from T",
    "select * from T order by ID",
    "select Titulo from T where ID = 2 order by Titulo",
    "select * from T where VersoID like \"Gn:%\"",
    "delete from T where ID = 1",
    "delete from T",
    "update T set Titulo=\"x\" where ID = 2",
    "insert into T(Titulo, VersoID) values(\"x\", \"Jn:1:1\"",
    "insert into T values(\"0\", \"x\", \"Jn:1:1\"",
};

// Each pair gets a fresh directory, so a change made by one statement could not hide another's.
// The file must stay byte for byte as written, and no backup or temporary file may be left.
TEST(DamagedTables, EveryStatementReportsAndNoneChangesTheFile) {
    for (const Shape& shape : kShapes) {
        for (const char* sql : kStatements) {
            TestDir dir;
            dir.write("T.xml", shape.bytes);
            const Outcome o = Exec(dir, sql);
            // The run still counts as complete; the damage shows only in its message.
            EXPECT_TRUE(o.complete) << shape.name << ": " << sql;
            EXPECT_EQ(o.message(), "Error: Damaged table file T.xml: " + shape.problem)
                << shape.name << ": " << sql;
            EXPECT_EQ(dir.read("T.xml"), shape.bytes) << shape.name << ": " << sql;
            EXPECT_FALSE(dir.exists("T.xml.bak")) << shape.name << ": " << sql;
            EXPECT_FALSE(dir.exists("T.xml.tmp")) << shape.name << ": " << sql;
        }
    }
}

// Through the dataset the report arrives as a single "Result" field holding the message, the same
// shape a non-select statement yields.
TEST(DamagedTables, TheDatasetOpensOnTheMessage) {
    for (const Shape& shape : kShapes) {
        TestDir dir;
        dir.write("T.xml", shape.bytes);
        mz::TXmlSqlDb db;
        db.SetDataBase(dir.dir());
        db.SetSql("select * from T order by ID");
        db.Open();
        ASSERT_EQ(db.FieldCount(), 1) << shape.name;
        EXPECT_EQ(db.Fields(0).FieldName(), "Result");
        EXPECT_EQ(db.Fields(0).AsString(), "Error: Damaged table file T.xml: " + shape.problem);
    }
}

TEST(DamagedTables, AShortRecordIsWholeAndKeepsItsPlace) {
    // A record that reaches its end line early reads its missing columns as
    // empty; writing the table back keeps every line of it.
    TestDir dir;
    const std::string bytes = kDecl + "\r\n" + kHeader +
                              "\t<record>\r\n\t\t<field>1</field>\r\n\t</record>\r\n" +
                              Record({"2", "b", "Gn:1:2"}) + kEnd;
    dir.write("T.xml", bytes);
    // Ordering by Titulo puts the short record first, since its empty title sorts before "b".
    EXPECT_EQ(Exec(dir, "select * from T order by Titulo").cells,
              (std::vector<std::string>{"ID", "Titulo", "VersoID", "1", "", "", "2", "b", "Gn:1:2"}));
    EXPECT_EQ(Exec(dir, "update T set Titulo=\"c\" where ID = 2").message(), "Command finished succesfully");
    // Only record 2 changes. The short record is written back as the same three lines, not padded
    // with empty fields.
    EXPECT_EQ(dir.read("T.xml"), kDecl + "\r\n" + kHeader +
                                     "\t<record>\r\n\t\t<field>1</field>\r\n\t</record>\r\n" +
                                     Record({"2", "c", "Gn:1:2"}) + kEnd);
}

// A string grid used with positions outside its cells reads "" and 0, and ignores writes and
// deletes there.
TEST(StoreCells, MisuseReadsEmptyAndChangesNothing) {
    mz::TLogFile log;
    mz::TStrGrid g(log);
    EXPECT_EQ(g.Cell(0, 0), "");
    g.AddRow({"a", "b"});
    // Set after AddRow so that exactly columns 0 and 1 exist; column 2 and row 1 are then just
    // outside.
    g.ColCount = 2;
    const struct { int c, r; } outside[] = {{-1, 0}, {2, 0}, {0, 1}, {0, -1}, {5, 9}};
    for (const auto& at : outside) {
        EXPECT_EQ(g.Cell(at.c, at.r), "") << at.c << "," << at.r;
        g.SetCell(at.c, at.r, "x");
        EXPECT_EQ(g.RowObject(at.r), 0);
    }
    g.SetRowObject(-1, 3);
    g.DeleteRow(4);
    g.DeleteRow(-1);
    // After every out-of-range call above, the single row is exactly as added.
    EXPECT_EQ(g.Cells(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(g.RowCount, 1);
}

} // namespace
