/*
 * Runs one SELECT over a borrowed store: Run calls Scan, then Order when asked, then StoreRows and
 * Rename. Scan tries the fast scan first; when that answers Unsure, it restores the store's
 * counters and field lists and does the full scan. Both scans meet at OnHeader and hand each
 * qualifying record to Keep. Failures thrown inside the steps become log reports in Run.
 */
#include "sqlxml/Select.h"

#include "sqlxml/AwkLine.h"
#include "sqlxml/Eval.h"
#include "sqlxml/FastScan.h"
#include "sqlxml/TableFile.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace mz {

namespace {

constexpr std::string_view kSuccess = "Command finished succesfully";
constexpr std::string_view kUnknownWord = "Error: Unknown word in SQL expression";

struct SelectFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Compares two texts after folding ASCII a–z to A–Z; other bytes compare as they are. Folding to
// upper case decides where marks between 'Z' and 'a' fall: "_" (95) sorts after "a" (folded to
// 65).
bool LessNoCase(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z')
            x = static_cast<unsigned char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<unsigned char>(y - 'a' + 'A');
        if (x != y)
            return x < y;
    }
    // When one text is a prefix of the other, the shorter comes first: "ab" before "AbC".
    return a.size() < b.size();
}

// A row's cell in column c; a row too short to have it reads empty.
std::string_view CellOf(const std::vector<std::string>& row, size_t c) {
    return c < row.size() ? std::string_view(row[c]) : std::string_view();
}

} // namespace

TSelect::TSelect(TStrGrid& store, const TTokenList& tokens) : s_(store), tokens_(tokens) {}

// Positions count from 1, so Token(2) is tokens_[1], the column list; a missing position throws
// and ends the statement through Run's handler.
const std::string& TSelect::Token(size_t position) const {
    if (position < 1 || position > tokens_.size())
        throw SelectFailure("statement too short");
    return tokens_[position - 1];
}

void TSelect::Run() {
    try {
        if (s_.TableFile.empty())
            throw SelectFailure("no table file");
        // A result column the table lacks has been reported; it ends the
        // statement with that message.
        if (Scan()) {
            // The phrase may sit anywhere inside a token; Order then looks for a token equal to
            // it.
            if (std::any_of(tokens_.begin(), tokens_.end(),
                            [](const std::string& t) { return t.find("ORDER BY") != std::string::npos; }))
                Order();
            StoreRows();
            Rename();
        }
    } catch (const TDamagedTable& damage) {
        // This handler comes before the general one so that the damage text, which names the file,
        // is the report rather than the generic one.
        s_.Log.Report(damage.what());
    } catch (const std::exception&) {
        s_.Log.Report(kUnknownWord);
    }
    // A non-empty LastMessage replaces the rows as the result. It may come from a throw above or
    // from a step that reported and returned, in which case StoreRows may already have run.
    if (!s_.Log.LastMessage.empty()) {
        s_.SetResultMessage(s_.Log.LastMessage);
    } else {
        s_.Log.Add(kSuccess);
    }
}

bool TSelect::Project() {
    const std::string& list = Token(2);
    header_.clear();
    columns_.clear();
    // Only the exact token "*" selects every column; columns_ then stays empty, since Keep copies
    // whole records.
    all_ = list == "*";
    if (all_) {
        header_ = s_.FieldNames;
        return true;
    }
    // Each comma piece is looked up ignoring case, and the header takes the table's spelling. The
    // first unknown piece reports and returns false, which makes Scan and Run stop before
    // ordering.
    for (const std::string& piece : tAwkline(list, ",").Pieces) {
        const int c = IndexOfNoCase(s_.FieldNames, piece);
        if (c < 0) {
            s_.Log.Report("Error: in SELECT clause");
            return false;
        }
        columns_.push_back(c);
        header_.push_back(s_.FieldNames[static_cast<size_t>(c)]);
    }
    return true;
}

bool TSelect::Scan() {
    conditionTokens_ = tEval::ConditionOf(tokens_);
    if (s_.FastScan) {
        // What the store knew before, to undo a fast scan that gives up.
        const size_t names = s_.FieldNames.size(), types = s_.FieldTypes.size();
        const int32_t nextId = s_.NextId;
        const int cols = s_.ColCount, rowCount = s_.RowCount;
        const TFastResult fast = FastScan();
        if (fast == TFastResult::Done)
            return true;
        s_.FieldNames.resize(names);
        s_.FieldNamesUpper.resize(names);
        s_.FieldTypes.resize(types);
        s_.NextId = nextId;
        s_.ColCount = cols;
        s_.RowCount = rowCount;
        // header_, columns_ and all_ need no reset: Project sets all three again at the full
        // scan's header.
        rows_.clear();
        condition_.reset();
    }
    return FullScan();
}

