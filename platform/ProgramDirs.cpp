/*
 * Finds the installation's shared data directory from the executable's directory alone, and
 * returns it in the file system's 8-bit spelling with a trailing "/".
 */
#include "platform/ProgramDirs.h"

#include "fsys/ExecutableDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mz {

namespace {

std::string WithSeparator(const QString& dir) {
    std::string path = QFile::encodeName(QDir::cleanPath(dir)).toStdString();
    // cleanPath drops a trailing slash except on "/", so one is added: "/opt/x" becomes "/opt/x/",
    // while "/" stays as it is.
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

} // namespace

std::string SharedDataDirectory() {
    const std::string exeDir = ExecutableDir();
    if (exeDir.empty())
        return {};
    // The executable's directory ends in "/", so "/usr/lib/morvek-zefra/" gives
    // "/usr/lib/morvek-zefra/../../share/morvek-zefra", which canonicalFilePath resolves to
    // "/usr/share/morvek-zefra".
    const QString shared = QFile::decodeName(QByteArray::fromStdString(exeDir)) +
                           QStringLiteral("../../share/") + QLatin1String(kProgramName);
    if (!QFileInfo(shared).isDir())
        return {};
    return WithSeparator(QFileInfo(shared).canonicalFilePath());
}

} // namespace mz
