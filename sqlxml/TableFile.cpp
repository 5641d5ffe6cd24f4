/*
 * Reads and writes the line-oriented table format. TLineReader pulls lines out of a block buffer,
 * and the same SSE2 pass that finds a line's end also notes its "<" offsets and first ">", so
 * Marks and Field answer without rescanning. ReadRecord drives the reader through one record: it
 * sorts the record into a TRecordShape and decides any row test as early as it can. TTableCheck
 * turns a bad shape or a misplaced header into a TDamagedTable. TLineWriter gathers CR LF lines in
 * one string and writes it out a block at a time.
 */
#include "sqlxml/TableFile.h"

#include <algorithm>
#include <cstring>
#include <emmintrin.h>
#include <stdexcept>

namespace mz {

namespace {

// Block size for the read buffer, and the buffered size at which TLineWriter writes out.
constexpr size_t kBlock = 256 * 1024;

// Upper-cases ASCII a-z only and leaves every other byte unchanged, so marker matching ignores
// case only for ASCII letters.
inline char Up(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether `word` (upper case) stands at `p` in `line`, ignoring ASCII case.
inline bool At(std::string_view line, size_t p, std::string_view word) {
    // `word` must already be upper case, because only the line's side goes through Up. Every
    // caller keeps p <= line.size(), so the subtraction is the room left in the line.
    if (line.size() - p < word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (Up(line[p + i]) != word[i])
            return false;
    return true;
}

// The marker, if any, that the "<" at p starts.
unsigned MarkAt(std::string_view line, size_t p) {
    // A "<" that is the line's last character starts no marker.
    if (p + 1 >= line.size())
        return 0;
    const char c = Up(line[p + 1]);
    // The letter after "<" picks the one word worth testing. For example, "<Record>" gives
    // lmRecord and "</field>" gives 0.
    if (c == 'T')
        return At(line, p + 1, "TABLE") ? unsigned(lmTable) : 0u;
    if (c == 'R')
        return At(line, p + 1, "RECORD") ? unsigned(lmRecord) : 0u;
    if (c == '/') {
        if (At(line, p + 2, "TABLE"))
            return lmTableEnd;
        if (At(line, p + 2, "RECORD"))
            return lmRecordEnd;
    }
    return 0;
}

} // namespace

// Each "<" adds its marker, so one line can carry several bits; "<record></record>" gives lmRecord
// | lmRecordEnd.
unsigned LineMarks(std::string_view line) {
    unsigned marks = 0;
    for (size_t p = 0; p < line.size(); ++p)
        if (line[p] == '<')
            marks |= MarkAt(line, p);
    return marks;
}

std::string_view FieldLine(std::string_view line, bool& recordEnd) {
    recordEnd = (LineMarks(line) & lmRecordEnd) != 0;
    // With no ">" the value starts at the line's beginning. "\t\t<field>7</field>" has ">" at 8
    // and the next "<" at 10, giving "7". "\t</record>" has no "<" after its ">", so it gives the
    // empty view.
    const size_t gt = line.find('>');
    const size_t from = gt == std::string_view::npos ? 0 : gt + 1;
    const size_t lt = line.find('<', from);
    return lt == std::string_view::npos ? std::string_view() : line.substr(from, lt - from);
}

TLineReader::TLineReader(std::unique_ptr<TReadFile> file) : in_(std::move(file), kBlock, false) {}

// Leaves line_ as the text from start up to the first CR or LF, or up to end when neither comes.
// less_ then holds the "<" offsets inside that text in ascending order, and firstGt_ holds the
// first ">". Vector loads happen only while 16 bytes remain, so nothing past end is read.
void TLineReader::Index(const char* start, const char* end) {
    // One pass over the line finds its end (the first CR or LF), its "<"
    // characters and its first ">", sixteen bytes at a time.
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    const __m128i lt = _mm_set1_epi8('<'), gt = _mm_set1_epi8('>');
    // Reset for each line so offsets from the previous line never survive.
    lessCount_ = 0;
    lessOverflow_ = false;
    hasGt_ = false;
    const char* p = start;
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned brk = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
        unsigned ml = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lt)));
        unsigned mg = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, gt)));
        if (brk) {
            // Mask of the lanes before the first break. A CR in lane 5 gives keep = 0b11111, so
            // "<" and ">" at or after the break are dropped.
            const unsigned keep = (1u << __builtin_ctz(brk)) - 1;
            ml &= keep;
            mg &= keep;
        }
        // Each step takes the lowest set bit and clears it, so offsets come out ascending. Past
        // kMaxLess offsets the line is only flagged, and Marks and Field scan it again.
        for (; ml; ml &= ml - 1) {
            if (lessCount_ < kMaxLess)
                less_[lessCount_++] =
                    static_cast<uint32_t>(p - start) + static_cast<uint32_t>(__builtin_ctz(ml));
            else
                lessOverflow_ = true;
        }
        if (!hasGt_ && mg) {
            firstGt_ = static_cast<size_t>(p - start) + static_cast<size_t>(__builtin_ctz(mg));
            hasGt_ = true;
        }
        if (brk) {
            // For "\t\t<field>7</field>\r\n" with data behind it, the first block records "<" at 2
            // and 10 and ">" at 8. The second block finds CR in lane 2, so keep is 0b11, and the
            // text is 18 bytes long.
            line_ = std::string_view(start, static_cast<size_t>(p - start) + __builtin_ctz(brk));
            return;
        }
        p += 16;
    }
    // The tail shorter than 16 bytes goes byte by byte under the same rules.
    for (; p < end && *p != '\r' && *p != '\n'; ++p) {
        if (*p == '<') {
            if (lessCount_ < kMaxLess)
                less_[lessCount_++] = static_cast<uint32_t>(p - start);
            else
                lessOverflow_ = true;
        } else if (*p == '>' && !hasGt_) {
            firstGt_ = static_cast<size_t>(p - start);
            hasGt_ = true;
        }
    }
    line_ = std::string_view(start, static_cast<size_t>(p - start));
}

