/*
 * Keeps a newest-first list of messages, each with the moment it was added and capped at MaxLines.
 * The list becomes stamped text only when Lines is asked for, and that text is cached until the
 * next Add.
 */
#include "sqlxml/LogFile.h"

#include <ctime>

namespace mz {

TLogFile::TLogFile() : clock_([] { return std::chrono::system_clock::now(); }) {}

std::string TLogFile::Stamp(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm tm{};
    localtime_r(&t, &tm);
    // %x and %X follow the LC_TIME locale the program runs under, which a
    // desktop program takes from the user's settings.
    char buf[128];
    const size_t n = std::strftime(buf, sizeof buf, "%x %X", &tm);
    return std::string(buf, n);
}

int TLogFile::Add(std::string_view message) {
    entries_.insert(entries_.begin(), Entry{clock_(), std::string(message)});
    // The oldest entries sit at the back; with MaxLines 10, an eleventh Add drops the first
    // message that was added.
    while (static_cast<int>(entries_.size()) > MaxLines && !entries_.empty())
        entries_.pop_back();
    stamped_ = false;
    // That is Count() - 1: 9 once ten lines are kept.
    return static_cast<int>(entries_.size()) - 1;
}

const std::vector<std::string>& TLogFile::Lines() const {
    if (!stamped_) {
        lines_.clear();
        for (const Entry& e : entries_)
            lines_.push_back(Stamp(e.When) + " " + e.Message);
        stamped_ = true;
    }
    return lines_;
}

void TLogFile::Report(std::string_view message) {
    LastMessage = std::string(message);
    Add(message);
}

void TLogFile::SetPath(std::string path) {
    if (path.empty() || path.back() != '/')
        path += '/';
    path_ = std::move(path);
}

} // namespace mz
