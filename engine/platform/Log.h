// The game's log: three levels, written to stderr and kept in a ring buffer
// that the in-game log viewer and the automation `log-contains` command read.
// Main-thread and background threads may both log; the buffer is locked.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    // ---- writing ----
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // ---- reading back ----
    static std::vector<LogEntry> Entries();           // oldest first
    static bool Contains(std::string_view text);      // any entry containing text
    static std::size_t Count(std::string_view text);  // entries containing text
    static std::size_t Count(LogLevel level);         // entries written at that level
    static std::string Texts(LogLevel level);         // their texts, one a line (test messages)
    static void Clear();

    // ---- settings ----
    static void SetEcho(bool toStderr);            // tests silence stderr
    static void SetCapacity(std::size_t entries);  // ring size, default 2000
};

}  // namespace engine
