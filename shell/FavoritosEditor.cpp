/*
 * Runs the favourites table's statements through a dataset it borrows; Run opens and closes each
 * one and reads its single Result cell as the outcome. Add inserts with commas replaced, then
 * reads the row back by the returned ID. It rewrites any column that differs and checks the row
 * again, deleting it on any failure. Change updates both columns and checks them, Delete checks
 * the ID and deletes, and Refusal screens typed text beforehand.
 */
#include "shell/FavoritosEditor.h"

#include "platform/Win1252.h"

#include <algorithm>
#include <cstdio>

namespace mz {

namespace {

constexpr std::string_view kDone = "Command finished succesfully";

// Formats a code point as "U+" followed by at least four uppercase hex digits, such as U+0041.
std::string codePoint(char32_t c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

// The character as the message shows it, with its name where it has one.
std::string describe(char32_t c) {
    switch (c) {
    case U'"':
        return "\u00ab\"\u00bb (comillas dobles)";
    case U'#':
        return "\u00ab#\u00bb (numeral)";
    case U'<':
        return "\u00ab<\u00bb (signo menor que)";
    case U'\r':
    case U'\n':
        return "de salto de l\u00ednea";
    default:
        break;
    }
    // C0 and C1 control characters other than the named ones have no visible form, so they are
    // shown only by code point.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return "de control " + codePoint(c);
    return "\u00ab" + codePointsToUtf8(std::u32string(1, c)) + "\u00bb (" + codePoint(c) + ")";
}

// An optional leading minus, then digits only. The empty string and a lone minus fail, so "12" and
// "-3" pass and "1a" does not.
bool isNumber(const std::string& s) {
    if (s.empty())
        return false;
    for (size_t i = s[0] == '-' ? 1 : 0; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return s != "-";
}

} // namespace

std::optional<std::string> TFavoritosEditor::Refusal(TBox field, std::u32string_view text) {
    for (char32_t c : text) {
        // Tab is the only control character let through. A negative answer from codePointToCp1252
        // is treated as the code page having no byte for the character.
        const bool control = (c < 0x20 && c != U'\t') || (c >= 0x7F && c <= 0x9F);
        if (c == U'"' || c == U'#' || c == U'<' || control || codePointToCp1252(c) < 0) {
            const std::string box = field == TBox::Titulo ? "El t\u00edtulo" : "La referencia";
            return box + " no puede llevar el car\u00e1cter " + describe(c) +
                   ": la tabla de favoritos no lo puede guardar. Corr\u00edjalo y vuelva a intentarlo.";
        }
    }
    return std::nullopt;
}

TFavoritosEditor::TOutcome TFavoritosEditor::Run(const std::string& sql) {
    db_.Close();
    db_.SetSql(sql);
    db_.Open();
    TOutcome out{false, {}};
    // An outcome is read only from a result that is exactly one field named Result with one
    // record. Text starting with "Error" is a failure; any other text, such as a new ID, is
    // success.
    if (db_.FieldCount() == 1 && db_.Fields(0).FieldName() == "Result" && db_.RecordCount() == 1) {
        out.Text = db_.Value(0, 0);
        out.Ok = out.Text.rfind("Error", 0) != 0;
    } else {
        // Without a Result, the dataset's last logged message is the reason, or a fixed one when
        // the log is empty.
        out.Text =
            db_.Log().LastMessage.empty() ? "Error: la sentencia no se pudo ejecutar" : db_.Log().LastMessage;
    }
    db_.Close();
    return out;
}

std::optional<std::pair<std::string, std::string>> TFavoritosEditor::Read(const std::string& id) {
    db_.Close();
    db_.SetSql(std::string(kSelect) + " where ID = " + id);
    db_.Open();
    std::optional<std::pair<std::string, std::string>> row;
    TField* titulo = db_.FindField("Titulo");
    TField* verso = db_.FindField("VersoID");
    // Both columns must exist and exactly one row must match; zero or several rows give none.
    if (titulo && verso && db_.RecordCount() == 1)
        row.emplace(titulo->AsString(), verso->AsString());
    db_.Close();
    return row;
}

std::optional<std::string> TFavoritosEditor::SetColumn(const std::string& id, std::string_view column,
                                                       const std::string& value) {
    const TOutcome r =
        Run("update Favoritos set " + std::string(column) + "=\"" + value + "\" where ID= " + id);
    if (!r.Ok)
        return r.Text;
    return std::nullopt;
}

std::optional<std::string> TFavoritosEditor::Add(const std::string& titulo, const std::string& versoID) {
    lastID_.clear();
    // An INSERT value cannot hold a comma; an UPDATE value can. A text with
    // commas is inserted with spaces in their place and given whole
    // afterwards, so that a favourite whose program dies in between still
    // reads as the user wrote it but for its commas.
    auto carried = [](std::string text) {
        std::replace(text.begin(), text.end(), ',', ' ');
        return text;
    };
    const TOutcome r = Run("insert into Favoritos(Titulo, VersoID) values(\"" + carried(titulo) + "\", \"" +
                           carried(versoID) + "\"");
    if (!r.Ok)
        return r.Text;
    // The insert's result text is taken as the new row's ID, so it must be an integer.
    if (!isNumber(r.Text))
        return "Error: " + r.Text;
    const std::string id = r.Text;

    std::optional<std::string> failure;
    auto row = Read(id);
    // Only a column that differs from what was typed, because its commas were replaced, is
    // rewritten. A missing row skips these updates and is caught by the check below.
    if (row && row->first != titulo)
        failure = SetColumn(id, "Titulo", titulo);
    if (!failure && row && row->second != versoID)
        failure = SetColumn(id, "VersoID", versoID);
    if (!failure) {
        row = Read(id);
        if (!row || row->first != titulo || row->second != versoID)
            failure = "Error: el favorito no se pudo guardar tal como se escribi\xf3";
    }
    if (failure) {
        // Half a favourite is worse than none.
        Run("delete from Favoritos where ID = " + id);
        return failure;
    }
    lastID_ = id;
    return std::nullopt;
}

std::optional<std::string> TFavoritosEditor::Change(const std::string& id, const std::string& titulo,
                                                    const std::string& versoID) {
    // The ID must be a number before it is placed into a statement.
    if (!isNumber(id))
        return "Error: no hay un favorito elegido";
    if (auto failure = SetColumn(id, "Titulo", titulo))
        return failure;
    if (auto failure = SetColumn(id, "VersoID", versoID))
        return failure;
    const auto row = Read(id);
    if (!row || row->first != titulo || row->second != versoID)
        return "Error: el favorito no se pudo guardar tal como se escribi\xf3";
    return std::nullopt;
}

std::optional<std::string> TFavoritosEditor::Delete(const std::string& id) {
    if (!isNumber(id))
        return "Error: no hay un favorito elegido";
    const TOutcome r = Run("delete from Favoritos where ID = " + id);
    if (!r.Ok)
        return r.Text;
    return std::nullopt;
}

} // namespace mz