bool TSelect::OnHeader(std::string_view line) {
    s_.ParseHeader(line);
    if (!Project())
        return false;
    if (conditionTokens_)
        condition_ = std::make_unique<tEval>(*conditionTokens_, s_.FieldNames, s_.FieldTypes, s_.Log);
    return true;
}

// Accepts either the record's values or the fast scan's views; every cell is copied into a string,
// so rows outlive the buffer the views point into.
template <class Values> void TSelect::Keep(const Values& values) {
    if (all_) {
        rows_.emplace_back(values.begin(), values.end());
        return;
    }
    Row row;
    row.reserve(columns_.size());
    for (int c : columns_)
        row.emplace_back(static_cast<size_t>(c) < values.size()
                             ? std::string_view(values[static_cast<size_t>(c)])
                             : std::string_view());
    rows_.push_back(std::move(row));
}

bool TSelect::FullScan() {
    auto file = s_.Files.OpenRead(s_.DataBase + s_.TableFile);
    if (!file)
        throw SelectFailure("cannot open the table file");
    TLineReader reader(std::move(file));
    TTableCheck check(s_.TableFile);
    std::function<bool(std::string_view)> test;
    TRecordLines record;
    std::string_view line;
    while (reader.Next(line)) {
        const unsigned marks = reader.Marks();
        if (marks & lmTable) {
            check.Header(reader.LineNumber());
            if (!OnHeader(line))
                return false;
            if (condition_)
                test = [this](std::string_view v) { return condition_->EvaluateValue(v); };
        } else if (marks & lmRecord) {
            const size_t start = reader.LineNumber();
            check.RecordStart(start);
            // An unknown condition column is only found at the first record, so a table without
            // records still runs to a result.
            if (condition_ && condition_->FieldIndex < 0) {
                ReadRecord(reader, line, s_.ColCount, false, record);
                check.RecordRead(record, start);
                condition_->Evaluate(record.Values); // fails: the column is unknown
            }
            const bool qualifies = ReadRecord(reader, line, s_.ColCount, false, record,
                                              condition_ ? condition_->FieldIndex : -1, test);
            check.RecordRead(record, start);
            if (qualifies)
                Keep(record.Values);
        }
    }
    return true;
}

TSelect::TFastResult TSelect::FastScan() {
    auto file = s_.Files.OpenRead(s_.DataBase + s_.TableFile);
    if (!file)
        return TFastResult::Unsure;
    TFastScan scan(std::move(file));
    std::string_view line;
    if (scan.Header(line) != TFastScan::Record)
        return TFastResult::Unsure;
    // Everything the header step could report is left to the full scan, so
    // that a fast scan that gives up later has left no trace in the log.
    try {
        s_.ParseHeader(line);
    } catch (const std::exception&) {
        return TFastResult::Unsure;
    }
    if (s_.ColCount <= 0 || tokens_.size() < 2)
        return TFastResult::Unsure;
    // Every listed name is checked here, so the Project that OnHeader runs below cannot report.
    if (tokens_[1] != "*")
        for (const std::string& piece : tAwkline(tokens_[1], ",").Pieces)
            if (IndexOfNoCase(s_.FieldNames, piece) < 0)
                return TFastResult::Unsure;
    // A condition with fewer than three tokens, or with an unknown column, would report in the
    // full scan, so it is left there.
    if (conditionTokens_ &&
        (conditionTokens_->size() < 3 || IndexOfNoCase(s_.FieldNames, (*conditionTokens_)[0]) < 0))
        return TFastResult::Unsure;
    // The header is read again by the same step the full scan takes.
    s_.FieldNames.clear();
    s_.FieldNamesUpper.clear();
    s_.FieldTypes.clear();
    if (!OnHeader(line))
        return TFastResult::Unsure; // not reached: every column was found
    // With a condition this is its column; without one the index is never read.
    const size_t tested = condition_ ? static_cast<size_t>(condition_->FieldIndex) : 0;
    std::vector<std::string_view> values;
    for (;;) {
        // Unsure may come after some records were already kept; Scan then clears rows_ before the
        // full scan.
        switch (scan.Next(s_.ColCount, values)) {
        case TFastScan::Unsure:
            return TFastResult::Unsure;
        case TFastScan::End:
            return TFastResult::Done;
        case TFastScan::Record:
            break;
        }
        if (condition_) {
            // A value whose test would report is left to the full scan,
            // which reports it in its place among the records.
            bool unsure = false;
            // When unsure is set, the evaluator would have reported for this value.
            const bool qualifies = condition_->EvaluateValue(values[tested], &unsure);
            if (unsure)
                return TFastResult::Unsure;
            if (!qualifies)
                continue;
        }
        Keep(values);
    }
}

