// Speed of the table engine on a table the shape and size of the verse table
// (31,106 records, about 6 MB) and on a favourites table of 1,000 records,
// next to a baseline that only reads the verse file line by line. The
// FullScan cases run the lookups with the fast scan switched off.
#include "sqlxml/TableFile.h"
#include "sqlxml/XmlSqlDb.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

// The number of records written into the generated verse table. The same number goes into its
// lastid attribute and is the count BM_Select_WholeTable expects.
constexpr int kVerses = 31106;
constexpr int kFavourites = 1000;

// Builds a verse text by appending whole words from the list until the text reaches a target
// length, then ends it with a period. The last word can carry it past the target.
std::string RandomText(std::mt19937& rng) {
    static const char* words[] = {"y",      "el",      "de",     "la",    "que",    "en",      "Jehová",
                                  "Dios",   "tierra",  "sobre",  "hijos", "pueblo", "dijo",    "como",
                                  "porque", "todo",    "casa",   "rey",   "Israel", "corazón", "mano",
                                  "día",    "palabra", "camino", "santo", "vida",   "paz",     "misericordia",
                                  "fe",     "amor",    "gloria", "siervo"};
    // Most verses are about 150 characters, a few reach 500.
    std::uniform_int_distribution<int> usual(80, 220), long_(300, 500);
    std::uniform_int_distribution<int> w(0, sizeof words / sizeof *words - 1);
    // One draw in fifty (rng() % 50 == 0) takes a length of 300 to 500 characters; every other
    // draw takes 80 to 220.
    const int target = rng() % 50 == 0 ? long_(rng) : usual(rng);
    std::string t;
    while (static_cast<int>(t.size()) < target)
        t += (t.empty() ? "" : " ") + std::string(words[w(rng)]);
    return t + ".";
}

// Writes both tables once into a fresh directory under /tmp and deletes the directory when
// destroyed. The generator is seeded with 42, so every run gets the same records.
struct Fixture {
    std::string dir;
    std::string favourites; // the favourites table's bytes, to restore it
    Fixture() {
        // mkdtemp fills in the XXXXXX in place, so the template has to be a writable array.
        char tmpl[] = "/tmp/mzbench-XXXXXX";
        dir = std::string(::mkdtemp(tmpl)) + "/";
        std::mt19937 rng(42);
        std::ofstream v(dir + "RV1960n.xml", std::ios::binary);
        v << "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n"
          << "<table fields=\"ID,VerseID,VerseText\" types=\"autoinc,string,string\" lastid=\"" << kVerses
          << "\">\r\n";
        // A chapter ends at the first verse number above a fresh draw of 25 to 44. Each chapter
        // therefore holds 25 to 44 verses, and each book 30 chapters, so VerseIDs read
        // L<book>:<chapter>:<verse> in ID order.
        int book = 1, chapter = 1, verse = 0;
        for (int id = 1; id <= kVerses; ++id) {
            if (++verse > 25 + static_cast<int>(rng() % 20)) {
                verse = 1;
                if (++chapter > 30) {
                    chapter = 1;
                    ++book;
                }
            }
            v << "\t<record>\r\n\t\t<field>" << id << "</field>\r\n\t\t<field>L" << book << ":" << chapter
              << ":" << verse << "</field>\r\n\t\t<field>" << RandomText(rng)
              << "</field>\r\n\t</record>\r\n";
        }
        v << "</table>\r\n";
        v.close();

        // The 1,000 favourites cycle their VersoID through Sal:23:1 to Sal:23:6 by id % 6 + 1 (id
        // 1 gives Sal:23:2, id 6 gives Sal:23:1).
        favourites = "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n"
                     "<table fields=\"ID,Titulo,VersoID\" types=\"autoinc,string,string\" lastid=\"" +
                     std::to_string(kFavourites) + "\">\r\n";
        for (int id = 1; id <= kFavourites; ++id)
            favourites += "\t<record>\r\n\t\t<field>" + std::to_string(id) +
                          "</field>\r\n\t\t<field>Favorito " + std::to_string(id) +
                          "</field>\r\n\t\t<field>Sal:23:" + std::to_string(id % 6 + 1) +
                          "</field>\r\n\t</record>\r\n";
        favourites += "</table>\r\n";
        // The favourites bytes stay in memory so that BM_Favourites can rewrite the file before
        // every statement.
        RestoreFavourites();
    }
    ~Fixture() { std::filesystem::remove_all(dir); }
    void RestoreFavourites() const { std::ofstream(dir + "Favoritos.xml", std::ios::binary) << favourites; }
};

// As a function-local static, the fixture is built inside the first benchmark that calls Data()
// and is removed at program exit.
const Fixture& Data() {
    static Fixture f;
    return f;
}

