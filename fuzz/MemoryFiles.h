// TMemoryFiles: a file layer that keeps every file in memory.
//
// The engine harnesses run statements against it, so that no statement,
// whatever table name it spells ("../x", an absolute path), can reach the
// real file system, and so that runs are quick and repeatable. Only paths
// below `Root` exist; every other path is missing, cannot be created and
// cannot be listed; failures set errno as the real layer does. Writes land
// in the file when it is closed, as a real file's content is whole only after
// its writer finished. One thread.
#pragma once

#include "fsys/FileLayer.h"

#include <map>
#include <string>

namespace mz::fuzz {

class TMemoryFiles : public TFileLayer {
public:
    static constexpr const char* Root = "/mem/db/";

    std::map<std::string, std::string> Files; // full path -> content
    // Readers offer the content as a mapping (exactly its bytes, as a real
    // mapping's end is the file's end) instead of reading it in blocks.
    bool MapFiles = false;

    std::optional<std::vector<std::string>> ListDir(const std::string& dir) override;
    bool Exists(const std::string& path) override;
    bool Remove(const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;
    std::unique_ptr<TReadFile> OpenRead(const std::string& path) override;
    std::unique_ptr<TWriteFile> Create(const std::string& path, const std::string& modeFrom = {},
                                       bool mustBeNew = false) override;
    bool SyncDir(const std::string& dir) override;

    // True for a path directly inside Root (no further separator).
    static bool Inside(const std::string& path);
};

} // namespace mz::fuzz
