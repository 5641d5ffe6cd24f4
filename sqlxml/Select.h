// TSelect: one SELECT statement, run in its steps over the store that holds
// its tokens, its table file name and, at the end, its result.
//
//   SELECT columns FROM table [WHERE column op value] [ORDER BY column] [AS n1,n2,…]
//
// Steps, in order:
//   1. project: at the header line, the result columns ("*" is every table
//      column in table order, otherwise the listed names looked up without
//      regard to letter case) and the header row of their names as the table
//      spells them; the WHERE condition is built against the same header;
//   2. filter: every record is read and, when it qualifies, its result cells
//      become a row; a row always has exactly one value per result column;
//   3. order: when a token holds "ORDER BY", the rows are sorted stably by
//      the named result column, as integers ("autoinc", "integer"), as text
//      ignoring ASCII case ("string"), or not at all (other types);
//   4. rename: the names after AS replace the header row's names in order.
// A table file that does not fit the format (sqlxml/TableFile.h,
// TTableCheck) reports what is wrong with it, naming the file. Any other
// failure inside the steps reports "Error: Unknown word in SQL expression".
// Whatever was reported last (also by the condition or ORDER BY) becomes
// the result in place of the rows; otherwise the log gets "Command finished
// succesfully".
//
// A table file in the engine's own layout is read by the fast scan
// (sqlxml/FastScan.h), which yields the same header, records and values as
// the line reader; whatever it cannot vouch for (another layout anywhere in
// the file, a header step or a WHERE test that would report) sends the
// statement back to the full scan from the start, with nothing kept. The
// store's `FastScan` switch turns it off.
//
// The order column and type belong to the statement: each SELECT starts with
// no ordering and nothing of one statement reaches the next. The store, its
// log and file layer are borrowed. One thread.
#pragma once

#include "sqlxml/Eval.h"
#include "sqlxml/StrGrid.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mz {

enum class TOrderType { Integer, String, Boolean, DateTime, Float };

class TSelect {
public:
    TSelect(TStrGrid& store, const TTokenList& tokens);

    // Leaves the result, or the message result, in the store. Never throws.
    void Run();

private:
    using Row = std::vector<std::string>;

    enum class TFastResult { Done, Unsure };

    // Steps 1 and 2; false when a result column is not in the table.
    bool Scan();
    bool FullScan();
    // Steps 1 and 2 over a file in the engine's own layout (sqlxml/FastScan.h);
    // Unsure when the file or the statement needs the full scan.
    TFastResult FastScan();
    bool OnHeader(std::string_view line);
    template <class Values> void Keep(const Values& values);
    bool Project();
    void Order();
    void StoreRows();
    void Rename();
    const std::string& Token(size_t position) const; // from 1; throws when missing

    TStrGrid& s_;
    const TTokenList& tokens_;
    bool all_ = false;
    std::vector<int> columns_; // the table column of each result column
    std::optional<TTokenList> conditionTokens_;
    std::unique_ptr<tEval> condition_;
    Row header_;
    std::vector<Row> rows_;
    int32_t orderColumn_ = 0;
    TOrderType orderType_ = TOrderType::Boolean;
};

} // namespace mz
