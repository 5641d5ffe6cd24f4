/*
 * Recognizes the engine's own table layout by matching fixed literals at a cursor into a
 * TReadBuffer, and finds where values end with a vector search for "<", CR or LF. Each Try method
 * works only on what is buffered. It answers Done, NeedMore or Differs, and moves the buffer
 * position only on Done. Header and Next call Fill on NeedMore and retry from the same position;
 * Differs or a cut-off file becomes Unsure. Next expects Header to have consumed the header:
 * otherwise the declaration's "<" makes it answer Unsure.
 */
#include "sqlxml/FastScan.h"

#include <cstring>
#include <immintrin.h>
#include <stdexcept>

namespace mz {

namespace {

// Block size handed to the read buffer: 128 KiB.
constexpr size_t kBlock = 128 * 1024;

constexpr char kDeclaration[] = "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n";
constexpr char kRecordLine[] = "\t<record>\r\n";
constexpr char kFieldStart[] = "\t\t<field>";
constexpr char kFieldEnd[] = "</field>\r\n";
constexpr char kRecordEnd[] = "\t</record>\r\n";
constexpr char kTableEnd[] = "</table>\r\n";
constexpr char kTableStart[] = "<table";
constexpr char kCrLf[] = "\r\n";

const char* FindStopTail(const char* p, const char* end) {
    while (p < end && *p != '<' && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// The first "<", CR or LF in [p, end), or end; sixteen bytes at a time.
const char* FindStopSse2(const char* p, const char* end) {
    const __m128i lt = _mm_set1_epi8('<'), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hit =
            _mm_or_si128(_mm_cmpeq_epi8(v, lt), _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        // Bit i of the mask is set when byte i matched, so the lowest set bit marks the first
        // stop; a zero mask moves on.
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
        if (mask)
            return p + __builtin_ctz(mask);
        p += 16;
    }
    return FindStopTail(p, end);
}

// The same, thirty-two bytes at a time, on processors that have AVX2.
[[gnu::target("avx2")]] const char* FindStopAvx2(const char* p, const char* end) {
    const __m256i lt = _mm256_set1_epi8('<'), cr = _mm256_set1_epi8('\r'), lf = _mm256_set1_epi8('\n');
    while (end - p >= 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i hit = _mm256_or_si256(
            _mm256_cmpeq_epi8(v, lt), _mm256_or_si256(_mm256_cmpeq_epi8(v, cr), _mm256_cmpeq_epi8(v, lf)));
        const unsigned mask = static_cast<unsigned>(_mm256_movemask_epi8(hit));
        if (mask)
            return p + __builtin_ctz(mask);
        p += 32;
    }
    // Fewer than 32 bytes remain: the SSE2 loop and then the scalar tail finish them.
    return FindStopSse2(p, end);
}

using FindStopFn = const char* (*)(const char*, const char*);

// Chosen once, during static initialization. Since this runs before main, the CPU feature data is
// initialized before it is queried.
const FindStopFn FindStop = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? FindStopAvx2 : FindStopSse2;
}();

} // namespace

TFastScan::TFastScan(std::unique_ptr<TReadFile> file) : in_(std::move(file), kBlock, true) {}

// Matches `text` at p and steps over it. Inlined, so that each comparison
// is a few loads of known size.
template <size_t N>
[[gnu::always_inline]] inline TFastScan::TTry TFastScan::Literal(const char*& p,
                                                                 const char (&text)[N]) const {
    constexpr size_t size = N - 1;
    const size_t have = static_cast<size_t>(in_.Data() + in_.End() - p);
    // The buffer ends inside the literal: a matching prefix (or no bytes at all) asks for more,
    // while a mismatch there is already final.
    if (have < size)
        return std::memcmp(p, text, have) == 0 ? NeedMore : Differs;
    if (__builtin_memcmp(p, text, size) != 0)
        return Differs;
    p += size;
    return Done;
}

TFastScan::TTry TFastScan::TryHeader(std::string_view& line) {
    const char* p = in_.Data() + in_.Pos();
    const char* end = in_.Data() + in_.End();
    TTry t = Literal(p, kDeclaration);
    if (t == Done)
        t = Literal(p, kTableStart);
    if (t != Done)
        return t;
    const char* stop = FindStop(p, end);
    if (stop == end)
        return NeedMore;
    // The rest of the table line must run to its CR; a "<" or a lone LF before it means another
    // layout.
    if (*stop != '\r')
        return Differs;
    // Steps back over the six bytes of "<table", so the line handed out starts with them and stops
    // before the CR LF.
    const char* text = p - 6;
    p = stop;
    t = Literal(p, kCrLf);
    if (t != Done)
        return t;
    line = std::string_view(text, static_cast<size_t>(stop - text));
    // The position moves only on Done, so a NeedMore retry starts again from the declaration.
    in_.SetPos(static_cast<size_t>(p - in_.Data()));
    return Done;
}

TFastScan::TTry TFastScan::TryRecord(int columns, std::vector<std::string_view>& values, bool& end) {
    const char* p = in_.Data() + in_.Pos();
    const char* const last = in_.Data() + in_.End();
    end = false;
    if (p < last && *p == '<') {
        // Only the end marker, and then nothing, may stand here.
        TTry t = Literal(p, kTableEnd);
        if (t != Done)
            return t;
        // Bytes after the marker mean another layout. If none have arrived yet and the end is not
        // known, NeedMore lets a Fill reveal Eof.
        if (p != last || !in_.Eof())
            return p != last ? Differs : NeedMore;
        end = true;
        in_.SetPos(in_.End());
        return Done;
    }
    TTry t = Literal(p, kRecordLine);
    if (t != Done)
        return t;
    values.resize(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        t = Literal(p, kFieldStart);
        if (t != Done)
            return t;
        const char* stop = FindStop(p, last);
        if (stop == last)
            return NeedMore;
        // A CR or LF inside a value is not this layout, because the line reader would split the
        // line there.
        if (*stop != '<')
            return Differs;
        values[static_cast<size_t>(c)] = std::string_view(p, static_cast<size_t>(stop - p));
        p = stop;
        t = Literal(p, kFieldEnd);
        if (t != Done)
            return t;
    }
    t = Literal(p, kRecordEnd);
    if (t != Done)
        return t;
    // Only a complete record moves the position; a partial one is read again whole after Fill, and
    // its views are taken anew.
    in_.SetPos(static_cast<size_t>(p - in_.Data()));
    return Done;
}

TFastScan::TStep TFastScan::Header(std::string_view& line) {
    for (;;) {
        const TTry t = TryHeader(line);
        if (t == Done)
            return Record;
        // Differs, or a Fill that answers false before the header line is complete, gives Unsure.
        if (t == Differs || !in_.Fill())
            return Unsure; // a file that holds no more than its header
    }
}

TFastScan::TStep TFastScan::Next(int columns, std::vector<std::string_view>& values) {
    // With no columns there is no record layout to check, so the caller's normal path takes over.
    if (columns <= 0)
        return Unsure;
    bool atEof = false;
    for (;;) {
        bool end = false;
        const TTry t = TryRecord(columns, values, end);
        if (t == Done)
            return end ? End : Record;
        // Once the end of the file is known, a record still wanting bytes
        // was cut off: not the layout.
        if (t == Differs || atEof)
            return Unsure;
        // A Fill that answers false still allows one more TryRecord. If that one still needs more,
        // the file was cut off.
        if (!in_.Fill())
            atEof = true; // try once more: the end marker needs to see the end
    }
}

} // namespace mz
