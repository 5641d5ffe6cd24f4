// TAtomicFile: a file written beside its final name and put in place whole,
// so that no reader and no crash ever finds it half-written.
//
// The content goes to a temporary file in the target's directory (a rename
// replaces atomically only within one file system), which is synced and
// closed before a rename gives it its final name; the directory is then
// synced so that the rename itself survives a power cut. Until the rename the
// target is untouched. An atomic file destroyed before its temporary file has
// been renamed removes it.
//
// The temporary name is either the caller's (the engine's "<table>.tmp",
// which its recovery looks for after a crash) or a fresh hidden one beside
// the target, unique per process and attempt.
//
// ReadWholeFile and ReplaceWholeFile do whole-file work on top of it, in the
// layer's error style: 0 or the errno value of the failure. ReplaceWholeFile
// follows a symbolic link (the file it points to is replaced, the link stays)
// and keeps the permission bits of the file it replaces.
//
// The file layer is borrowed and must outlive the object; one thread.
#pragma once

#include "fsys/FileLayer.h"

#include <memory>
#include <string>
#include <string_view>

namespace mz {

class TAtomicFile {
public:
    // `temp` empty: a fresh hidden name beside the target is chosen by Create.
    TAtomicFile(TFileLayer& files, std::string target, std::string temp = {});
    ~TAtomicFile();
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    // Creates the temporary file (replacing a left-over one of a fixed name)
    // with the target's permission bits, and hands out the file to write;
    // null (errno set) when it cannot be created.
    std::unique_ptr<TWriteFile> Create();

    // Renames the complete temporary file over the target and syncs the
    // directory; false (errno set) when the rename failed.
    bool Commit();
    // Renames the complete temporary file to `name` without syncing the
    // directory, as one step of a longer sequence of renames.
    bool MoveTo(const std::string& name);

    const std::string& Target() const { return target_; }
    const std::string& TempName() const { return temp_; }

private:
    TFileLayer& files_;
    std::string target_, temp_;
    bool created_ = false; // the temporary file exists and is still ours
};

// The directory part of a path, "." when it has none.
std::string DirectoryOf(const std::string& path);

// The whole content of the file into `content`; 0 or errno.
int ReadWholeFile(TFileLayer& files, const std::string& path, std::string& content);

// Replaces the file, or creates it, with exactly `content`; 0 or errno.
int ReplaceWholeFile(TFileLayer& files, const std::string& path, std::string_view content);

} // namespace mz
