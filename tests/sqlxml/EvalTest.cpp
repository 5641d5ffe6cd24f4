/*
 * Tests the WHERE evaluator. tEval takes a condition's tokens, the table's column names and types,
 * and a log. When built, it resolves the tested column into FieldIndex and logs any unknown name;
 * Evaluate then tests one row's values against the first comparison. ConditionOf picks the
 * condition tokens out of a whole statement. Most cases run from a table of condition, value and
 * expected outcome, each with a fresh log so that reports cannot leak between cases.
 */
#include "sqlxml/Eval.h"

#include <gtest/gtest.h>

namespace {

using mz::tEval;
using mz::TTokenList;

// ID is typed autoinc and compared as a number; the other two columns are compared as text.
const std::vector<std::string> kNames{"ID", "VerseID", "VerseText"};
const std::vector<std::string> kTypes{"autoinc", "string", "string"};

// A condition, the value placed in its column, whether the row qualifies, and whether the log gets
// a report.
struct Case {
    TTokenList condition;
    const char* value; // placed in the tested column
    bool qualifies;
    bool reports = false; // "Error: in WHERE clause"
};

// Text compares byte by byte and case-sensitively: "B" is below "a", and "10" is below "9". Column
// names match in any case, and values may be quoted with either quote. LIKE matches only with a %
// at the start, the end or both; a pattern without one, or made only of %, never matches. LIKE on
// the number column fails silently, while values that are not whole numbers, or exceed the int
// range, are reported.
const Case kCases[] = {
    // Text column: exact and byte-ordered comparisons.
    {{"VerseID", "=", "\"Gn:1:1\""}, "Gn:1:1", true},
    {{"VerseID", "=", "\"Gn:1:1\""}, "Gn:1:10", false},
    {{"VerseID", "=", "\"Gn:1:1\""}, "gn:1:1", false},
    {{"verseid", "=", "'Gn:1:1'"}, "Gn:1:1", true},
    {{"VerseID", ">", "\"a\""}, "b", true},
    {{"VerseID", ">", "\"a\""}, "B", false},
    {{"VerseID", "<", "\"9\""}, "10", true},
    {{"VerseID", ">", "\"z\""}, "\xE9", true}, // bytes compare unsigned
    {{"VerseID", "<>", "\"x\""}, "y", false},
    // LIKE patterns.
    {{"VerseID", "LIKE", "\"Gn:1:%\""}, "Gn:1:1", true},
    {{"VerseID", "LIKE", "\"Gn:1:%\""}, "Gn:1:31", true},
    {{"VerseID", "LIKE", "\"Gn:1:%\""}, "Gn:10:1", false},
    {{"VerseID", "LIKE", "\"Gn:1:%\""}, "Gn:11:1", false},
    {{"VerseID", "LIKE", "\"%24\""}, "5:24", true},
    {{"VerseID", "LIKE", "\"%24\""}, "24", true},
    {{"VerseID", "LIKE", "\"%24\""}, "24:24", true},
    {{"VerseID", "LIKE", "\"%24\""}, "5:240", false},
    {{"VerseID", "LIKE", "\"24%\""}, "24:1", true},
    {{"VerseID", "LIKE", "\"%:2%\""}, "Gn:2:1", true},
    {{"VerseID", "LIKE", "\"%:2%\""}, "Gn:1:24", true},
    {{"VerseID", "LIKE", "\"%:2%\""}, "Gn:1:1", false},
    {{"VerseID", "LIKE", "\"Gn:1:1\""}, "Gn:1:1", false},
    {{"VerseID", "LIKE", "\"%\""}, "x", false},
    {{"VerseID", "LIKE", "\"%%\""}, "x", false},
    {{"VerseID", "LIKE", "\"\""}, "x", false},
    {{"VerseID", "LIKE", "\"gn%\""}, "Gn:1:1", false},
    // Integer column: quotes removed, numbers compared as numbers.
    {{"ID", "=", "\"123\""}, "123", true},
    {{"ID", "=", "123"}, "0123", true},
    {{"ID", "=", "'123'"}, "124", false},
    {{"ID", ">", "\"9\""}, "10", true},
    {{"ID", "<", "\"-1\""}, "-5", true},
    {{"ID", "LIKE", "\"1%\""}, "1", false, false},
    {{"ID", "=", "\"abc\""}, "1", false, true},
    {{"ID", "=", "\"1\""}, "x1", false, true},
    {{"ID", "=", "\"1\""}, "99999999999", false, true},
    // Digits written as the engine writes them, and every other spelling of
    // the same number.
    {{"ID", "=", "\"0123\""}, "123", true},
    {{"ID", "=", "\"+123\""}, "123", true},
    {{"ID", "=", "123"}, " 123", true},
    {{"ID", "=", "123"}, "+123", true},
    {{"ID", "=", "123"}, "1230", false},
    {{"ID", "=", "123"}, "12", false},
    {{"ID", "=", "\"0\""}, "0", true},
    {{"ID", "=", "\"-7\""}, "-7", true},
    {{"ID", "=", "\"2147483647\""}, "2147483647", true},
    {{"ID", "=", "\"214748364\""}, "2147483640", false},
    {{"ID", "=", "\"1\""}, "1x", false, true},
    // Only the first comparison counts; an empty value never qualifies.
    {{"ID", "=", "\"3\"", "AND", "ID", "=", "4"}, "3", true},
    {{"VerseText", "=", "\"\""}, "", false},
};

// The value goes into whatever column the evaluator resolved, so a case need not say which one it
// tests.
TEST(Eval, ComparisonsByColumnType) {
    for (const auto& c : kCases) {
        mz::TLogFile log;
        tEval e(c.condition, kNames, kTypes, log);
        std::vector<std::string> values{"7", "Gn:1:1", "En el principio"};
        values[static_cast<size_t>(e.FieldIndex)] = c.value;
        const std::string label =
            c.condition[0] + " " + c.condition[1] + " " + c.condition[2] + " on " + c.value;
        EXPECT_EQ(e.Evaluate(values), c.qualifies) << label;
        EXPECT_EQ(log.LastMessage, c.reports ? "Error: in WHERE clause" : "") << label;
    }
}

// The unknown name is reported when the evaluator is built, which leaves FieldIndex at -1;
// Evaluate then throws.
TEST(Eval, UnknownColumnIsReportedAndFailsTheFirstTest) {
    mz::TLogFile log;
    tEval e({"Titulo", "=", "\"x\""}, kNames, kTypes, log);
    EXPECT_EQ(e.FieldIndex, -1);
    EXPECT_EQ(log.LastMessage, "Error: Unknown field name in WHERE clause");
    EXPECT_THROW(e.Evaluate({"1", "2", "3"}), std::runtime_error);
}

// A two-token condition fails only when there is a value to compare. An empty value is rejected
// without throwing, a non-empty one throws, and an empty condition throws at construction.
TEST(Eval, ShortConditionFailsOnlyOnANonEmptyValue) {
    mz::TLogFile log;
    tEval e({"ID", "="}, kNames, kTypes, log);
    EXPECT_FALSE(e.Evaluate({"", "a", "b"}));
    EXPECT_THROW(e.Evaluate({"1", "a", "b"}), std::runtime_error);
    EXPECT_THROW(tEval({}, kNames, kTypes, log), std::runtime_error) << "WHERE followed by nothing";
}

// ConditionOf gives nullopt without WHERE, and an empty list when WHERE ends the statement. As
// these cases show, "AS" and "A" end the condition, while "ORDER BY" stays inside it.
TEST(Eval, ConditionEndsAtTheFirstStopWord) {
    const struct {
        TTokenList statement;
        std::optional<TTokenList> condition;
    } cases[] = {
        {{"SELECT", "*", "FROM", "t"}, std::nullopt},
        {{"SELECT", "*", "FROM", "t", "WHERE", "ID", "=", "5", "ORDER BY", "ID"},
         TTokenList{"ID", "=", "5", "ORDER BY", "ID"}},
        {{"SELECT", "*", "FROM", "t", "WHERE", "Titulo", "=", "\"x\"", "AS", "n"},
         TTokenList{"Titulo", "=", "\"x\""}},
        {{"DELETE", "FROM", "t", "WHERE", "ID", "=", "A"}, TTokenList{"ID", "="}},
        {{"DELETE", "FROM", "t", "WHERE"}, TTokenList{}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tEval::ConditionOf(c.statement), c.condition);
}

} // namespace