// When no LF follows yet, the buffer is filled and the same line is indexed again from its start,
// so a line split across blocks comes out whole.
bool TLineReader::Next(std::string_view& line) {
    for (;;) {
        const char* start = in_.Data() + in_.Pos();
        const char* end = in_.Data() + in_.End();
        Index(start, end);
        const char* brk = line_.data() + line_.size();
        // The text ends at the first CR or LF; the line ends after the next LF.
        const char* lf =
            brk < end && *brk == '\n'
                ? brk
                : static_cast<const char*>(brk < end ? std::memchr(brk, '\n', static_cast<size_t>(end - brk))
                                                     : nullptr);
        // A last line without an LF is handed out once the file is exhausted.
        if (lf || (in_.Eof() && in_.Pos() < in_.End())) {
            line = line_;
            ++lineNumber_;
            // The cached marks belong to the previous line.
            marksKnown_ = false;
            // Resuming after the LF also skips a CR before it, and any text between the first CR
            // and that LF.
            in_.SetPos(lf ? static_cast<size_t>(lf - in_.Data()) + 1 : in_.End());
            return true;
        }
        // Stops only when the buffer cannot be filled and nothing unread remains; otherwise it
        // indexes again with the new data.
        if (!in_.Fill() && in_.Pos() >= in_.End())
            return false;
    }
}

// Tests only the stored "<" spots, and caches the answer until Next moves on; the members are
// mutable so a const call can fill the cache.
unsigned TLineReader::Marks() const {
    if (marksKnown_)
        return marks_;
    unsigned marks = 0;
    if (lessOverflow_)
        marks = LineMarks(line_);
    else
        for (int i = 0; i < lessCount_; ++i)
            marks |= MarkAt(line_, less_[i]);
    marks_ = marks;
    marksKnown_ = true;
    return marks;
}

std::string_view TLineReader::Field(bool& recordEnd) const {
    if (lessOverflow_)
        return FieldLine(line_, recordEnd);
    recordEnd = (Marks() & lmRecordEnd) != 0;
    const size_t from = hasGt_ ? firstGt_ + 1 : 0;
    // less_ is ascending, so the first offset at or after `from` is the "<" that ends the value,
    // just as in FieldLine.
    for (int i = 0; i < lessCount_; ++i)
        if (less_[i] >= from)
            return line_.substr(from, less_[i] - from);
    return {};
}

TLineWriter::TLineWriter(std::unique_ptr<TWriteFile> file) : file_(std::move(file)) {
    buf_.reserve(kBlock + 1024);
}

void TLineWriter::Line(std::string_view text) {
    buf_.append(text);
    buf_.append("\r\n");
    // The check runs only after whole lines are appended, so a write never splits a line.
    if (buf_.size() >= kBlock)
        Flush();
}

void TLineWriter::Flush() {
    // After the first failed write nothing more is written, but the buffer is still emptied so it
    // cannot grow without bound.
    if (ok_ && !buf_.empty())
        ok_ = file_->Write(buf_.data(), buf_.size());
    buf_.clear();
}

bool TLineWriter::Finish() {
    Flush();
    if (ok_)
        ok_ = file_->Sync();
    // Close runs even after a failure; the answer is false if the write, the sync or the close
    // failed.
    const bool closed = file_->Close();
    return ok_ && closed;
}

