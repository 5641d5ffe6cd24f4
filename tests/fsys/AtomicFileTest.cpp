/*
 * Tests whole-file replacement and reading through a file layer, using both the real layer from
 * DefaultFileLayer and FaultyFileLayer, which injects an errno at a chosen step or fakes
 * temporary-name collisions. Each test gets its own TempDir and checks the returned errno, which
 * is 0 on success, as well as the directory's final listing, so any leftover temporary file fails
 * the test. TAtomicFile is driven directly with a fixed temporary name through Create, Write,
 * Sync, Close and MoveTo. The last test checks ExecutableDir against /proc/self/exe.
 */
#include "fsys/AtomicFile.h"
#include "fsys/ExecutableDir.h"
#include "tests/support/FaultyFileLayer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

using mz::test::FaultyFileLayer;
using mz::test::TempDir;
using Op = FaultyFileLayer::Op;

// Old contents, compared byte for byte after each failed replace to show the target was not
// touched.
const std::string kOld = "; Kovrin\r\n\r\n[Fuente]\r\nFuenteVersos=Salmos\r\n";
// New contents, 100002 bytes (100000 'x' plus CR LF), so a short or partial write would show up as
// a length mismatch.
const std::string kNew = std::string(100000, 'x') + "\r\n";

TEST(AtomicFile, ReplaceCreatesAndReplacesWithExactBytes) {
    TempDir dir;
    auto& files = mz::DefaultFileLayer();
    // Six bytes including a NUL, CR LF, a lone CR and a high byte. The explicit length keeps the
    // embedded NUL, which the C-string constructor would cut off after "a".
    const std::string bytes("a\0b\r\n\xE9\r", 6);
    EXPECT_EQ(mz::ReplaceWholeFile(files, dir.file("f.ini"), bytes), 0);
    EXPECT_EQ(dir.read("f.ini"), bytes);
    EXPECT_EQ(mz::ReplaceWholeFile(files, dir.file("f.ini"), kNew), 0);
    std::string content;
    EXPECT_EQ(mz::ReadWholeFile(files, dir.file("f.ini"), content), 0);
    EXPECT_EQ(content, kNew);
    // Replacing with an empty string must leave an empty file rather than remove it.
    EXPECT_EQ(mz::ReplaceWholeFile(files, dir.file("f.ini"), ""), 0);
    EXPECT_EQ(dir.read("f.ini"), "");
    // After three replacements only the target remains, so no temporary file survived.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"f.ini"});
}

TEST(AtomicFile, ReplaceKeepsPermissionsAndFollowsLinks) {
    TempDir dir;
    dir.write("real.ini", kOld);
    ::chmod(dir.file("real.ini").c_str(), 0640);
    // The link target is relative, so it resolves against the link's own directory.
    std::filesystem::create_symlink("real.ini", dir.file("link.ini"));
    // Replacing through the link must rewrite real.ini and keep the link. Putting a regular file
    // in the link's place would fail the next two checks.
    EXPECT_EQ(mz::ReplaceWholeFile(mz::DefaultFileLayer(), dir.file("link.ini"), kNew), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.ini")));
    EXPECT_EQ(dir.read("real.ini"), kNew);
    struct stat st;
    ASSERT_EQ(::stat(dir.file("real.ini").c_str(), &st), 0);
    // Masking with 07777 drops the file-type bits from st_mode, so only the permission bits are
    // compared with the 0640 set above.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Whatever step fails, the old file stays whole, the system's reason comes
// back, and no temporary file is left behind.
TEST(AtomicFile, AFailedReplaceLeavesTheOldFileWhole) {
    // One fault per step of a replace: creating the temporary file, writing, syncing, closing, and
    // renaming it over the target.
    const FaultyFileLayer::Fault cases[] = {
        {Op::Create, EACCES}, {Op::Create, EROFS}, {Op::Write, ENOSPC}, {Op::Write, EDQUOT},
        {Op::Sync, EIO},      {Op::Close, EIO},    {Op::Rename, EXDEV},
    };
    for (const auto& fault : cases) {
        // All seven cases share one body, so each expectation is tagged with the op's numeric
        // value and the errno.
        const std::string label =
            std::to_string(static_cast<int>(fault.op)) + "/" + std::to_string(fault.error);
        // A fresh directory per case keeps a leftover from one fault from affecting the next.
        TempDir dir;
        dir.write("Kovrin.ini", kOld);
        FaultyFileLayer files({fault});
        // The injected errno itself must come back, not a generic failure value.
        EXPECT_EQ(mz::ReplaceWholeFile(files, dir.file("Kovrin.ini"), kNew), fault.error) << label;
        EXPECT_EQ(dir.read("Kovrin.ini"), kOld) << label;
        EXPECT_EQ(dir.names(), std::vector<std::string>{"Kovrin.ini"}) << label;
    }
}

TEST(AtomicFile, ANameCollisionTriesAnotherTemporaryName) {
    TempDir dir;
    dir.write("Kovrin.ini", kOld);
    FaultyFileLayer files;
    // FaultyFileLayer reports name collisions, set to 3 here. The replace must try other temporary
    // names and still succeed, leaving only the target.
    files.collisions = 3;
    EXPECT_EQ(mz::ReplaceWholeFile(files, dir.file("Kovrin.ini"), kNew), 0);
    EXPECT_EQ(dir.read("Kovrin.ini"), kNew);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"Kovrin.ini"});
}

