// What a chapter class (or a chapter popup) declares in its registration: the operation flags it
// and its template record, the flags its code reads, and the hooks it offers operations by name.
// Code names a flag only through its class's Flag(), a lookup the compiler does in the
// declaration, so a misspelt name does not build; FlagContentValidator holds the templates and
// the reads to the declarations, naming file and field.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// A flag name taken from a declaration; only Flag() below and the declarations make one.
class OperationFlag {
public:
    std::string_view Name() const { return m_Name; }
    std::string Text() const { return std::string(m_Name); }

private:
    friend struct ChapterFlags;
    consteval explicit OperationFlag(std::string_view name) : m_Name(name) {}
    std::string_view m_Name;
};

struct ChapterFlags {
    std::span<const std::string_view> records;  // recorded by the class's code or its template's operations
    std::span<const std::string_view> reads;    // read by the class's code; something must record each
    std::span<const std::string_view> hooks;    // registered parameterless methods operations call by name

    // The declared flag `name` (recorded or read); not a constant expression, so no build, otherwise.
    consteval OperationFlag Flag(std::string_view name) const {
        for (std::string_view n : records)
            if (n == name)
                return OperationFlag(n);
        for (std::string_view n : reads)
            if (n == name)
                return OperationFlag(n);
        throw "not a flag this class declares";
    }
};

// ---- the declarations, made from the classes' registrations ----
struct ChapterFlagsEntry {
    std::string className;
    ChapterFlags flags;
    std::string sourceFile;  // where it was declared, for the check's messages
};

class ChapterFlagsRegistry {
public:
    // `file` defaults to the declaring source file (a builtin both GCC and Clang have).
    static bool Declare(std::string className, ChapterFlags flags, const char* file = __builtin_FILE());
    static const ChapterFlagsEntry* Find(std::string_view className);
    static const std::vector<ChapterFlagsEntry>& All();
};

// ---- reading and recording through declared names ----
bool FlagDone(OperationFlag flag);    // the saved value is exactly "1"
void FlagRecord(OperationFlag flag);  // saves "1"
int FlagValue(OperationFlag flag);    // the saved integer, 0 when absent (two-way slots)
void FlagClear(OperationFlag flag);   // saves "" (the step undone)
