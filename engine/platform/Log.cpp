// Ring-buffered log; see Log.h.
#include "engine/platform/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {
namespace {

// Keeps recent log entries in memory behind a mutex and optionally echoes them to stderr. Writers
// funnel into Write, which appends and then drops the oldest entries beyond the capacity; the
// queries scan what is left, so dropped entries no longer count. Methods that touch the state take
// the lock themselves, and the mutex is not recursive, so none of them may call another while
// holding it.
struct LogState {
    std::mutex mutex;
    std::deque<LogEntry> entries;
    std::size_t capacity = 2000;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[log] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.echo) {
        // A string_view need not end in a null, so the length is passed as the precision.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    s.entries.push_back({level, std::string(text)});
    while (s.entries.size() > s.capacity) s.entries.pop_front();
}

std::vector<LogEntry> Log::Entries() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // A copy made under the lock, so the caller can walk it while other threads log.
    return {s.entries.begin(), s.entries.end()};
}

bool Log::Contains(std::string_view text) {
    return Count(text) > 0;
}

std::size_t Log::Count(std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::size_t n = 0;
    for (const LogEntry& e : s.entries) {
        // Counts entries, not occurrences; an empty text matches every entry.
        if (e.text.find(text) != std::string::npos)
            ++n;
    }
    return n;
}

std::size_t Log::Count(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::size_t n = 0;
    for (const LogEntry& e : s.entries) {
        if (e.level == level)
            ++n;
    }
    return n;
}

std::string Log::Texts(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::string out;
    for (const LogEntry& e : s.entries) {
        if (e.level == level)
            out += e.text + "\n";
    }
    return out;
}

void Log::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.entries.clear();
}

void Log::SetEcho(bool toStderr) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = toStderr;
}

void Log::SetCapacity(std::size_t entries) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // At least one slot, so the trimming in Write never removes the entry it just added.
    s.capacity = entries == 0 ? 1 : entries;
    while (s.entries.size() > s.capacity) s.entries.pop_front();
}

}  // namespace engine
