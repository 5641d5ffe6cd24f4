#include "scripture/SettingsFile.h"
#include "platform/Win1252.h"
#include "tests/support/FaultyFileLayer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using mz::test::FaultyFileLayer;
using mz::test::TempDir;
using Op = FaultyFileLayer::Op;

const std::string kOld = "; Kovrin\r\n\r\n[Fuente]\r\nFuenteVersos=Salmos\r\n";

// The text and errno of the FileError a call throws; empty and 0 when none.
template <class Call> std::pair<std::string, int> Failure(Call call) {
    try {
        call();
    } catch (const mz::FileError& e) {
        return {e.what(), e.code().value()};
    }
    return {};
}

TEST(SettingsFile, ErrorsNameTheFileAndTheSystemsReason) {
    TempDir dir;
    auto& files = mz::DefaultFileLayer();
    const auto [readText, readErr] = Failure([&] { mz::ReadSettingsFile(files, dir.file("missing.ini")); });
    EXPECT_EQ(readErr, ENOENT);
    EXPECT_EQ(readText.rfind("Cannot open file \"" + dir.file("missing.ini") + "\"", 0), 0u) << readText;

    dir.write("Kovrin.ini", kOld);
    FaultyFileLayer faulty({{Op::Sync, EIO}});
    const auto [writeText, writeErr] =
        Failure([&] { mz::ReplaceSettingsFile(faulty, dir.file("Kovrin.ini"), "new"); });
    EXPECT_EQ(writeErr, EIO);
    EXPECT_EQ(writeText.rfind("Cannot create file \"" + dir.file("Kovrin.ini") + "\"", 0), 0u) << writeText;
    EXPECT_EQ(dir.read("Kovrin.ini"), kOld);
}

// The file system spells names in UTF-8; an error's text is Windows-1252 like
// every other, so "/home/josé/" shows as written once the error box decodes it.
TEST(SettingsFile, AnAccentedPathIsWindows1252InTheErrorText) {
    TempDir dir("mz-jos\xC3\xA9-");
    ASSERT_NE(dir.dir().find("jos\xC3\xA9"), std::string::npos);
    const std::string path = dir.file("a\xC3\xB1o.ini"); // "año.ini"
    const auto [text, err] = Failure([&] { mz::ReadSettingsFile(mz::DefaultFileLayer(), path); });
    EXPECT_EQ(err, ENOENT);
    const std::string expected = "Cannot open file \"" + mz::utf8ToCp1252(path) + "\"";
    EXPECT_EQ(text.rfind(expected, 0), 0u) << text;
    EXPECT_NE(text.find("jos\xE9-"), std::string::npos);
    EXPECT_NE(text.find("a\xF1o.ini"), std::string::npos);
    EXPECT_EQ(text.find("\xC3"), std::string::npos) << "no UTF-8 left in the text";

    // Reading and writing the accented path itself works as for any other.
    mz::ReplaceSettingsFile(mz::DefaultFileLayer(), path, kOld);
    EXPECT_EQ(mz::ReadSettingsFile(mz::DefaultFileLayer(), path), kOld);
}

} // namespace