TEST(AtomicFile, ReadErrorsGiveTheSystemsReason) {
    TempDir dir;
    auto& files = mz::DefaultFileLayer();
    // Content starts as "stale" only to show the read fails with an errno; its value afterwards is
    // not checked.
    std::string content = "stale";
    EXPECT_EQ(mz::ReadWholeFile(files, dir.file("missing.ini"), content), ENOENT);
    // A failed read of a missing file must not create it.
    EXPECT_FALSE(dir.exists("missing.ini"));
    // Reading the directory itself must report EISDIR instead of yielding empty content.
    EXPECT_EQ(mz::ReadWholeFile(files, dir.dir(), content), EISDIR);

    dir.write("f.ini", kNew);
    FaultyFileLayer faulty({{Op::Read, EIO}});
    EXPECT_EQ(mz::ReadWholeFile(faulty, dir.file("f.ini"), content), EIO);
}

// The engine's fixed temporary name: a file left by a killed run is simply
// replaced; a moved file is no longer the object's to remove, an unfinished
// one goes with it.
TEST(AtomicFile, AFixedTemporaryNameReplacesALeftOverOne) {
    TempDir dir;
    dir.write("T.xml", kOld);
    // A stale temporary file left under the fixed name; Create must succeed over it rather than
    // fail on the existing name.
    dir.write("T.xml.tmp", "left by a killed run");
    {
        mz::TAtomicFile atomic(mz::DefaultFileLayer(), dir.file("T.xml"), dir.file("T.xml.tmp"));
        auto file = atomic.Create();
        ASSERT_TRUE(file);
        // Write, Sync and Close must each succeed before MoveTo is called.
        ASSERT_TRUE(file->Write(kNew.data(), kNew.size()) && file->Sync() && file->Close());
        // MoveTo takes a destination other than the target given to the constructor, so T.xml
        // keeps its old bytes.
        ASSERT_TRUE(atomic.MoveTo(dir.file("T.xml.new")));
    }
    EXPECT_EQ(dir.read("T.xml.new"), kNew);
    // The temporary name is gone after the move, and leaving the scope removed nothing else.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"T.xml", "T.xml.new"}));
    {
        mz::TAtomicFile abandoned(mz::DefaultFileLayer(), dir.file("T.xml"), dir.file("T.xml.tmp"));
        // Created but never moved, so leaving the scope is expected to delete the temporary file.
        ASSERT_TRUE(abandoned.Create());
        EXPECT_TRUE(dir.exists("T.xml.tmp"));
    }
    EXPECT_FALSE(dir.exists("T.xml.tmp")) << "an unfinished temporary file goes with its object";
}

TEST(ExecutableDir, IsTheDirectoryOfTheRunningProgram) {
    const std::string dir = mz::ExecutableDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    // ExecutableDir ends in a slash so a file name can be appended directly. This assumes the test
    // binary is named test_fsys, and canonical resolves any symlinks in the executable's path.
    EXPECT_EQ(std::filesystem::path(dir + "test_fsys"), std::filesystem::canonical("/proc/self/exe"));
}

} // namespace
