// Whole-file text access for save files in the persistent-data folder (FileUtils holds the folder).
// Writes are crash-safe: the new text goes to a temporary file in the same folder, is flushed to
// disk and renamed over the old file, so a crash leaves either the old or the new file. POSIX only.
#pragma once

#include <functional>
#include <string>

// How a read went; the save store needs to tell a missing file from an unreadable one.
struct FileReadResult {
    // Failed: the file is there but could not be read (permission, read error, not a regular
    // file). It is not damaged; callers leave it alone.
    enum class Status { Missing, Ok, Failed };
    Status status = Status::Missing;
    std::string text;   // without the byte-order mark; empty unless Ok
    std::string error;  // set when Failed
};

class FileManager {
public:
    // ---- by file name, joined to the persistent-data folder with a path separator ----
    static bool WriteFile(const std::string& FileName, const std::string& Text);  // false + logged on failure
    static std::string ReadFile(const std::string& FileName);  // "" when missing (silent) or failing (logged)
    static void DeleteFile(const std::string& FileName);  // and its last good copy; missing: nothing happens
    static FileReadResult TryReadFile(const std::string& FileName);  // no logging; caller decides
    static std::string PathOf(const std::string& FileName);          // "" when the name or folder is unusable

    // ---- by full path ----
    static bool WriteFileByPath(const std::string& FilePath, const std::string& Text);
    static std::string ReadFileByPath(const std::string& FilePath);
    static FileReadResult TryReadFileByPath(const std::string& FilePath);

    // ---- last good copies ("<name>.last") ----
    // Makes the current file the last good copy before it is replaced: a hard link, so the current
    // file never goes missing. Quiet when there is no current file or links are not offered.
    static void KeepLastGood(const std::string& FileName);
    static std::string LastGoodName(const std::string& FileName) { return FileName + kLastGoodSuffix; }

    // ---- damaged files ----
    // Renames the file to "<path>.damaged" (or ".damaged.2", ".damaged.3"... when taken) and returns
    // the new path, or "" when it could not be moved (logged).
    static std::string KeepAside(const std::string& FilePath);

    // ---- test hook ----
    // Called after the temporary file is written and flushed, before the rename. Returning true
    // stops the write there, as a crash would: the old file stays and false is returned.
    static inline std::function<bool(const std::string& FilePath)> FailBeforeRename;

    static constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
    static constexpr const char* kTempSuffix = ".tmp";
    static constexpr const char* kDamagedSuffix = ".damaged";
    static constexpr const char* kLastGoodSuffix = ".last";
};
