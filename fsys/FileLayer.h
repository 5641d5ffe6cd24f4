// The one door to the file system for the engine, the settings and the tools.
//
// Every file is read, written, renamed and deleted through a `TFileLayer`, so
// that a test can make any single operation fail (a backup that cannot be
// deleted, a rename that fails, a write that stops half-way) without
// depending on permission bits, which stop nothing when the suite runs as
// root. `DefaultFileLayer()` is the real, POSIX-backed layer and lives for the
// whole process.
//
// One error style for every operation: a failure answers false, a null file
// or -1, and leaves the system's reason in `errno` (a layer that fakes a
// failure sets `errno` too). Nothing is thrown.
//
// Paths are byte strings as the file system spells them; names pass through
// unchanged. A layer object has no state of its own and may be shared by
// several users; each file object belongs to one thread.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mz {

// A file opened for reading. Read fills at most `size` bytes and answers how
// many it did: 0 at the end, -1 on an error. Map offers the whole content in
// place of Read where the layer can map it, and is empty otherwise (and for
// an empty file): not a failure, the reader then uses Read. The mapping stays
// valid while the file object lives. A reader uses one or the other.
class TReadFile {
public:
    virtual ~TReadFile() = default;
    virtual long Read(char* buffer, size_t size) = 0;
    virtual std::string_view Map() { return {}; }
};

// A file created for writing. Write writes all it is given or fails. Nothing
// is known to be on disk until Sync has answered true; Close releases the
// file (even when it fails) and answers false when that failed.
class TWriteFile {
public:
    virtual ~TWriteFile() = default;
    virtual bool Write(const char* data, size_t size) = 0;
    virtual bool Sync() = 0;
    virtual bool Close() = 0;
};

class TFileLayer {
public:
    virtual ~TFileLayer() = default;

    // Names of every entry of a directory (files, directories, hidden ones),
    // without "." and ".."; nothing when the directory cannot be listed.
    virtual std::optional<std::vector<std::string>> ListDir(const std::string& dir) = 0;
    virtual bool Exists(const std::string& path) = 0;
    virtual bool Remove(const std::string& path) = 0;
    // Replaces `to` when it exists.
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    // Null for a directory (errno EISDIR) as for a missing file.
    virtual std::unique_ptr<TReadFile> OpenRead(const std::string& path) = 0;
    // Creates or truncates; with `mustBeNew` fails (errno EEXIST) when the
    // path exists. `modeFrom`, when it names an existing file, gives the new
    // file that file's permission bits; otherwise the umask decides.
    virtual std::unique_ptr<TWriteFile> Create(const std::string& path, const std::string& modeFrom = {},
                                               bool mustBeNew = false) = 0;
    // Makes the renames and creations inside `dir` durable.
    virtual bool SyncDir(const std::string& dir) = 0;
};

TFileLayer& DefaultFileLayer();

} // namespace mz
