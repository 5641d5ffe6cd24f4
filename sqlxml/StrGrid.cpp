/*
 * Implements the cell store and the driver that runs a statement text. Cells and row tags sit in
 * separate lists, and the tag list grows only as tags are set, so a row may have no tag entry and
 * reads 0. ExecSql parses the whole text once and runs each statement in a fresh store that shares
 * this store's log, file layer, directory and scan setting. It then appends that store's cells and
 * tags here. The header helpers convert between a table file's first line and the field lists and
 * next id that statements use.
 */
#include "sqlxml/StrGrid.h"

#include "sqlxml/AwkLine.h"
#include "sqlxml/SqlExec.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace mz {

TStrGrid::TStrGrid(TLogFile& log, TFileLayer& files) : Log(log), Files(files) {}

namespace {
// Returned for cells outside the store, so Cell can hand back a reference without creating a cell.
const std::string kNoCell;
}

size_t TStrGrid::IndexOfCell(int c, int r) const {
    // The row is bounded only by the cells held, not by RowCount; a position past the end clamps
    // to the cell count. With ColCount 3, cell (2, 1) is item 5.
    if (c < 0 || r < 0 || c >= ColCount)
        return cells_.size();
    const size_t i = static_cast<size_t>(c) + static_cast<size_t>(r) * static_cast<size_t>(ColCount);
    return std::min(i, cells_.size());
}

const std::string& TStrGrid::Cell(int c, int r) const {
    const size_t i = IndexOfCell(c, r);
    return i < cells_.size() ? cells_[i] : kNoCell;
}

void TStrGrid::SetCell(int c, int r, std::string text) {
    const size_t i = IndexOfCell(c, r);
    if (i < cells_.size())
        cells_[i] = std::move(text);
}

int32_t TStrGrid::RowObject(int r) const {
    return r >= 0 && static_cast<size_t>(r) < tags_.size() ? tags_[static_cast<size_t>(r)] : 0;
}

void TStrGrid::SetRowObject(int r, int32_t tag) {
    if (r < 0)
        return;
    // A tag set past the end pads the rows in between with 0, meaning untagged.
    if (tags_.size() <= static_cast<size_t>(r))
        tags_.resize(static_cast<size_t>(r) + 1, 0);
    tags_[static_cast<size_t>(r)] = tag;
}

int TStrGrid::IndexOfObject(int32_t tag) const {
    // 0 marks an untagged row, so it is never searched for.
    if (tag == 0)
        return -1;
    for (size_t r = 0; r < tags_.size(); ++r)
        if (tags_[r] == tag)
            return static_cast<int>(r);
    return -1;
}

void TStrGrid::DeleteRow(int r) {
    const size_t from = static_cast<size_t>(r) * static_cast<size_t>(ColCount);
    // The whole row must lie within the cells; a row with no tag entry still loses its cells and
    // is counted off.
    if (r < 0 || from + static_cast<size_t>(ColCount) > cells_.size())
        return;
    cells_.erase(cells_.begin() + static_cast<long>(from),
                 cells_.begin() + static_cast<long>(from + ColCount));
    if (static_cast<size_t>(r) < tags_.size())
        tags_.erase(tags_.begin() + r);
    --RowCount;
}

void TStrGrid::AppendGrid(const TStrGrid& other) {
    // Rows held before the append, at this store's width; tags are padded with 0 up to there so
    // the other store's first tag lines up with its first row, e.g. 6 cells at width 2 pad the
    // tags to 3.
    const size_t rowsBefore = ColCount > 0 ? cells_.size() / static_cast<size_t>(ColCount) : 0;
    cells_.insert(cells_.end(), other.cells_.begin(), other.cells_.end());
    if (!other.tags_.empty()) {
        tags_.resize(rowsBefore, 0);
        tags_.insert(tags_.end(), other.tags_.begin(), other.tags_.end());
    }
    RowCount = other.RowCount;
    ColCount = other.ColCount;
}

void TStrGrid::AddRow(const std::vector<std::string>& cells) {
    // There is no check against ColCount: the caller must pass exactly ColCount cells or every
    // later row shifts.
    cells_.insert(cells_.end(), cells.begin(), cells.end());
    ++RowCount;
}

void TStrGrid::SetResultMessage(std::string_view message) {
    cells_.clear();
    tags_.clear();
    cells_.emplace_back("Result");
    cells_.emplace_back(message);
    RowCount = 2;
    ColCount = 1;
}

void TStrGrid::Clear() {
    // The field lists, NextId and file names stay; ExecSql clears the field lists itself.
    cells_.clear();
    tags_.clear();
    RowCount = 0;
    ColCount = 0;
}

std::string TStrGrid::FindTableFile(std::string_view name) const {
    const auto entries = Files.ListDir(DataBase);
    if (!entries)
        throw std::runtime_error("cannot list the database directory");
    // When several entries differ only in case, the first in listing order wins.
    for (const std::string& e : *entries)
        if (EqualsNoCase(e, name))
            return e;
    return {};
}

