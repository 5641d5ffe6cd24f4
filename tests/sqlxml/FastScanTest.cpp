// The fast scan of tables in the engine's own layout gives exactly what the
// line-by-line scan gives: the same cells, the same message, the same log.
#include "tests/sqlxml/Fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace mz::test;
using Rows = std::vector<std::string>;

// The real layer, counting opened table files and handing them out a few
// bytes per read, so that records straddle every buffer boundary.
class TrickleLayer final : public mz::TFileLayer {
public:
    // chunk caps the bytes any single Read returns: 1 hands the table out byte by byte, while 1 <<
    // 20 passes the whole test file at once.
    explicit TrickleLayer(size_t chunk) : chunk_(chunk) {}
    // Every operation except OpenRead goes straight to the real layer, so only how reads are split
    // differs between runs.
    std::optional<std::vector<std::string>> ListDir(const std::string& d) override {
        return real().ListDir(d);
    }
    bool Exists(const std::string& p) override { return real().Exists(p); }
    bool Remove(const std::string& p) override { return real().Remove(p); }
    bool Rename(const std::string& from, const std::string& to) override { return real().Rename(from, to); }
    // A failed open is returned as it is and not counted, so opened counts only files that
    // actually opened. Each successful file is wrapped so its reads are capped.
    std::unique_ptr<mz::TReadFile> OpenRead(const std::string& p) override {
        auto f = real().OpenRead(p);
        if (!f)
            return f;
        ++opened;
        return std::make_unique<Trickle>(std::move(f), chunk_);
    }
    std::unique_ptr<mz::TWriteFile> Create(const std::string& p, const std::string& m,
                                           bool mustBeNew) override {
        return real().Create(p, m, mustBeNew);
    }
    bool SyncDir(const std::string& d) override { return real().SyncDir(d); }

    // Read by ExecWith after the statement and compared between the two scan paths.
    int opened = 0;

private:
    // Passes each Read to the wrapped file with its size capped at chunk, and returns whatever
    // that Read returns, a short count or a failure alike.
    struct Trickle final : mz::TReadFile {
        Trickle(std::unique_ptr<mz::TReadFile> f, size_t chunk) : file(std::move(f)), chunk(chunk) {}
        long Read(char* buffer, size_t size) override { return file->Read(buffer, std::min(size, chunk)); }
        std::unique_ptr<mz::TReadFile> file;
        size_t chunk;
    };
    static mz::TFileLayer& real() { return mz::DefaultFileLayer(); }
    size_t chunk_;
};

// One statement's result on one path, plus how many table files it opened.
struct Run {
    Outcome outcome;
    Rows log;
    int opened = 0;
};

// Each call builds a new layer, log and grid, so nothing carries over from the full run to the
// fast run or between queries.
Run ExecWith(const TestDir& dir, const std::string& sql, bool fast, size_t chunk) {
    TrickleLayer files(chunk);
    mz::TLogFile log;
    // A fixed clock makes both runs stamp their log lines identically, so the logs can be compared
    // line by line.
    log.SetClock([] { return std::chrono::system_clock::time_point(std::chrono::seconds(1700000000)); });
    mz::TStrGrid g(log, files);
    g.DataBase = dir.dir();
    g.FastScan = fast;
    Run r;
    r.outcome.complete = g.ExecSql(sql);
    r.outcome.rows = g.RowCount;
    r.outcome.cols = g.ColCount;
    r.outcome.cells = g.Cells();
    r.outcome.lastMessage = log.LastMessage;
    r.log = log.Lines();
    r.opened = files.opened;
    return r;
}

