// The importer's numbering file: the input is parsed against two small books
// and, when it parses, applied to a small module text. Properties: a failed
// parse says which line is wrong, and a renumbering that succeeds yields one
// verse for every verse of the layout.
#include "fuzz/Check.h"
#include "tools/bibleimport/Numbering.h"
#include "tools/bibleimport/Renumber.h"

#include <cstdint>
#include <string>

using namespace mz::bibleimport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16 * 1024)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto plan = parseNumbering(text, {"A", "B"}, error);
    if (!plan) {
        FUZZ_CHECK(error.rfind("line ", 0) == 0 || error.rfind("línea ", 0) == 0,
                   "a parse error without its line");
        return 0;
    }
    // A with chapters of 3 and 2 verses, B with one of 2; the module holds
    // one verse more in A 2 and splits B's first verse at "Y".
    const Layout layout({{"A", "BookA", "Libro A", {3, 2}}, {"B", "BookB", "Libro B", {2}}});
    const SourceBible source{
        {SourceBook{true, {{"a1", "a2", "a3"}, {"a4", "a5", "a6"}}}, SourceBook{true, {{"b1 Y b2", "b3"}}}}};
    const RenumberResult result = renumber(layout, *plan, source);
    if (result.error.empty())
        FUZZ_CHECK(static_cast<int>(result.verses.size()) == layout.totalVerses(), "verses lost or added");
    return 0;
}
