// The xmlsql tool as users run it: output, conversions and exit status.
#include "tests/sqlxml/Fixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>
#include <vector>

namespace {

// The tool's standard output and exit status; standard error is discarded.
struct ToolRun {
    std::string out;
    int status;
};

// Wraps the text in single quotes for the shell and turns each embedded quote into '\'' (close,
// escaped quote, reopen): it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs XMLSQL_BIN through the shell with `args` appended as they are, so callers quote them. Reads
// its output to the end in 4096-byte chunks and takes the exit code from pclose's status.
ToolRun Xmlsql(const std::string& args) {
    const std::string cmd = std::string(XMLSQL_BIN) + " " + args + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ToolRun r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
        r.out.append(buf.data(), n);
    r.status = WEXITSTATUS(pclose(p));
    return r;
}

// Each test gets a fresh directory holding Favoritos.xml, with CRLF line ends, a header with
// lastid 1 and one record whose title is stored in single-byte form.
class XmlsqlTool : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("Favoritos.xml",
                  mz::test::crlf({"<?xml version='1.0' encoding='ISO-8859-1'?>",
                                  "<table fields=\"ID,Titulo,VersoID\" types=\"autoinc,string,string\" "
                                  "lastid=\"1\">",
                                  "\t<record>", "\t\t<field>1</field>", "\t\t<field>G\xE9nesis</field>",
                                  "\t\t<field>Gn:1:1</field>", "\t</record>", "</table>"}));
    }
    mz::test::TestDir dir;
};

TEST_F(XmlsqlTool, PrintsFieldsAndRecordsInUtf8) {
    // The directory is given without its trailing separator.
    const std::string d = dir.dir().substr(0, dir.dir().size() - 1);
    // The lowercase table name still finds Favoritos.xml. The output is a tab-separated header
    // line and then the rows, with the title in UTF-8.
    ToolRun r = Xmlsql(Quote(d) + " 'select * from favoritos'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "ID\tTitulo\tVersoID\n1\tG\xC3\xA9nesis\tGn:1:1\n");

    // --raw prints the stored single byte unconverted.
    r = Xmlsql("--raw " + Quote(d) + " 'select Titulo from Favoritos'");
    EXPECT_EQ(r.out, "Titulo\nG\xE9nesis\n");

    // The title arrives as UTF-8 on the command line. The tool prints 2, one past the file's
    // lastid of 1, under a Result line, and the file then holds the single-byte form.
    r = Xmlsql(Quote(d) + " " +
               Quote("insert into Favoritos(Titulo, VersoID) values(\"\xC3\x89xodo\", \"Ex:1:1\""));
    EXPECT_EQ(r.out, "Result\n2\n");
    EXPECT_NE(dir.read("Favoritos.xml").find("<field>\xC9xodo</field>"), std::string::npos)
        << "the table holds Windows-1252";
}

// A missing table exits 1 for a select or an insert. A database path that is missing or is a file,
// a missing SQL argument, or an unknown option exits 2. A valid update exits 0.
TEST_F(XmlsqlTool, ExitStatus) {
    const struct {
        std::string args;
        int status;
    } cases[] = {
        {Quote(dir.dir()) + " 'select * from Nada'", 1},
        {Quote(dir.dir()) + " 'update Favoritos set Titulo=\"x\" where ID=1'", 0},
        {Quote(dir.dir()) + " " + Quote("insert into Nada(T) values(\"x\""), 1},
        {Quote(dir.dir() + "nowhere") + " 'select * from Favoritos'", 2},
        {Quote(dir.file("Favoritos.xml")) + " 'select * from Favoritos'", 2},
        {Quote(dir.dir()), 2},
        {"--bogus " + Quote(dir.dir()) + " 'select * from Favoritos'", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Xmlsql(c.args).status, c.status) << c.args;
}

// Every damaged file is read both by a select and by a delete. Each ends with status 1 and a
// Result line naming the file and the damage. The file's bytes must stay exactly as written, so
// the failed delete never rewrites it.
TEST_F(XmlsqlTool, DamagedTablesEndWithTheEnginesMessage) {
    // Shapes that once ended the tool with an abort or a crash.
    const std::string header = "<table fields=\"ID,T\" types=\"integer,string\">";
    const struct {
        std::vector<std::string> lines;
        std::string problem;
    } cases[] = {
        {{"<record", "<tablefields"}, "the record at line 1 comes before the header"},
        {{header, "\t<record>", "<f>1</f>", "<f>a</f>", "\t</record>",
          "<table fields=\"ID,T,X\" types=\"integer,string,string\">", "\t<record>", "<f>2</f>",
          "\t</record>", "</table>"},
         "a second header at line 6 (the first is at line 1)"},
        {{header, "\t<record>", "<f>1</f>", "</table>"}, "the record at line 2 has no end before line 4"},
    };
    for (const auto& c : cases) {
        std::string bytes;
        for (const auto& l : c.lines)
            bytes += l + "\n";
        dir.write("T.xml", bytes);
        for (const char* sql : {"select * from T order by ID", "delete from T where ID = 1"}) {
            const ToolRun r = Xmlsql(Quote(dir.dir()) + " " + Quote(sql));
            EXPECT_EQ(r.status, 1) << sql;
            EXPECT_EQ(r.out, "Result\nError: Damaged table file T.xml: " + c.problem + "\n") << sql;
            EXPECT_EQ(dir.read("T.xml"), bytes) << sql;
        }
    }
}

// With --log, the result comes first and the log's lines follow it; the search from offset 5 skips
// the result.
TEST_F(XmlsqlTool, LogFollowsTheResult) {
    const ToolRun r = Xmlsql("--log " + Quote(dir.dir()) + " 'select ID from Favoritos'");
    EXPECT_EQ(r.out.substr(0, 5), "ID\n1\n");
    EXPECT_NE(r.out.find(" Command finished succesfully\n", 5), std::string::npos);
}

} // namespace