// A verse table in the layout the engine writes: values that contain the
// looked-up text, values it begins, letter-case twins, integer spellings.
std::string LayoutTable() {
    // There are eight records, one entirely empty, so seven have a non-empty ID. "Jn:3:160" begins
    // with "Jn:3:16", and the last value carries raw ">", "&" and quotes. Every record is
    // tab-indented with CR LF ends and three field lines.
    return kDecl + "\r\n" + "<table fields=\"ID,VerseID,VerseText\" types=\"integer,string,string\">\r\n" +
           Record({"1", "Jn:3:1", "Habia un hombre"}) + Record({"2", "Jn:3:16", "Porque de tal manera"}) +
           Record({"3", "1Jn:3:16", "En esto hemos conocido"}) + Record({"4", "jn:3:16", "minusculas"}) +
           Record({"007", "Jn:3:17", "Jn:3:16 dentro del texto"}) +
           Record({"-5", "Gn:1:1", "En el principio"}) + Record({"", "", ""}) +
           Record({" 8", "Jn:3:160", "a>b & \"c\" 'd'"}) + "</table>\r\n";
}

// Every query runs on both paths. The last holds two statements, so the paths must also agree on
// the combined grid a sequence leaves.
const char* const kQueries[] = {
    "select * from V where VerseID = \"Jn:3:16\"",      // one hit among near twins
    "select * from V where VerseID = \"Jn:3:99\"",      // a miss
    "select * from V where VerseID = \"jn:3:16\"",      // letter case counts
    "select * from V where VerseText = \"Jn:3:16\"",    // only in a longer value
    "select * from V where VerseID = \"Jn:3:1\"",       // a prefix of other values
    "select * from V where VerseID = \"\"",             // the empty value never qualifies
    "select * from V where ID = \"7\"",                 // 007
    "select * from V where ID = 007",                   //
    "select * from V where ID = 8",                     // a leading blank
    "select * from V where ID = \"-5\"",                //
    "select * from V where ID = 0",                     //
    "select * from V where ID = \"siete\"",             // reports once per record
    "select * from V where VerseID like \"Jn:3:1%\"",   // prefix
    "select * from V where VerseID like \"JN:%\"",      //
    "select * from V where VerseID like \"%:16\"",      // suffix
    "select * from V where VerseText like \"%texto%\"", //
    "select * from V where ID like \"1%\"",             // LIKE on integers: nothing
    "select * from V where ID > 2",                     //
    "select * from V where VerseID < \"Jn\"",           //
    "select ID, VerseText from V where VerseID like \"Jn:%\" order by VerseText as N,T",
    "select * from V where VerseID like \"Jn:3:%\" Order By ID", // " 8" and "007" as integers
    "select * from V where ID > 0 order by ID",                  //
    "select VerseID from V order by VerseID",                    //
    "select * from V",                                           //
    "select * from V where Nada = 1",                            // unknown column
    "select Nada from V",                                        //
    "select * from V where ID =",                                // condition too short
    "select * from V where",                                     //
    "select * from V as Uno,Dos,Tres,Cuatro",                    //
    "select * from V where ID = 2; select ID from V where VerseID = \"Gn:1:1\"",
};

// For each query the full scan runs first, then the fast one, both with the same read size. Every
// output is compared, with the SQL attached to each failure.
void ExpectSameOnBothPaths(const TestDir& dir, size_t chunk, bool expectFast) {
    for (const char* sql : kQueries) {
        const Run full = ExecWith(dir, sql, false, chunk);
        const Run fast = ExecWith(dir, sql, true, chunk);
        EXPECT_EQ(fast.outcome.complete, full.outcome.complete) << sql;
        EXPECT_EQ(fast.outcome.cells, full.outcome.cells) << sql;
        EXPECT_EQ(fast.outcome.rows, full.outcome.rows) << sql;
        EXPECT_EQ(fast.outcome.cols, full.outcome.cols) << sql;
        EXPECT_EQ(fast.outcome.lastMessage, full.outcome.lastMessage) << sql;
        EXPECT_EQ(fast.log, full.log) << sql;
        // Open counts are compared only when the caller expects the fast path and the full scan
        // produced data rather than a message; the fallback test passes false, so its layouts are
        // never held to a count.
        if (expectFast && full.outcome.message().empty())
            EXPECT_EQ(fast.opened, full.opened) << sql << ": the fast scan read the table once";
    }
}

