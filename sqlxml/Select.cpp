#include "sqlxml/Select.h"

#include "sqlxml/AwkLine.h"
#include "sqlxml/Eval.h"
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
    return a.size() < b.size();
}

// A row's cell in column c; a row too short to have it reads empty.
std::string_view CellOf(const std::vector<std::string>& row, size_t c) {
    return c < row.size() ? std::string_view(row[c]) : std::string_view();
}

} // namespace

TSelect::TSelect(TStrGrid& store, const TTokenList& tokens) : s_(store), tokens_(tokens) {}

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
            if (std::any_of(tokens_.begin(), tokens_.end(),
                            [](const std::string& t) { return t.find("ORDER BY") != std::string::npos; }))
                Order();
            StoreRows();
            Rename();
        }
    } catch (const TDamagedTable& damage) {
        s_.Log.Report(damage.what());
    } catch (const std::exception&) {
        s_.Log.Report(kUnknownWord);
    }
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
    all_ = list == "*";
    if (all_) {
        header_ = s_.FieldNames;
        return true;
    }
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
    auto file = s_.Files.OpenRead(s_.DataBase + s_.TableFile);
    if (!file)
        throw SelectFailure("cannot open the table file");
    TLineReader reader(std::move(file));
    TTableCheck check(s_.TableFile);

    std::unique_ptr<tEval> condition;
    std::function<bool(std::string_view)> test;
    const std::optional<TTokenList> conditionTokens = tEval::ConditionOf(tokens_);
    TRecordLines record;
    std::string_view line;
    while (reader.Next(line)) {
        const unsigned marks = reader.Marks();
        if (marks & lmTable) {
            check.Header(reader.LineNumber());
            s_.ParseHeader(line);
            if (!Project())
                return false;
            if (conditionTokens) {
                condition = std::make_unique<tEval>(*conditionTokens, s_.FieldNames, s_.FieldTypes, s_.Log);
                test = [&condition](std::string_view v) { return condition->EvaluateValue(v); };
            }
        } else if (marks & lmRecord) {
            const size_t start = reader.LineNumber();
            check.RecordStart(start);
            if (condition && condition->FieldIndex < 0) {
                ReadRecord(reader, line, s_.ColCount, false, record);
                check.RecordRead(record, start);
                condition->Evaluate(record.Values); // fails: the column is unknown
            }
            const bool qualifies = ReadRecord(reader, line, s_.ColCount, false, record,
                                              condition ? condition->FieldIndex : -1, test);
            check.RecordRead(record, start);
            if (!qualifies)
                continue;
            if (all_) {
                rows_.push_back(record.Values);
            } else {
                Row row;
                row.reserve(columns_.size());
                for (int c : columns_)
                    row.emplace_back(CellOf(record.Values, static_cast<size_t>(c)));
                rows_.push_back(std::move(row));
            }
        }
    }
    return true;
}

void TSelect::Order() {
    const int at = tSqlParser::IndexOf(tokens_, "ORDER BY");
    // Without a token that is exactly "ORDER BY" the name is the first token.
    const size_t namePos = at >= 0 ? static_cast<size_t>(at) + 1 : 0;
    if (at >= 0 && namePos >= tokens_.size()) {
        s_.Log.Report("Error: Missed param after ORDER BY");
        return;
    }
    const int column = IndexOfNoCase(header_, tokens_[namePos]);
    if (column < 0) {
        s_.Log.Report("Error: ORDER BY param is not correct");
        return;
    }
    orderColumn_ = column;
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
    const int as = tSqlParser::IndexOf(tokens_, "AS");
    if (as < 0)
        return;
    const auto names = tAwkline(Token(static_cast<size_t>(as) + 2), ",").Pieces;
    // Names beyond the result columns have no column to rename.
    for (size_t i = 0; i < names.size() && i < header_.size(); ++i)
        s_.SetCell(static_cast<int>(i), 0, names[i]);
}

} // namespace mz
