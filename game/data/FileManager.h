// Whole-file text access for save files in the persistent-data folder (FileUtils holds the folder).
// Writes are crash-safe through engine::SaveFolder, the one writer: a crash leaves either the old or
// the new file. Reads take only regular files named inside the folder, up to a size limit.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/platform/SaveFolder.h"

// How a read went; the save store needs to tell a missing file from an unreadable one.
struct FileReadResult {
    // Failed: the file is there but could not be read (permission, read error, not a regular
    // file, a link). It is not damaged; callers leave it alone. TooLarge: over the read limit, which
    // no real play reaches; that is damage.
    enum class Status { Missing, Ok, Failed, TooLarge };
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
    static FileReadResult TryReadFile(const std::string& FileName,
                                      std::size_t maxBytes = kMaxFileBytes);  // no logging; caller decides
    static std::string PathOf(const std::string& FileName);  // "" when the name or folder is unusable

    // ---- by full path ----
    static bool WriteFileByPath(const std::string& FilePath, const std::string& Text);
    static std::string ReadFileByPath(const std::string& FilePath);
    static FileReadResult TryReadFileByPath(const std::string& FilePath,
                                            std::size_t maxBytes = kMaxFileBytes);

    // ---- last good copies ("<name>.last") ----
    // Makes the current file the last good copy before it is replaced: a hard link, so the current
    // file never goes missing. Quiet when there is no current file or links are not offered.
    static void KeepLastGood(const std::string& FileName);
    static std::string LastGoodName(const std::string& FileName) { return FileName + kLastGoodSuffix; }

    // ---- damaged files ----
    // Renames the file to "<path>.damaged" (or ".damaged.2", ".damaged.3"... when taken) and returns
    // the new path, or "" when it could not be moved (logged). With keepInPlace the file stays and
    // the kept copy is a link to it.
    static std::string KeepAside(const std::string& FilePath, bool keepInPlace = false);

    // ---- start of a run ----
    static void RemoveStaleTemporaries();  // logged when any were left

    // ---- test hook ----
    // Called after the temporary file is written and flushed, before the rename. Returning true
    // stops the write there, as a crash would: the old file stays and false is returned.
    static inline std::function<bool(const std::string& FilePath)>& FailBeforeRename =
        engine::SaveFolder::FailBeforeRename;

    // A settings or chapter file of real play is a few kilobytes; the journal holds a few files.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    static constexpr std::size_t kMaxJournalBytes = 16 << 20;

    static constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
    static constexpr const char* kTempSuffix = engine::SaveFolder::kTempSuffix;
    static constexpr const char* kDamagedSuffix = engine::SaveFolder::kDamagedSuffix;
    static constexpr const char* kLastGoodSuffix = ".last";
};
