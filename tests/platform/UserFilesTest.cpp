// Where a user's settings and favourites live: beside a program the user
// may write, else in copies of the installed defaults in the user's data
// directory, made once and then left to the user.
#include "platform/UserFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class UserFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        QDir().mkpath(root_.filePath("usr/lib/morvek-zefra"));
        write("usr/lib/morvek-zefra/Kovrin.ini", "[Frecuencia]\r\nSegundos=900\r\n");
        write("usr/lib/morvek-zefra/Favoritos.xml", "<favoritos de fabrica>");
        write("usr/lib/morvek-zefra/leeme.htm", "ayuda 1");
        // Installed files are read-only for the user.
        for (const char* f : {"Kovrin.ini", "Favoritos.xml", "leeme.htm"})
            QFile::setPermissions(root_.filePath("usr/lib/morvek-zefra/") + f, QFileDevice::ReadOwner);
    }

    std::string dir(const char* rel) const { return root_.filePath(rel).toStdString() + '/'; }
    void write(const char* rel, const QByteArray& bytes) {
        QFile f(root_.filePath(rel));
        f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray read(const char* rel) const {
        QFile f(root_.filePath(rel));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir root_;
};

TEST_F(UserFiles, AProgramTheUserMayWriteKeepsItsFilesBesideIt) {
    const std::string program = dir("usr/lib/morvek-zefra");
    EXPECT_EQ(mz::SettleUserFiles(program, dir("home/.local/share/morvek-zefra"), true), program);
    EXPECT_FALSE(QDir(root_.filePath("home")).exists()) << "nothing is copied";
}

TEST_F(UserFiles, ASystemInstallationGivesEachUserCopiesOnceAndKeepsThem) {
    const std::string program = dir("usr/lib/morvek-zefra");
    const std::string user = dir("home/.local/share/morvek-zefra");
    ASSERT_EQ(mz::SettleUserFiles(program, user, false), user);
    EXPECT_EQ(read("home/.local/share/morvek-zefra/Kovrin.ini"), "[Frecuencia]\r\nSegundos=900\r\n");
    EXPECT_EQ(read("home/.local/share/morvek-zefra/Favoritos.xml"), "<favoritos de fabrica>");
    EXPECT_EQ(read("home/.local/share/morvek-zefra/leeme.htm"), "ayuda 1");
    EXPECT_TRUE(QFile::permissions(root_.filePath("home/.local/share/morvek-zefra/Kovrin.ini")) &
                QFileDevice::WriteOwner)
        << "the user's copy must be writable";

    // The user changes the settings and the favourites; the package brings a
    // new help page. The next start keeps the user's files, renews the help.
    write("home/.local/share/morvek-zefra/Kovrin.ini", "mine");
    write("home/.local/share/morvek-zefra/Favoritos.xml", "my favourites");
    write("usr/lib/morvek-zefra/leeme.htm", "ayuda 2");
    ASSERT_EQ(mz::SettleUserFiles(program, user, false), user);
    EXPECT_EQ(read("home/.local/share/morvek-zefra/Kovrin.ini"), "mine");
    EXPECT_EQ(read("home/.local/share/morvek-zefra/Favoritos.xml"), "my favourites");
    EXPECT_EQ(read("home/.local/share/morvek-zefra/leeme.htm"), "ayuda 2");

    // A file the user lost comes back from the defaults.
    QFile::remove(root_.filePath("home/.local/share/morvek-zefra/Favoritos.xml"));
    mz::SettleUserFiles(program, user, false);
    EXPECT_EQ(read("home/.local/share/morvek-zefra/Favoritos.xml"), "<favoritos de fabrica>");
}

TEST_F(UserFiles, AUserDirectoryThatCannotBeMadeLeavesTheProgramDirectory) {
    const std::string program = dir("usr/lib/morvek-zefra");
    write("blocker", "a file where the directory should go");
    EXPECT_EQ(mz::SettleUserFiles(program, dir("blocker/morvek-zefra"), false), program);
}

TEST_F(UserFiles, WritableDirectoriesAreTold) {
    EXPECT_TRUE(mz::DirectoryWritable(root_.path().toStdString()));
    EXPECT_FALSE(mz::DirectoryWritable(root_.filePath("no-such-dir").toStdString()));
}

} // namespace
