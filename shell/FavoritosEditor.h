// The statements by which the favourites page adds, changes and deletes a
// favourite, and the check that keeps a typed text from costing one.
//
// The dialect puts values between double quotes with no escaping, so some
// characters cannot reach the table: a double quote ends the value, "#"
// starts a comment anywhere, "<" cuts the value when it is read back, a line
// break splits the record, other control characters are not text, and the
// table file holds Windows-1252 only. Refusal() names the first such
// character before anything is written; every other text is stored exactly
// as typed. A comma splits an INSERT value but not an UPDATE value, so a new
// favourite whose texts hold commas is added with spaces in their place and
// then given each text whole by its ID. Every add and change is read back: a new row
// that did not come out as typed is taken away again, and either is
// reported.
//
// Each statement runs as the page's statements do: `Sql` set while the
// dataset is inactive, then opened and closed again. The editor leaves the
// dataset inactive; the caller reopens its SELECT. It does not suspend the
// dataset's observers: the caller does, around the whole change.
//
// Texts are Windows-1252 bytes, except what the user typed before it is
// checked (code points) and the refusal's message (UTF-8, since it may name a
// character the code page lacks). Plain C++; the caller's thread, with the
// dataset it is given and does not own.
#pragma once

#include "sqlxml/XmlSqlDb.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace mz {

class TFavoritosEditor {
public:
    static constexpr std::string_view kTable = "Favoritos";
    static constexpr std::string_view kSelect = "select * from Favoritos";

    enum class TBox { Titulo, VersoID };

    // The first character of `text` that no statement can carry, as a
    // message in Spanish (UTF-8) naming the box and the character; none when
    // the text can be stored as it is.
    static std::optional<std::string> Refusal(TBox field, std::u32string_view text);

    explicit TFavoritosEditor(TXmlSqlDb& db) : db_(db) {}

    // Each answers none when the table now holds what was asked, or the
    // message of the failure (Windows-1252) otherwise. The texts must have
    // passed Refusal.
    std::optional<std::string> Add(const std::string& titulo, const std::string& versoID);
    std::optional<std::string> Change(const std::string& id, const std::string& titulo,
                                      const std::string& versoID);
    std::optional<std::string> Delete(const std::string& id);

    // The ID the last successful Add gave the new row.
    const std::string& LastID() const { return lastID_; }

    // Runs one statement other than a SELECT and answers its result text, or
    // the failure's message. Leaves the dataset inactive.
    struct TOutcome {
        bool Ok;
        std::string Text;
    };
    TOutcome Run(const std::string& sql);

private:
    // Titulo and VersoID of row `id`, or none when there is no such row.
    std::optional<std::pair<std::string, std::string>> Read(const std::string& id);
    std::optional<std::string> SetColumn(const std::string& id, std::string_view column,
                                         const std::string& value);

    TXmlSqlDb& db_;
    std::string lastID_;
};

} // namespace mz
