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
// The order column and type belong to the statement: each SELECT starts with
// no ordering and nothing of one statement reaches the next. The store, its
// log and file layer are borrowed. One thread.
#pragma once

#include "sqlxml/StrGrid.h"

#include <cstdint>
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

    // Steps 1 and 2; false when a result column is not in the table.
    bool Scan();
    bool Project();
    void Order();
    void StoreRows();
    void Rename();
    const std::string& Token(size_t position) const; // from 1; throws when missing

    TStrGrid& s_;
    const TTokenList& tokens_;
    bool all_ = false;
    std::vector<int> columns_; // the table column of each result column
    Row header_;
    std::vector<Row> rows_;
    int32_t orderColumn_ = 0;
    TOrderType orderType_ = TOrderType::Boolean;
};

} // namespace mz
