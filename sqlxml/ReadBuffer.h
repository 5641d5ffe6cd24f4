// TReadBuffer: the bytes of a file as the table readers walk through them.
//
// The file is read in blocks into a buffer; Fill moves the bytes not yet
// consumed to the front, doubles the buffer when they fill it (a line or a
// record longer than a block), and reads the next block. Made with `map`,
// the buffer is the whole file mapped at once where the file layer can map
// it, and Fill has nothing more to give.
//
// The unread bytes are [Data() + Pos(), Data() + End()). Fill may move them:
// pointers and views into the bytes stay valid only until it runs. One
// thread; the file is owned.
#pragma once

#include "fsys/FileLayer.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace mz {

class TReadBuffer {
public:
    TReadBuffer(std::unique_ptr<TReadFile> file, size_t block, bool map);
    TReadBuffer(const TReadBuffer&) = delete;
    TReadBuffer& operator=(const TReadBuffer&) = delete;

    const char* Data() const { return base_; }
    size_t Pos() const { return pos_; }
    size_t End() const { return end_; }
    // The whole file is in the buffer.
    bool Eof() const { return eof_; }
    // The bytes before `pos` are consumed.
    void SetPos(size_t pos) { pos_ = pos; }

    // More bytes after End(); false at the end of the file. Throws
    // std::runtime_error on a read error.
    bool Fill();

private:
    std::unique_ptr<TReadFile> file_;
    std::vector<char> buf_;      // the blocks read, unless the file is mapped
    const char* base_ = nullptr; // the bytes: buf_ or the mapping
    size_t pos_ = 0;
    size_t end_ = 0;
    bool eof_ = false;
};

} // namespace mz
