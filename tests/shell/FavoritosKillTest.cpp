// A child process adds favourites one after another, half of them with
// commas, and is killed at random moments. Every favourite saved before the
// kill must be there byte for byte; the one being saved may be missing, or
// have spaces for the commas it was still being given, never be empty nor
// merged into another row.
#include "shell/FavoritosEditor.h"
#include "sqlxml/XmlSqlDb.h"
#include "tests/shell/ShellFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace mz::test {
namespace {

std::string Titulo(int k) {
    return "Favorito " + std::to_string(k) + (k % 2 ? ", con coma, y otra" : " sin coma");
}
std::string VersoID(int k) {
    return "Sal:" + std::to_string(k % 150 + 1) + ":" + std::to_string(k % 6 + 1) + (k % 3 ? "" : ",2");
}

std::string WithoutCommas(std::string text) {
    std::replace(text.begin(), text.end(), ',', ' ');
    return text;
}

std::map<int, std::pair<std::string, std::string>> Rows(const std::string& db) {
    TXmlSqlDb ds;
    ds.SetDataBase(db);
    ds.SetSql("select * from Favoritos");
    ds.Open();
    std::map<int, std::pair<std::string, std::string>> rows;
    if (!ds.FindField("ID"))
        return rows;
    for (int r = 0; r < ds.RecordCount(); ++r)
        rows[std::stoi(ds.Value(r, 0))] = {ds.Value(r, 1), ds.Value(r, 2)};
    return rows;
}

[[noreturn]] void AddForever(const std::string& db, int first) {
    TXmlSqlDb ds;
    ds.SetDataBase(db);
    TFavoritosEditor editor(ds);
    for (int k = first;; ++k)
        if (editor.Add(Titulo(k), VersoID(k)))
            _exit(3);
}

TEST(FavoritosKill, EarlierFavouritesSurviveAKillAtAnyMoment) {
    TableDir dir;
    dir.favourites({{"1", "Amor", "1Co:13:4-7"}, {"2", "Paz, amor", "Jn:14:27"}});
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> delay(0, 30000); // microseconds

    auto kept = Rows(dir.dir());
    ASSERT_EQ(kept.size(), 2u);
    int saved = 0, partial = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            AddForever(dir.dir(), 1000 * (round + 1));
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with status " << status;

        const auto now = Rows(dir.dir());
        for (const auto& [id, row] : kept) {
            ASSERT_TRUE(now.count(id)) << "round " << round << ": favourite " << id << " was lost";
            ASSERT_EQ(now.at(id), row) << "round " << round << ": favourite " << id << " changed";
        }
        // Rows added this round: whole favourites of this round, except that
        // the last one may still have spaces for the commas it was being
        // given.
        const int lastNew = now.rbegin()->first;
        for (const auto& [id, row] : now) {
            if (kept.count(id))
                continue;
            const auto& [t, v] = row;
            ASSERT_EQ(t.rfind("Favorito ", 0), 0u)
                << "round " << round << ": an empty or foreign title " << t;
            const int k = std::stoi(t.substr(9));
            if (t == Titulo(k) && v == VersoID(k)) {
                ++saved;
                continue;
            }
            EXPECT_EQ(id, lastNew) << "round " << round << ": a half-written favourite before the last";
            EXPECT_TRUE(t == Titulo(k) || t == WithoutCommas(Titulo(k))) << "round " << round << ": " << t;
            EXPECT_TRUE(v == VersoID(k) || v == WithoutCommas(VersoID(k)))
                << "round " << round << ": merged texts " << t << " / " << v;
            ++partial;
        }
        kept = now;
    }
    EXPECT_GT(saved, 0) << "the child never saved a favourite";
    std::cout << saved << " favourites saved, " << partial << " left half-written by a kill\n";
}

} // namespace
} // namespace mz::test