void TSelect::Order() {
    const int at = tSqlParser::IndexOf(tokens_, "ORDER BY");
    // Without a token that is exactly "ORDER BY" the name is the first token.
    const size_t namePos = at >= 0 ? static_cast<size_t>(at) + 1 : 0;
    if (at >= 0 && namePos >= tokens_.size()) {
        s_.Log.Report("Error: Missed param after ORDER BY");
        return;
    }
    // The name is sought among the result columns only, so a table column that was not selected
    // cannot order the rows.
    const int column = IndexOfNoCase(header_, tokens_[namePos]);
    if (column < 0) {
        s_.Log.Report("Error: ORDER BY param is not correct");
        return;
    }
    orderColumn_ = column;
    // The type comes from the table column of the same name. When there is no such column, or the
    // type is boolean, datetime or float, orderType_ keeps or takes a value that sorts nothing.
    const int tableColumn = IndexOfNoCase(s_.FieldNames, header_[static_cast<size_t>(column)]);
    if (tableColumn >= 0 && static_cast<size_t>(tableColumn) < s_.FieldTypes.size()) {
        const std::string type = UpperAscii(s_.FieldTypes[static_cast<size_t>(tableColumn)]);
        if (type == "AUTOINC" || type == "INTEGER")
            orderType_ = TOrderType::Integer;
        else if (type == "BOOLEAN")
            orderType_ = TOrderType::Boolean;
        else if (type == "DATETIME")
            orderType_ = TOrderType::DateTime;
        else if (type == "FLOAT")
            orderType_ = TOrderType::Float;
        else if (type == "STRING")
            orderType_ = TOrderType::String;
    }
    const size_t c = static_cast<size_t>(orderColumn_);
    // Rows whose keys compare equal keep their file order.
    if (orderType_ == TOrderType::Integer) {
        // All keys are parsed first; one cell that is not an int32 reports and returns with the
        // rows still in file order. With keys 3, 1, 3 in rows 0, 1, 2, the stable sort gives
        // (1,1), (3,0), (3,2), so the rows become 1, 0, 2.
        std::vector<std::pair<int32_t, size_t>> keys(rows_.size());
        for (size_t r = 0; r < rows_.size(); ++r) {
            keys[r].second = r;
            if (!ReadInt32(CellOf(rows_[r], c), keys[r].first)) {
                s_.Log.Report("Error: Data type problem");
                return;
            }
        }
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Row> sorted;
        sorted.reserve(rows_.size());
        for (const auto& k : keys)
            sorted.push_back(std::move(rows_[k.second]));
        rows_ = std::move(sorted);
    } else if (orderType_ == TOrderType::String) {
        std::stable_sort(rows_.begin(), rows_.end(),
                         [c](const Row& a, const Row& b) { return LessNoCase(CellOf(a, c), CellOf(b, c)); });
    }
}

void TSelect::StoreRows() {
    s_.Clear();
    s_.ColCount = static_cast<int>(header_.size());
    // When both are empty, the store keeps no rows at all, not even a header.
    if (header_.empty() && rows_.empty())
        return;
    s_.AddRow(header_);
    for (Row& row : rows_) {
        // Every row holds exactly one cell per result column, so the store's
        // row-major arithmetic never runs past a row.
        row.resize(header_.size());
        s_.AddRow(row);
    }
}

void TSelect::Rename() {
    // AS is found as an exact token; its 0-based index plus 2 is the 1-based position of the next
    // token, so with AS at index 5 the names are Token(7).
    const int as = tSqlParser::IndexOf(tokens_, "AS");
    if (as < 0)
        return;
    // When nothing follows AS, this throws inside Run's handler and is reported as an unknown
    // word.
    const auto names = tAwkline(Token(static_cast<size_t>(as) + 2), ",").Pieces;
    // Names beyond the result columns have no column to rename.
    for (size_t i = 0; i < names.size() && i < header_.size(); ++i)
        s_.SetCell(static_cast<int>(i), 0, names[i]);
}

} // namespace mz