TEST(FastScan, GivesWhatTheFullScanGives) {
    TestDir dir;
    dir.write("V.xml", LayoutTable());
    // Reads of 1 MiB take the whole file at once, 7 bytes split records at uneven points, and 1
    // byte splits every tag and value.
    for (size_t chunk : {size_t(1) << 20, size_t(7), size_t(1)})
        ExpectSameOnBothPaths(dir, chunk, true);
    // A look at some answers, so that both paths cannot be wrong together.
    EXPECT_EQ(ExecWith(dir, kQueries[0], true, 1 << 20).outcome.cells,
              (Rows{"ID", "VerseID", "VerseText", "2", "Jn:3:16", "Porque de tal manera"}));
    // ID = "7" matches "007" as an integer, and only that record, so the value "Jn:3:16 dentro del
    // texto" is never mistaken for a VerseID hit.
    EXPECT_EQ(ExecWith(dir, kQueries[6], true, 1 << 20).outcome.cells,
              (Rows{"ID", "VerseID", "VerseText", "007", "Jn:3:17", "Jn:3:16 dentro del texto"}));
    // "siete" is not an integer, so the comparison fails and the query ends in the WHERE message.
    EXPECT_EQ(ExecWith(dir, kQueries[11], true, 1 << 20).outcome.message(), "Error: in WHERE clause");
    // Seven of the eight records have a non-empty ID, and each one's failed comparison adds one
    // log line; the empty record adds none.
    EXPECT_EQ(ExecWith(dir, kQueries[11], true, 1 << 20).log.size(), 7u) << "one report per non-empty ID";
}

// Each variant changes one thing in the engine's layout. Both paths must still agree, so the fast
// path has to give way to the full scan wherever the layout differs.
TEST(FastScan, OtherLayoutsFallBackToTheFullScan) {
    const std::string table = LayoutTable();
    // Uses rfind, so the change lands on the last occurrence: "\t<record>" alters only the final
    // record.
    auto replace = [&table](const std::string& from, const std::string& to) {
        std::string t = table;
        t.replace(t.rfind(from), from.size(), to);
        return t;
    };
    const struct {
        const char* name;
        std::string bytes;
    } layouts[] = {
        {"LF line ends",
         [&] {
             // Dropping every CR turns each line end into a bare LF.
             std::string t;
             for (char c : table)
                 if (c != '\r')
                     t += c;
             return t;
         }()},
        {"upper-case tags", replace("\t<record>", "\t<RECORD>")},
        {"indented otherwise", replace("\t\t<field>En el", "    <field>En el")},
        {"a stray line", replace("</table>", "comment\r\n</table>")},
        {"a short record", replace("\t\t<field>En el principio</field>\r\n", "")},
        {"a record with more lines",
         replace("\t</record>\r\n</table>", "\t\t<field>x</field>\r\n\t</record>\r\n</table>")},
        {"no end marker", replace("</table>\r\n", "")},
        {"text after the end marker", table + "\r\n"},
        {"a second header", replace("</table>", "<table fields=\"A\" types=\"string\">\r\n</table>")},
        {"a file cut inside a record", table.substr(0, table.size() - 40)},
        {"a CR inside a value", replace("Habia un", "Habia\run")},
        {"a bad lastid",
         replace("types=\"integer,string,string\"", "types=\"integer,string,string\" lastid=\"x\"")},
    };
    // Each variant gets its own directory, and SCOPED_TRACE adds its label to every failure. Reads
    // of 5 bytes keep records straddling buffer boundaries.
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.name);
        TestDir dir;
        dir.write("V.xml", l.bytes);
        ExpectSameOnBothPaths(dir, 5, false);
    }
}

} // namespace
