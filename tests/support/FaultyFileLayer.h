// The real file layer with chosen operations made to fail, for the fault
// tests of every library.
//
// Each fault names an operation, the errno it reports and, optionally, the
// end of the path it applies to (for a rename: of the source with `from`, of
// the destination with `to`); an operation fails when any fault matches it.
// A failing write first writes half of what it is given, like a disk that
// fills up in the middle of the file; a failing read first hands out up to
// 150 bytes, like a file that cannot be read to its end; a failing close
// still releases the file. `collisions` makes that many must-be-new creations
// report EEXIST first, as if another process had taken the name.
//
// Single-threaded, like the tests that use it.
#pragma once

#include "fsys/FileLayer.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

namespace mz::test {

class FaultyFileLayer final : public TFileLayer {
public:
    enum class Op { Read, Create, Write, Sync, Close, Rename, Remove };

    struct Fault {
        Fault(Op op, int error = EIO, std::string from = {}, std::string to = {})
            : op(op), error(error), from(std::move(from)), to(std::move(to)) {}
        Op op;
        int error;
        std::string from; // end of the path (a rename's source); empty: any
        std::string to;   // end of a rename's destination; empty: any
    };

    FaultyFileLayer() = default;
    explicit FaultyFileLayer(std::vector<Fault> faults) : faults(std::move(faults)) {}

    std::vector<Fault> faults;
    int collisions = 0;

    std::optional<std::vector<std::string>> ListDir(const std::string& dir) override {
        return real().ListDir(dir);
    }
    bool Exists(const std::string& path) override { return real().Exists(path); }
    bool Remove(const std::string& path) override { return !Fails(Op::Remove, path) && real().Remove(path); }
    bool Rename(const std::string& from, const std::string& to) override {
        return !Fails(Op::Rename, from, to) && real().Rename(from, to);
    }
    std::unique_ptr<TReadFile> OpenRead(const std::string& path) override {
        auto file = real().OpenRead(path);
        if (!file)
            return file;
        int error = 0;
        if (Fails(Op::Read, path, {}, &error))
            return std::make_unique<HalfReader>(std::move(file), error);
        return file;
    }
    std::unique_ptr<TWriteFile> Create(const std::string& path, const std::string& modeFrom,
                                       bool mustBeNew) override {
        if (mustBeNew && collisions > 0) {
            --collisions;
            errno = EEXIST;
            return nullptr;
        }
        if (Fails(Op::Create, path))
            return nullptr;
        auto file = real().Create(path, modeFrom, mustBeNew);
        if (!file)
            return file;
        auto writer = std::make_unique<BadWriter>(std::move(file));
        Fails(Op::Write, path, {}, &writer->writeError);
        Fails(Op::Sync, path, {}, &writer->syncError);
        Fails(Op::Close, path, {}, &writer->closeError);
        return writer;
    }
    bool SyncDir(const std::string& dir) override { return real().SyncDir(dir); }

private:
    static TFileLayer& real() { return DefaultFileLayer(); }

    // Whether a fault matches; sets errno (or `*error`, for a later failure).
    bool Fails(Op op, const std::string& from, const std::string& to = {}, int* error = nullptr) const {
        const auto match = std::find_if(faults.begin(), faults.end(), [&](const Fault& f) {
            return f.op == op && from.ends_with(f.from) && to.ends_with(f.to);
        });
        if (match == faults.end())
            return false;
        if (error)
            *error = match->error;
        else
            errno = match->error;
        return true;
    }

    struct HalfReader final : TReadFile {
        HalfReader(std::unique_ptr<TReadFile> file, int error) : file(std::move(file)), error(error) {}
        long Read(char* buffer, size_t size) override {
            if (done) {
                errno = error;
                return -1;
            }
            done = true;
            return file->Read(buffer, std::min<size_t>(size, 150));
        }
        std::unique_ptr<TReadFile> file;
        int error;
        bool done = false;
    };

    // Errors of 0 do not fail.
    struct BadWriter final : TWriteFile {
        explicit BadWriter(std::unique_ptr<TWriteFile> file) : file(std::move(file)) {}
        bool Write(const char* data, size_t size) override {
            if (writeError == 0)
                return file->Write(data, size);
            file->Write(data, size / 2);
            errno = writeError;
            return false;
        }
        bool Sync() override {
            if (syncError == 0)
                return file->Sync();
            errno = syncError;
            return false;
        }
        bool Close() override {
            const bool closed = file->Close();
            if (closeError == 0)
                return closed;
            errno = closeError;
            return false;
        }
        std::unique_ptr<TWriteFile> file;
        int writeError = 0, syncError = 0, closeError = 0;
    };
};

} // namespace mz::test
