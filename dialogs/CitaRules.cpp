/*
 * Builds references from a book name and three numbers, looks up a book's chapter count, orders
 * the catalogue's short names and centres a frame over another. Book names are turned into
 * abbreviations by FullNameToAbbr. The ordering compares keys with accents folded to plain
 * lower-case letters, and the raw bytes settle any tie.
 */
#include "dialogs/CitaRules.h"

#include "scripture/LibPBbl.h"

#include <algorithm>
#include <cstdlib>

namespace mz {

namespace {

// The Windows-1252 letter without its accent, in lower case, for ordering.
char plainLetter(unsigned char c) {
    // Only the accented vowels, Ü/ü and Ñ/ñ are folded. Any other byte of 0x80 or above passes
    // unchanged and sorts after every ASCII letter.
    switch (c) {
    case 0xC1:
    case 0xE1:
        return 'a';
    case 0xC9:
    case 0xE9:
        return 'e';
    case 0xCD:
    case 0xED:
        return 'i';
    case 0xD3:
    case 0xF3:
        return 'o';
    case 0xDA:
    case 0xFA:
    case 0xDC:
    case 0xFC:
        return 'u';
    case 0xD1:
    case 0xF1:
        return 'n';
    default:
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    }
}

std::string sortKey(std::string_view name) {
    std::string key;
    for (unsigned char c : name)
        key += plainLetter(c);
    return key;
}

} // namespace

std::string BuildCita(std::string_view bookText, int chapter, int verse, int rangeEnd) {
    const std::string a = FullNameToAbbr(bookText);
    if (chapter == 0)
        return a + ":1:1";
    const std::string c = a + ":" + std::to_string(chapter) + ":";
    if (verse == 0)
        return c + "1";
    if (rangeEnd == verse)
        return c + std::to_string(verse);
    return c + std::to_string(verse) + "-" + std::to_string(rangeEnd);
}

std::optional<int> ChapterLimit(std::string_view bookText) {
    const std::string abbr = FullNameToAbbr(bookText);
    if (abbr.empty())
        return std::nullopt;
    // ChapterCount takes a reference, so the abbreviation is completed to its first verse. An
    // empty answer means there is no count.
    const std::string count = ChapterCount(abbr + ":1:1");
    if (count.empty())
        return std::nullopt;
    // atoi gives 0 for text that holds no digits.
    return std::atoi(count.c_str());
}

std::vector<std::string> ShortNamesSorted() {
    std::vector<std::string> names;
    for (const TLibro& l : Libros)
        names.emplace_back(l.NombreCorto);
    std::stable_sort(names.begin(), names.end(), [](const std::string& x, const std::string& y) {
        const std::string kx = sortKey(x), ky = sortKey(y);
        // Names whose folded keys are equal still keep a fixed order, decided by their raw bytes.
        return kx != ky ? kx < ky : x < y;
    });
    return names;
}

QPoint CentreOver(const QRect& mainFrame, const QSize& dialogFrame) {
    // C++ division truncates towards zero, as the rule wants.
    return {mainFrame.left() + (mainFrame.width() - dialogFrame.width()) / 2,
            mainFrame.top() + (mainFrame.height() - dialogFrame.height()) / 2};
}

} // namespace mz
