// Whole-file reads and crash-safe whole-file replacement for the settings,
// with failures thrown as FileError.
//
// ReplaceSettingsFile never leaves the target empty or half-written: it goes
// through the file layer's atomic replace (a fresh temporary file beside the
// target, synced, renamed over it, the directory synced). After a failure or
// a crash at any step the target holds either its old or its new content in
// full, and no temporary file is left. A symbolic link is followed: the file
// it points to is replaced and the link itself stays. The replacement keeps
// the permission bits of the file it replaces.
//
// Failures throw FileError: "Cannot open file" for reads, "Cannot create file"
// for writes, with the path and the system's reason. Like every error text of
// the program, what() is Windows-1252 (see platform/ErrorText.h): the path is
// converted from the file system's spelling.
//
// The file layer is borrowed; any thread that owns its arguments may call.
#pragma once

#include "fsys/FileLayer.h"

#include <string>
#include <string_view>
#include <system_error>

namespace mz {

class FileError : public std::system_error {
public:
    FileError(int errnoValue, const std::string& what)
        : std::system_error(errnoValue, std::generic_category(), what) {}
};

// The whole content of the file.
std::string ReadSettingsFile(TFileLayer& files, const std::string& path);

// Replaces the file, or creates it, with exactly `content`.
void ReplaceSettingsFile(TFileLayer& files, const std::string& path, std::string_view content);

} // namespace mz
