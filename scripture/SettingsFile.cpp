/*
 * Wraps the file layer's whole-file read and atomic replace, turning a nonzero error code from
 * either into a FileError that carries that code and the path as text.
 */
#include "scripture/SettingsFile.h"

#include "fsys/AtomicFile.h"
#include "platform/ErrorText.h"

namespace mz {

std::string ReadSettingsFile(TFileLayer& files, const std::string& path) {
    std::string content;
    if (const int err = ReadWholeFile(files, path, content))
        throw FileError(err, "Cannot open file \"" + FileNameInText(path) + "\"");
    return content;
}

void ReplaceSettingsFile(TFileLayer& files, const std::string& path, std::string_view content) {
    if (const int err = ReplaceWholeFile(files, path, content))
        throw FileError(err, "Cannot create file \"" + FileNameInText(path) + "\"");
}

} // namespace mz
