/*
 * Chooses where the user's settings and favourites live. When the program's directory is writable,
 * that directory is used. Otherwise a per-user data directory is used; it is created and filled
 * with copies of the installed files only where the user has none, and the help page is replaced
 * at every start. Paths stay in the file system's 8-bit spelling, and path() decodes a directory
 * and appends a name.
 */
#include "platform/UserFiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <unistd.h>

namespace mz {

namespace {

QString path(const std::string& dir, const char* name) {
    return QFile::decodeName(QByteArray::fromStdString(dir)) + QLatin1String(name);
}

// Copies keep the owner's right to write, whatever the installed file had.
bool copyWritable(const QString& from, const QString& to) {
    if (!QFile::copy(from, to))
        return false;
    // Files from a system package may be read-only, so owner read and write are added; otherwise
    // the program could not rewrite its own copy.
    QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    return true;
}

} // namespace

std::string UserDataDirectory() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QFile::encodeName(QDir::cleanPath(base + QStringLiteral("/morvek-zefra"))).toStdString() + '/';
}

bool DirectoryWritable(const std::string& dir) {
    // Making files in a directory needs search permission as well as write permission, so both are
    // asked for.
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

std::string SettleUserFiles(const std::string& programDir, const std::string& userDir,
                            bool programDirWritable) {
    if (programDirWritable || userDir.empty())
        return programDir;
    // When the user's directory cannot be made, the user files stay in the program's directory.
    if (!QDir().mkpath(QFile::decodeName(QByteArray::fromStdString(userDir))))
        return programDir;
    for (const char* name : kUserFileNames) {
        const QString own = path(userDir, name);
        // A copy is made only when the user has no file of that name, so edits survive; a failed
        // copy just leaves the file absent.
        if (!QFile::exists(own) && QFile::exists(path(programDir, name)))
            copyWritable(path(programDir, name), own);
    }
    const QString help = path(programDir, kHelpFileName);
    if (QFile::exists(help)) {
        const QString copy = path(userDir, kHelpFileName);
        // QFile::copy does not overwrite an existing file, so the old help page is removed first.
        QFile::remove(copy);
        copyWritable(help, copy);
    }
    return userDir;
}

} // namespace mz
