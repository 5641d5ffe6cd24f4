/*
 * Runs the parser's first statement on the store, choosing by its first token among DROP, SELECT,
 * INSERT, DELETE, UPDATE and CREATE. Each branch fixes the table file name after letting
 * TRewrite::Recover settle a rewrite left between its renames. INSERT, DELETE and UPDATE stream
 * the table line by line through a TRewrite, copying what they leave unchanged, and commit only
 * after the whole file was read. Outcomes go to the log, and LastMessage or the success text
 * becomes the result.
 */
#include "sqlxml/SqlExec.h"

#include "sqlxml/AwkLine.h"
#include "sqlxml/Eval.h"
#include "sqlxml/Rewrite.h"
#include "sqlxml/Select.h"
#include "sqlxml/TableFile.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace mz {

namespace {

constexpr std::string_view kSuccess = "Command finished succesfully";
constexpr std::string_view kUnknownWord = "Error: Unknown word in SQL expression";
constexpr std::string_view kFindingTable = "Error: Finding table";
constexpr std::string_view kDefinition = "Error: Definition of values";

// A failure inside a statement's guarded block.
struct StatementFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace

// at(0) throws std::out_of_range when the parser holds no statement; this happens in the
// constructor, outside Run's handler.
TSqlStatement::TSqlStatement(TStrGrid& store) : s_(store), tokens_(store.Parser.Statements.at(0)) {}

// Positions count from 1: Token(3) is tokens_[2], the table name in "DROP TABLE t"; a missing
// position throws StatementFailure.
const std::string& TSqlStatement::Token(size_t position) const {
    if (position < 1 || position > tokens_.size())
        throw StatementFailure("statement too short");
    return tokens_[position - 1];
}

void TSqlStatement::Finish() {
    if (!s_.Log.LastMessage.empty()) {
        s_.SetResultMessage(s_.Log.LastMessage);
    } else {
        s_.SetResultMessage(kSuccess);
        s_.Log.Add(kSuccess);
    }
}

void TSqlStatement::RecoverTable(const std::string& name, bool exact) {
    // A rewrite caught between its renames leaves "<table>.new" without the
    // table; the case-insensitive look-up must see the same file SELECT would.
    std::string table = name;
    // When the letter case of the name is uncertain, a leftover named as this one plus ".tmp" or
    // ".new", compared ignoring case, supplies the spelling to recover. For "Users.xml", an entry
    // "users.xml.new" (13 = 9 + 4 characters) gives "users.xml", and when several match the last
    // one listed wins. A directory that cannot be listed throws, and Run then clears the store and
    // answers false.
    if (!exact) {
        const auto entries = s_.Files.ListDir(s_.DataBase);
        if (!entries)
            throw std::runtime_error("cannot list the database directory");
        for (const std::string& e : *entries) {
            const std::string_view ev(e);
            for (std::string_view suffix : {std::string_view(".tmp"), std::string_view(".new")})
                if (ev.size() == name.size() + 4 && ev.ends_with(suffix) &&
                    EqualsNoCase(ev.substr(0, name.size()), name))
                    table = e.substr(0, name.size());
        }
    }
    TRewrite::Recover(s_.Files, s_.DataBase + table);
}

bool TSqlStatement::Run() {
    try {
        if (tokens_.empty()) {
            s_.Log.Report(kUnknownWord);
            s_.SetResultMessage(s_.Log.LastMessage);
            return true;
        }
        const std::string& word = tokens_[0];
        if (word == "DROP") {
            // DROP TABLE name: the name is taken exactly as written, with ".xml" appended.
            s_.TableFile = Token(3) + ".xml";
            RecoverTable(s_.TableFile, true);
            DropTable();
        } else if (word == "SELECT") {
            tSqlParser::MergeCommaLists(tokens_);
            tSqlParser::StripParentheses(tokens_);
            const int from = tSqlParser::IndexOf(tokens_, "FROM");
            // FROM's 0-based index plus 2 is the 1-based position after it: in "SELECT * FROM t",
            // FROM is at 2 and Token(4) is "t".
            const std::string name = Token(static_cast<size_t>(from + 2)) + ".xml";
            RecoverTable(name, false);
            s_.TableFile = s_.FindTableFile(name);
            TSelect(s_, tokens_).Run();
        } else if (word == "INSERT") {
            tSqlParser::MergeCommaLists(tokens_);
            tSqlParser::StripParentheses(tokens_);
            const std::string name = Token(3) + ".xml";
            RecoverTable(name, false);
            s_.TableFile = s_.FindTableFile(name);
            if (s_.TableFile.empty())
                return false; // no table file: the statement ends without a result
            InsertRecord();
        } else if (word == "DELETE" || word == "UPDATE") {
            // DELETE FROM name puts the name third; UPDATE name SET … puts it second.
            const std::string name = Token(word == "DELETE" ? 3 : 2) + ".xml";
            RecoverTable(name, false);
            s_.TableFile = s_.FindTableFile(name);
            UpdateRecords(word == "DELETE");
        } else if (word == "CREATE") {
            s_.TableFile = Token(3) + ".xml";
            RecoverTable(s_.TableFile, true);
            CreateTable();
        } else {
            s_.Log.Report(kUnknownWord);
            s_.SetResultMessage(s_.Log.LastMessage);
        }
        return true;
    } catch (const std::exception&) {
        // Any throw outside the methods' own handlers, such as a missing token or an unlistable
        // directory, empties the store and answers false.
        s_.Clear();
        return false;
    }
}

void TSqlStatement::InsertRecord() {
    s_.BackupFile = s_.TableFile + ".bak";
    TRewrite rewrite(s_.Files, s_.DataBase, s_.DataBase + s_.TableFile, s_.DataBase + s_.BackupFile);
    if (!rewrite.Begin()) {
        s_.Log.Report(kFindingTable);
        s_.SetResultMessage(s_.Log.LastMessage);
        return;
    }

    std::vector<std::string> values;
    bool autoinc = false;
    bool headerSeen = false;
    bool written = false;
    TTableCheck check(s_.TableFile);
    TRecordLines record;
    try {
        std::string_view line;
        while (rewrite.Reader().Next(line)) {
            const unsigned marks = rewrite.Reader().Marks();
            if (marks & lmTable) {
                check.Header(rewrite.Reader().LineNumber());
                headerSeen = true;
                // When ParseHeader answers true, the header is written anew from the store by
                // FormatHeader; otherwise it is copied as read.
                const bool hasLastId = s_.ParseHeader(line);
                if (hasLastId)
                    rewrite.Writer().Line(s_.FormatHeader());
                else
                    rewrite.Writer().Line(line);
                // A first column of type "autoinc", in any letter case, takes the store's NextId
                // as its value, whatever the statement gave.
                autoinc = !s_.FieldTypes.empty() && UpperAscii(s_.FieldTypes[0]) == "AUTOINC";
                values.assign(static_cast<size_t>(s_.ColCount), std::string());
                try {
                    // With a column list (INSERT INTO t cols VALUES vals), the list is token 4 and
                    // the values are token 6. A value whose name is unknown, or that has no name
                    // in the list, goes to column 0. With names "a,zz" and values "1,2" where a is
                    // column 0, a gets "1" and then "2". Columns not named stay empty.
                    if (Token(4) != "VALUES") {
                        const auto listed = tAwkline(Token(4), ",").Pieces;
                        const auto given = tAwkline(Token(6), ",").Pieces;
                        for (size_t k = 0; k < given.size(); ++k) {
                            int c = k < listed.size() ? IndexOfNoCase(s_.FieldNames, listed[k]) : -1;
                            if (c < 0)
                                c = 0;
                            if (static_cast<size_t>(c) < values.size())
                                values[static_cast<size_t>(c)] = TStrGrid::StripQuotes(given[k]);
                        }
                    } else {
                        // Without a list, every column needs a value from token 5; extra values
                        // are ignored.
                        const auto given = tAwkline(Token(5), ",").Pieces;
                        if (given.size() < values.size())
                            throw StatementFailure("fewer values than columns");
                        for (size_t i = 0; i < values.size(); ++i)
                            values[i] = TStrGrid::StripQuotes(given[i]);
                    }
                } catch (const std::exception&) {
                    // A record built from a broken value list would be a
                    // corrupted favourite: the table stays as it was.
                    s_.Log.Report(kDefinition);
                    // Returning drops the rewrite uncommitted, so its destructor removes the files
                    // it made and the table is untouched.
                    s_.SetResultMessage(s_.Log.LastMessage);
                    return;
                }
                if (autoinc && !values.empty())
                    values[0] = std::to_string(s_.NextId);
            } else if (marks & lmRecord) {
                // Records are copied as read, once they are known to be whole.
                const size_t start = rewrite.Reader().LineNumber();
                check.RecordStart(start);
                ReadRecord(rewrite.Reader(), line, s_.ColCount, true, record);
                check.RecordRead(record, start);
                WriteRecordLines(rewrite.Writer(), record);
            } else if ((marks & lmTableEnd) && !written && headerSeen) {
                // Only the first end marker after the header takes the new record, which is
                // written just before it.
                WriteRecord(rewrite.Writer(), values);
                written = true;
                rewrite.Writer().Line(line);
            } else {
                rewrite.Writer().Line(line);
            }
        }
        if (!headerSeen)
            throw StatementFailure("no header line");
        if (!written) {
            // A table without its end marker still takes the record; the
            // marker is written after it.
            WriteRecord(rewrite.Writer(), values);
            rewrite.Writer().Line(kEndMarker);
        }
    } catch (const TDamagedTable& damage) {
        // The table stays as it was: its lines could not be taken whole.
        s_.Log.Report(damage.what());
        s_.SetResultMessage(s_.Log.LastMessage);
        return;
    } catch (const std::exception&) {
        s_.Log.Report(kFindingTable);
        s_.SetResultMessage(s_.Log.LastMessage);
        return;
    }
    if (!rewrite.Commit()) {
        s_.Log.Report(kFindingTable);
        s_.SetResultMessage(s_.Log.LastMessage);
        return;
    }
    // With an autoinc first column, the result is the new record's id, the same NextId that was
    // written into it.
    if (autoinc)
        s_.SetResultMessage(std::to_string(s_.NextId));
    else
        s_.SetResultMessage(s_.Log.LastMessage.empty() ? kSuccess : std::string_view(s_.Log.LastMessage));
}

void TSqlStatement::UpdateRecords(bool remove) {
    s_.BackupFile = s_.TableFile + ".bak";
    try {
        // Thrown here, an empty table file name is reported as "Error: Finding table", and Finish
        // makes that the result.
        if (s_.TableFile.empty())
            throw StatementFailure("no table file");
        TRewrite rewrite(s_.Files, s_.DataBase, s_.DataBase + s_.TableFile, s_.DataBase + s_.BackupFile);
        if (!rewrite.Begin())
            throw StatementFailure("cannot open the table file");
        std::unique_ptr<tEval> condition;
        const std::optional<TTokenList> conditionTokens = tEval::ConditionOf(tokens_);
        TTableCheck check(s_.TableFile);
        TRecordLines record;
        std::string_view line;
        while (rewrite.Reader().Next(line)) {
            const unsigned marks = rewrite.Reader().Marks();
            if (marks & lmTable) {
                check.Header(rewrite.Reader().LineNumber());
                s_.ParseHeader(line);
                if (conditionTokens)
                    condition =
                        std::make_unique<tEval>(*conditionTokens, s_.FieldNames, s_.FieldTypes, s_.Log);
                rewrite.Writer().Line(line);
            } else if (marks & lmRecord) {
                const size_t start = rewrite.Reader().LineNumber();
                check.RecordStart(start);
                ReadRecord(rewrite.Reader(), line, s_.ColCount, true, record);
                check.RecordRead(record, start);
                // Without a condition every record qualifies, so DELETE removes all records and
                // UPDATE changes all of them.
                if (!condition || condition->Evaluate(record.Values)) {
                    if (remove)
                        continue;
                    // In "UPDATE t SET col = value", the column is token 4 and the value is token
                    // 6. The column is looked up only at a qualifying record, so when none
                    // qualifies the table is committed unchanged.
                    const int c = IndexOfNoCase(s_.FieldNamesUpper, Token(4));
                    if (c < 0)
                        throw StatementFailure("unknown SET column");
                    record.Values[static_cast<size_t>(c)] = TStrGrid::StripQuotes(Token(6));
                    // A changed record is written afresh from its values; the other records keep
                    // their original lines.
                    WriteRecord(rewrite.Writer(), record.Values);
                } else {
                    WriteRecordLines(rewrite.Writer(), record);
                }
            } else {
                rewrite.Writer().Line(line);
            }
        }
        if (!rewrite.Commit())
            throw StatementFailure("cannot put the new table in place");
    } catch (const TDamagedTable& damage) {
        // Nothing was committed: the table stays as it was.
        s_.Log.Report(damage.what());
    } catch (const std::exception&) {
        s_.Log.Report(kFindingTable);
    }
    Finish();
}

void TSqlStatement::CreateTable() {
    const std::string path = s_.DataBase + s_.TableFile;
    if (s_.Files.Exists(path)) {
        s_.Log.Report("Error: Existing table");
        s_.SetResultMessage(s_.Log.LastMessage);
        return;
    }
    try {
        // Column definitions: after CREATE, TABLE, the name and "(", cut at
        // "," tokens, up to the first token that holds PRIMARY.
        std::vector<TTokenList> definitions(1);
        // Index 4 is the first token after CREATE, TABLE, the name and "(". With "id", "INT", ",",
        // "name", "TEXT" following, the cut gives two definitions: id INT and name TEXT.
        for (size_t i = 4; i < tokens_.size(); ++i) {
            if (UpperAscii(tokens_[i]).find("PRIMARY") != std::string::npos)
                break;
            if (tokens_[i] == ",")
                definitions.emplace_back();
            else
                definitions.back().push_back(tokens_[i]);
        }
        for (const TTokenList& d : definitions) {
            if (d.empty() || d[0] == "PRIMARY")
                continue;
            if (d.size() < 2)
                throw StatementFailure("column without a type");
            std::string type;
            // AUTO_INCREMENT anywhere after the column name wins over the declared type.
            const bool autoinc = std::any_of(d.begin() + 1, d.end(), [](const std::string& t) {
                return UpperAscii(t).find("AUTO_INCREMENT") != std::string::npos;
            });
            // INT anywhere in the word gives integer, so INTEGER and BIGINT both match. DOUBLE
            // likewise matches inside the word, while the other float and text names match only
            // exactly.
            const std::string word = UpperAscii(d[1]);
            if (autoinc)
                type = "autoinc";
            else if (word.find("INT") != std::string::npos)
                type = "integer";
            else if (word.find("DOUBLE") != std::string::npos || word == "FLOAT" || word == "REAL" ||
                     word == "NUMERIC" || word == "DECIMAL")
                type = "float";
            else if (word == "TEXT" || word == "VARCHAR")
                type = "string";
            else if (word == "TIMESTAMP")
                type = "datetime";
            else
                throw StatementFailure("unknown column type"); // the header needs one type per name
            s_.FieldNames.push_back(d[0]);
            s_.FieldNamesUpper.push_back(UpperAscii(d[0]));
            s_.FieldTypes.push_back(type);
        }
        // The backup path is empty; Commit(false) below moves the ".tmp" straight to the table
        // name.
        TRewrite rewrite(s_.Files, s_.DataBase, path, std::string());
        if (!rewrite.BeginNew())
            throw StatementFailure("cannot create the table file");
        // The new file holds the declaration, the header built from the lists and the end marker,
        // with no records.
        rewrite.Writer().Line(kXmlDeclaration);
        rewrite.Writer().Line(s_.FormatHeader());
        rewrite.Writer().Line(kEndMarker);
        if (!rewrite.Commit(false))
            throw StatementFailure("cannot write the table file");
    } catch (const std::exception&) {
        // An unknown type, a column without a type and any file failure all report "Error: Finding
        // table".
        s_.Log.Report(kFindingTable);
    }
    Finish();
}

void TSqlStatement::DropTable() {
    const std::string path = s_.DataBase + s_.TableFile;
    if (!s_.Files.Exists(path)) {
        s_.Log.Report("Error: Table not exists");
        s_.SetResultMessage(s_.Log.LastMessage);
        return;
    }
    // DROP keeps the table's content: the file becomes the ".bak" backup instead of being removed.
    s_.BackupFile = s_.TableFile + ".bak";
    const std::string backup = s_.DataBase + s_.BackupFile;
    // The rename replaces an old backup in one step.
    if (!s_.Files.Rename(path, backup)) {
        s_.Log.Report(kFindingTable);
        s_.SetResultMessage(s_.Log.LastMessage);
        return;
    }
    s_.Files.SyncDir(s_.DataBase);
    s_.Log.Add(kSuccess);
    s_.SetResultMessage(kSuccess);
}

} // namespace mz
