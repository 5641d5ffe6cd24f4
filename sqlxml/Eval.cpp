/*
 * Parses and tests the single comparison of a WHERE clause. ConditionOf cuts the condition tokens
 * out of a statement. The constructor finds the column and reads the operator and operand once, so
 * each record's test only compares. Evaluate takes the tested column from a whole record and
 * passes it to EvaluateValue.
 */
#include "sqlxml/Eval.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace mz {

bool ReadInt32(std::string_view text, int32_t& value) {
    // Only leading blanks are skipped: " 42" reads 42, but "42 " leaves p short of the end and
    // fails.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // from_chars accepts "-" but not "+", so one "+" is stripped by hand and a second one, as in
    // "++5", is refused.
    if (text.empty() || text.front() == '+')
        return false;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && p == text.data() + text.size();
}

std::optional<TTokenList> tEval::ConditionOf(const TTokenList& statement) {
    const int where = tSqlParser::IndexOf(statement, "WHERE");
    if (where < 0)
        return std::nullopt;
    TTokenList condition;
    // Copying stops at the first token in the parser's stop list. The result may be empty, and the
    // constructor throws on that.
    for (size_t i = static_cast<size_t>(where) + 1; i < statement.size(); ++i) {
        if (tSqlParser::InWhereStopList(statement[i]))
            break;
        condition.push_back(statement[i]);
    }
    return condition;
}

tEval::tEval(TTokenList condition, const std::vector<std::string>& fieldNames,
             const std::vector<std::string>& fieldTypes, TLogFile& log)
    : Condition(std::move(condition)), fieldNames_(fieldNames), fieldTypes_(fieldTypes), log_(log) {
    FindField();
}

void tEval::FindField() {
    if (Condition.empty())
        throw std::runtime_error("WHERE without a condition");
    FieldIndex = -1;
    for (size_t i = 0; i < fieldNames_.size(); ++i) {
        if (EqualsNoCase(fieldNames_[i], Condition[0])) {
            FieldIndex = static_cast<int>(i);
            break;
        }
    }
    if (FieldIndex < 0) {
        // Not thrown here: FieldIndex stays -1, and the first Evaluate throws instead.
        log_.Report("Error: Unknown field name in WHERE clause");
        return;
    }
    // Only a type spelled STRING, in any case, makes a text column. A type missing from the list
    // makes an integer column.
    textColumn_ = static_cast<size_t>(FieldIndex) < fieldTypes_.size() &&
                  UpperAscii(fieldTypes_[static_cast<size_t>(FieldIndex)]) == "STRING";
    if (Condition.size() >= 3) {
        const std::string& raw = Condition[2];
        // A value that opens with a quote loses its first and last characters: "abc" gives abc,
        // and a lone quote gives an empty operand.
        operand_ = (!raw.empty() && (raw[0] == '"' || raw[0] == '\''))
                       ? raw.substr(1, raw.size() >= 2 ? raw.size() - 2 : 0)
                       : raw;
        operandIsInt_ = ReadInt32(operand_, operandInt_);
        // Zero and negative operands leave this empty, which turns off the digit shortcut in
        // EvaluateValue. The operand "007" reads as 7 and gives "7".
        operandDigits_ = operandIsInt_ && operandInt_ > 0 ? std::to_string(operandInt_) : std::string();
        const std::string& op = Condition[1];
        // Operators match case-sensitively, so a lowercase like becomes Other and never qualifies
        // a record.
        op_ = op == ">"      ? TOp::Greater
              : op == "<"    ? TOp::Less
              : op == "="    ? TOp::Equal
              : op == "LIKE" ? TOp::Like
                             : TOp::Other;
    }
}

namespace {

bool Like(std::string_view v, std::string_view w) {
    if (w.empty())
        return false;
    const bool lead = w.front() == '%';
    const bool trail = w.back() == '%';
    // With "%" at both ends the test is containment ("%ab%" matches "cab"). With it only at the
    // end, a prefix test; only at the start, a suffix test.
    if (lead && trail) {
        // "%" alone and "%%" hold an empty x, which nothing contains here.
        const std::string_view x = w.size() >= 2 ? w.substr(1, w.size() - 2) : std::string_view();
        return !x.empty() && v.find(x) != std::string_view::npos;
    }
    if (trail)
        return v.starts_with(w.substr(0, w.size() - 1));
    if (lead)
        return v.ends_with(w.substr(1));
    return false; // without "%" a pattern matches nothing, not even itself
}

} // namespace

bool tEval::Evaluate(const std::vector<std::string>& values) const {
    if (FieldIndex < 0 || static_cast<size_t>(FieldIndex) >= values.size())
        throw std::runtime_error("unknown WHERE column");
    return EvaluateValue(values[static_cast<size_t>(FieldIndex)]);
}

bool tEval::EvaluateValue(std::string_view v, bool* unsure) const {
    // An empty value fails before the condition's length is checked, so it never sets unsure and
    // never throws.
    if (v.empty())
        return false;
    if (Condition.size() < 3) {
        if (unsure) {
            *unsure = true;
            return false;
        }
        throw std::runtime_error("WHERE condition too short");
    }
    const std::string_view w = operand_;
    if (textColumn_) {
        // Views compare bytes as unsigned char: byte order.
        switch (op_) {
        case TOp::Greater:
            return v.compare(w) > 0;
        case TOp::Less:
            return v.compare(w) < 0;
        case TOp::Equal:
            return v == w;
        case TOp::Like:
            return Like(v, w);
        case TOp::Other:
            return false;
        }
    }
    if (op_ != TOp::Greater && op_ != TOp::Less && op_ != TOp::Equal)
        return false;
    // A value written as the engine writes integers (digits, the first not 0,
    // at most nine) equals a positive operand exactly when its digits do, so
    // the common case needs no conversion.
    if (op_ == TOp::Equal && !operandDigits_.empty() && v.size() <= 9 && v.front() >= '1' &&
        v.front() <= '9' && std::all_of(v.begin(), v.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return v == operandDigits_;
    // Values the shortcut skips, such as "0123", "-5" or ten digits, are read here: "0123" reads
    // as 123 and equals an operand of 123.
    int32_t a = 0;
    const int32_t b = operandInt_;
    if (!ReadInt32(v, a) || !operandIsInt_) {
        // With unsure given, the report is left to the caller. Without it, the failure is logged
        // and the record simply does not qualify; nothing is thrown.
        if (unsure)
            *unsure = true;
        else
            log_.Report("Error: in WHERE clause");
        return false;
    }
    return op_ == TOp::Greater ? a > b : op_ == TOp::Less ? a < b : a == b;
}

} // namespace mz
