// The rules of the citation builder that do not need a window: the reference
// "&Aceptar" builds, the chapter limit of a book, the order of the book box
// and where the window opens.
//
// Texts are Windows-1252 bytes, as the book catalogue holds them. Plain
// functions; any thread may call them.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mz {

// The reference for a book text and the three number fields:
//   chapter 0                      A:1:1, whatever the verses hold
//   chapter c, verse 0             A:c:1
//   chapter c, verse v, end v      A:c:v
//   chapter c, verse v, end h ≠ v  A:c:v-h (also when h is below v)
// where A is the abbreviation of the full name in the book box, or empty text
// when the box holds no full name (":3:16").
std::string BuildCita(std::string_view bookText, int chapter, int verse, int rangeEnd);

// The chapter count of the book whose full name is `bookText`; none when it
// is not a full name of the catalogue.
std::optional<int> ChapterLimit(std::string_view bookText);

// The message of a book box that names no book when the chapter field is
// entered: the conversion of empty text to a number fails.
inline constexpr std::string_view kNoChapterCount = "'' is not a valid integer value";

// The 66 short names in the order of the book box: alphabetical, accents
// counting as their plain letters ("Abdías" before "Amós", "Gálatas" before
// "Génesis"), digits before letters.
std::vector<std::string> ShortNamesSorted();

// Top left of a window of `dialogFrame` centred over `mainFrame`; halves drop
// the remainder towards zero, also when the main window is the smaller one.
QPoint CentreOver(const QRect& mainFrame, const QSize& dialogFrame);

} // namespace mz