std::string TStrGrid::StripQuotes(std::string_view text) {
    auto isQuote = [](char c) { return c == '"' || c == '\''; };
    // Each end is checked on its own and the two quotes need not match: 'abc" gives abc, and a
    // lone quote gives the empty text.
    if (!text.empty() && isQuote(text.front()))
        text.remove_prefix(1);
    if (!text.empty() && isQuote(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

bool TStrGrid::ParseHeader(std::string_view line) {
    std::string names, types, lastId;
    bool haveNames = false, haveTypes = false, haveLastId = false;
    for (const std::string& piece : tAwkline(line, " ").Pieces) {
        const std::string up = UpperAscii(piece);
        const size_t q = piece.find('"');
        // after is the text past the piece's first double quote, or the whole piece if it has
        // none; a piece is matched by its name appearing anywhere in its upper-cased text, with
        // FIELDS tested first.
        const std::string after = q == std::string::npos ? piece : piece.substr(q + 1);
        if (up.find("FIELDS") != std::string::npos) {
            // Drops the closing quote: fields="id,name" gives id,name.
            names = after.empty() ? after : after.substr(0, after.size() - 1);
            haveNames = true;
        } else if (up.find("TYPES") != std::string::npos) {
            std::string_view t = after;
            // The piece that ends the tag loses two characters, so types="autoinc,text"> gives
            // autoinc,text; any other piece loses only its closing quote.
            if (piece.size() >= 2 && piece.compare(piece.size() - 2, 2, "\">") == 0)
                t.remove_suffix(std::min<size_t>(2, t.size()));
            else if (!t.empty())
                t.remove_suffix(1);
            types = std::string(t);
            haveTypes = true;
        } else if (up.find("LASTID") != std::string::npos) {
            // Drops the closing quote and ">": lastid="41"> gives 41 and so NextId 42.
            lastId = after.size() >= 2 ? after.substr(0, after.size() - 2) : std::string();
            haveLastId = true;
        }
    }
    if (haveNames)
        for (const std::string& n : tAwkline(names, ",").Pieces) {
            // Appended to what the lists already hold; ExecSql empties them before each text.
            FieldNames.push_back(n);
            FieldNamesUpper.push_back(UpperAscii(n));
        }
    if (haveTypes)
        for (const std::string& t : tAwkline(types, ",").Pieces)
            FieldTypes.push_back(t);
    // One column per field name; the header line is row 0, so RowCount starts at 1.
    ColCount = static_cast<int>(FieldNames.size());
    RowCount = 1;
    if (haveLastId) {
        int32_t v = 0;
        const auto [p, ec] = std::from_chars(lastId.data(), lastId.data() + lastId.size(), v);
        // The whole text must be a number that fits int32_t; empty text, a leading "+", trailing
        // characters or overflow all throw.
        if (ec != std::errc() || p != lastId.data() + lastId.size())
            throw std::runtime_error("lastid is not a number");
        NextId = v + 1;
    }
    return haveLastId;
}

std::string TStrGrid::FormatHeader() const {
    std::string h = "<table fields=\"";
    std::string types;
    for (size_t i = 0; i < FieldNames.size(); ++i)
        h += (i ? "," : "") + FieldNames[i];
    for (size_t i = 0; i < FieldTypes.size(); ++i)
        types += (i ? "," : "") + FieldTypes[i];
    h += "\" types=\"";
    h += types;
    // lastid is written only when the types text contains autoinc anywhere.
    if (types.find("autoinc") != std::string::npos) {
        h += "\" lastid=\"";
        h += std::to_string(NextId);
        h += "\">";
    } else {
        h += "\">";
    }
    return h;
}

bool TStrGrid::ExecSql(std::string_view text) {
    // A run starts with no cells, tags or field lists; DataBase and FastScan carry over.
    Clear();
    FieldNames.clear();
    FieldNamesUpper.clear();
    FieldTypes.clear();
    SqlText = std::string(text);
    try {
        // Any exception from parsing returns false with the store already emptied.
        Parser.Parse(text);
    } catch (const std::exception&) {
        return false;
    }
    // A failure that escapes one statement abandons the rest of the text.
    for (const TTokenList& statement : Parser.Statements) {
        // A fresh store per statement starts with empty field lists and NextId -1, and its parser
        // holds only this statement, as both Statements and Tokens.
        TStrGrid one(Log, Files);
        one.DataBase = DataBase;
        one.FastScan = FastScan;
        one.Parser.Statements.assign(1, statement);
        one.Parser.Tokens = statement;
        if (!TSqlStatement(one).Run())
            return false;
        // With several statements the cells accumulate, while RowCount and ColCount are replaced
        // by those of the last statement.
        AppendGrid(one);
    }
    return true;
}

} // namespace mz
