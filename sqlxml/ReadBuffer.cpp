/*
 * Presents an owned file either as one mapped view or as a block buffer that Fill compacts, grows
 * and refills.
 */
#include "sqlxml/ReadBuffer.h"

#include <cstring>
#include <stdexcept>
#include <string_view>

namespace mz {

TReadBuffer::TReadBuffer(std::unique_ptr<TReadFile> file, size_t block, bool map) : file_(std::move(file)) {
    const std::string_view mapped = map ? file_->Map() : std::string_view();
    // An empty view, whether map was false or the mapping gave nothing, falls back to reading
    // blocks.
    if (!mapped.empty()) {
        base_ = mapped.data();
        end_ = mapped.size();
        eof_ = true;
    } else {
        buf_.resize(block);
        base_ = buf_.data();
    }
}

bool TReadBuffer::Fill() {
    if (eof_)
        return false;
    if (pos_ > 0) {
        std::memmove(buf_.data(), base_ + pos_, end_ - pos_);
        end_ -= pos_;
        pos_ = 0;
    }
    // Doubling happens only when compacting freed nothing; with pos 0 and a full 4096-byte block,
    // for example, the buffer grows to 8192.
    if (end_ == buf_.size()) {
        buf_.resize(buf_.size() * 2);
        base_ = buf_.data();
    }
    const long n = file_->Read(buf_.data() + end_, buf_.size() - end_);
    if (n < 0)
        throw std::runtime_error("read error");
    if (n == 0) {
        eof_ = true;
        return false;
    }
    end_ += static_cast<size_t>(n);
    return true;
}

} // namespace mz