// Each iteration opens and closes the statement, so every timing includes reading the file again.
// An expectRecords below zero skips the count check; the chapter queries use this because their
// count depends on the random chapter lengths.
void RunQuery(benchmark::State& state, const std::string& sql, int expectRecords, bool fast = true) {
    mz::TXmlSqlDb db;
    db.SetDataBase(Data().dir);
    db.SetFastScan(fast);
    db.SetSql(sql);
    for (auto _ : state) {
        db.Open();
        // A wrong count makes SkipWithError report the case as failed instead of timing it.
        if (expectRecords >= 0 && db.RecordCount() != expectRecords)
            state.SkipWithError("unexpected result");
        benchmark::DoNotOptimize(db.RecordCount());
        db.Close();
    }
}

// Counts lines with std::getline only, giving the cost of reading the file with no parsing at all.
void BM_Baseline_ReadLines(benchmark::State& state) {
    for (auto _ : state) {
        std::ifstream in(Data().dir + "RV1960n.xml", std::ios::binary);
        std::string line;
        size_t n = 0;
        while (std::getline(in, line))
            ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_Baseline_ReadLines)->Unit(benchmark::kMillisecond);

// The engine's own line reader alone, without classifying the lines.
void BM_EngineReader_Lines(benchmark::State& state) {
    for (auto _ : state) {
        mz::TLineReader reader(mz::DefaultFileLayer().OpenRead(Data().dir + "RV1960n.xml"));
        std::string_view line;
        size_t n = 0;
        while (reader.Next(line))
            ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_EngineReader_Lines)->Unit(benchmark::kMillisecond);

void BM_Select_ById(benchmark::State& state) {
    // ID 15553 lies near the middle of the 31,106 IDs.
    RunQuery(state, "select * from RV1960n where ID = \"15553\"", 1);
}
BENCHMARK(BM_Select_ById)->Unit(benchmark::kMillisecond);

void BM_Select_ByVerseId(benchmark::State& state) {
    // Every earlier book holds 30 chapters of at least 25 verses, so L12:5:3 comes after at least
    // 8,250 records (11 × 30 × 25).
    RunQuery(state, "select * from RV1960n where VerseID = \"L12:5:3\"", 1);
}
BENCHMARK(BM_Select_ByVerseId)->Unit(benchmark::kMillisecond);

void BM_Select_Chapter(benchmark::State& state) {
    // The trailing % matches every verse of chapter 5 of book 12. BM_Select_ChapterPrefix runs the
    // same pattern without Order By, so the difference between the two is the cost of sorting.
    RunQuery(state, "select * from RV1960n where VerseID like \"L12:5:%\" Order By ID", -1);
}
BENCHMARK(BM_Select_Chapter)->Unit(benchmark::kMillisecond);

// The same lookups read line by line, as every table not in the engine's
// own layout is.
void BM_FullScan_ById(benchmark::State& state) {
    RunQuery(state, "select * from RV1960n where ID = \"15553\"", 1, false);
}
BENCHMARK(BM_FullScan_ById)->Unit(benchmark::kMillisecond);

void BM_FullScan_ByVerseId(benchmark::State& state) {
    RunQuery(state, "select * from RV1960n where VerseID = \"L12:5:3\"", 1, false);
}
BENCHMARK(BM_FullScan_ByVerseId)->Unit(benchmark::kMillisecond);

void BM_FullScan_Chapter(benchmark::State& state) {
    RunQuery(state, "select * from RV1960n where VerseID like \"L12:5:%\" Order By ID", -1, false);
}
BENCHMARK(BM_FullScan_Chapter)->Unit(benchmark::kMillisecond);

void BM_Select_ChapterPrefix(benchmark::State& state) {
    RunQuery(state, "select * from RV1960n where VerseID like \"L12:5:%\"", -1);
}
BENCHMARK(BM_Select_ChapterPrefix)->Unit(benchmark::kMillisecond);

void BM_Select_WholeTable(benchmark::State& state) {
    // With no where clause every record is returned, and the count must equal kVerses.
    RunQuery(state, "select * from RV1960n", kVerses);
}
BENCHMARK(BM_Select_WholeTable)->Unit(benchmark::kMillisecond);

// Each iteration rewrites the favourites file with the timer paused, so every statement runs
// against the same 1,000 records. A statement's answer is read as one field; text that starts with
// "Error" (rfind at position 0) counts as a failure.
void BM_Favourites(benchmark::State& state, const std::string& sql) {
    mz::TXmlSqlDb db;
    db.SetDataBase(Data().dir);
    db.SetSql(sql);
    for (auto _ : state) {
        state.PauseTiming();
        Data().RestoreFavourites();
        state.ResumeTiming();
        db.Open();
        if (db.FieldCount() != 1 || db.Fields(0).AsString().rfind("Error", 0) == 0)
            state.SkipWithError("statement failed");
        db.Close();
    }
}
BENCHMARK_CAPTURE(BM_Favourites, Insert,
                  std::string("insert into Favoritos(Titulo, VersoID) values(\"Nuevo\", \"Jn:3:16\""))
    ->Unit(benchmark::kMillisecond);
// ID 500 sits in the middle of the 1,000 favourites.
BENCHMARK_CAPTURE(BM_Favourites, Update, std::string("update Favoritos set Titulo=\"Otro\" where ID=500"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Favourites, Delete, std::string("delete from Favoritos where ID = 500"))
    ->Unit(benchmark::kMillisecond);

} // namespace