bool ReadRecord(TLineReader& reader, std::string_view start, int columns, bool keepLines, TRecordLines& out,
                int testColumn, const std::function<bool(std::string_view)>& test) {
    if (keepLines)
        out.Start.assign(start);
    out.LineCount = 0;
    out.Shape = TRecordShape::Whole;
    out.ForeignLine = 0;
    // Values gets one entry per column. With no columns nothing is read, and the answer is false
    // only when a test was given.
    out.Values.resize(static_cast<size_t>(std::max(columns, 0)));
    if (columns <= 0)
        return !test;

    std::string_view line;
    bool have = reader.Next(line);
    // keep overwrites entries of Lines in place and appends only past the longest record so far,
    // so the strings keep their capacity.
    auto keep = [&](std::string_view l) {
        if (!keepLines)
            return;
        if (out.Lines.size() <= out.LineCount)
            out.Lines.emplace_back();
        out.Lines[out.LineCount++].assign(l);
    };
    // A line that starts a header, a record or the end marker is no column
    // line: the record lacks its end.
    auto foreign = [&reader, &out]() {
        if ((reader.Marks() & (lmTable | lmRecord | lmTableEnd)) == 0)
            return false;
        out.ForeignLine = reader.LineNumber();
        return true;
    };
    if (have)
        keep(line);
    // Once the tested column has failed, the remaining values are not
    // needed: the lines are still consumed by the same rules.
    bool qualifies = true;
    bool decided = !test;
    bool ended = false; // the "</record>" line has been read
    // Only a line without "</RECORD" advances the reader, so every column after the end line reads
    // that line again as empty. With 3 columns and the lines "<field>a</field>" and "</record>":
    // column 0 gets "a", column 1 meets the end early and marks the record Short, and column 2
    // reads empty.
    for (int c = 0; c < columns; ++c) {
        std::string& value = out.Values[static_cast<size_t>(c)];
        if (!have) {
            value.clear();
        } else {
            // Only the first foreign line before the end counts; the value is still taken from it.
            if (!ended && out.Shape == TRecordShape::Whole && foreign())
                out.Shape = TRecordShape::Unclosed;
            bool recordEnd = false;
            const std::string_view v = reader.Field(recordEnd);
            // After a failed test no more values are copied, but the lines are still read and
            // kept.
            if (qualifies)
                value.assign(v);
            if (recordEnd) {
                // An end line met at the last column leaves the shape Whole, and that column reads
                // empty.
                if (!ended && c + 1 < columns && out.Shape == TRecordShape::Whole)
                    out.Shape = TRecordShape::Short;
                ended = true;
            } else {
                have = reader.Next(line);
                if (have)
                    keep(line);
            }
        }
        if (!decided && c == testColumn) {
            qualifies = test(value);
            decided = true;
        }
    }
    // The loop's last Next has already read and kept the line after the last column; that line is
    // checked here.
    if (out.Shape == TRecordShape::Whole && !ended) {
        // The line after the last column must be the record's end.
        bool recordEnd = false;
        if (!have)
            out.Shape = TRecordShape::CutShort;
        else if (foreign())
            out.Shape = TRecordShape::Unclosed;
        else if (reader.Field(recordEnd), !recordEnd)
            out.Shape = TRecordShape::Long;
    }
    if (!decided)
        qualifies = test(std::string_view()); // the tested column lies beyond the record's lines
    return qualifies;
}

// Writes the usual layout with one tab-indented "<field>" line per value; values are written as
// they are.
void WriteRecord(TLineWriter& writer, const std::vector<std::string>& values) {
    writer.Line("\t<record>");
    std::string line;
    for (const std::string& v : values) {
        line.assign("\t\t<field>");
        line += v;
        line += "</field>";
        writer.Line(line);
    }
    writer.Line("\t</record>");
}

void WriteRecordLines(TLineWriter& writer, const TRecordLines& record) {
    writer.Line(record.Start);
    // Entries past LineCount are left over from earlier records and are skipped.
    for (size_t i = 0; i < record.LineCount; ++i)
        writer.Line(record.Lines[i]);
}

void TTableCheck::Damaged(const std::string& what) const {
    throw TDamagedTable("Error: Damaged table file " + file_ + ": " + what);
}

// header_ uses 0 for "not seen yet", which works because line numbers start at 1.
void TTableCheck::Header(size_t line) {
    if (header_ != 0)
        Damaged("a second header at line " + std::to_string(line) + " (the first is at line " +
                std::to_string(header_) + ")");
    header_ = line;
}

void TTableCheck::RecordStart(size_t line) const {
    if (header_ == 0)
        Damaged("the record at line " + std::to_string(line) + " comes before the header");
}

void TTableCheck::RecordRead(const TRecordLines& record, size_t startLine) const {
    // Every record passes here: the whole ones build no message.
    if (record.Shape == TRecordShape::Whole || record.Shape == TRecordShape::Short)
        return;
    const std::string at = "the record at line " + std::to_string(startLine);
    // Damaged never returns, so the cases need no break.
    switch (record.Shape) {
    case TRecordShape::Whole:
    case TRecordShape::Short:
        return;
    case TRecordShape::Long:
        Damaged(at + " has more values than the header has columns");
    case TRecordShape::Unclosed:
        Damaged(at + " has no end before line " + std::to_string(record.ForeignLine));
    case TRecordShape::CutShort:
        Damaged(at + " is cut off by the end of the file");
    }
}

} // namespace mz
