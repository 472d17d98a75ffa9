// Files of the persistent-data folder: the one crash-safe writer, a reader that opens only regular
// files named inside the folder, kept-aside and last-good copies, and the advisory lock that keeps
// a second copy of the game off a folder in use. POSIX calls live here and nowhere else.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// How a read went: a missing file, a file that is there but cannot be read (not a regular file, a
// link, no permission), one larger than the reader accepts, or its bytes.
struct FileRead {
    enum class Status { Missing, Ok, Failed, TooLarge };
    Status status = Status::Missing;
    std::string bytes;  // set when Ok
    std::string error;  // set when Failed or TooLarge
};

class SaveFolder {
public:
    // ---- whole files ----
    // Writes to "<path>.tmp" (a stale one is removed first; opened O_EXCL|O_NOFOLLOW, so a planted
    // link is never followed), flushes, renames over the file, flushes the folder. False with
    // *error set on failure; the old file is then untouched. A non-regular file in the place of
    // the target is left alone.
    static bool WriteWhole(const std::string& path, const std::string& bytes, std::string* error);
    // Reads a regular file; a link, a folder, a FIFO or a file over maxBytes is not read.
    static FileRead ReadWhole(const std::string& path, std::size_t maxBytes);
    static bool Remove(const std::string& path, std::string* error);  // missing counts as removed

    // ---- copies ----
    // Hard-links the file as `copy` (replacing it); quiet when the file is missing or not regular.
    static void LinkCopy(const std::string& path, const std::string& copy);
    // Renames the file (or, with keepInPlace, links it) to "<path>.damaged" or the next free
    // ".damaged.N"; the new name, or "" with *error set.
    static std::string KeepAside(const std::string& path, bool keepInPlace, std::string* error);
    static bool IsRegular(const std::string& path);  // lstat: links do not count
    static bool Exists(const std::string& path);     // lstat: anything in that place

    // ---- start of a run ----
    // Removes the "*.tmp" left in the folder by a run that ended between a write and its rename.
    static int RemoveStaleTemporaries(const std::string& folder);

    // ---- the run's lock on the folder ----
    // An advisory lock on "<folder>/.keyhole-lock", held until the process ends (a killed run
    // leaves nothing locked). InUse: another process holds it. Unavailable: no lock file can be
    // made (a read-only folder); the run goes on, its writes fail as they would anyway.
    enum class Lock { Held, InUse, Unavailable };
    static Lock LockForThisRun(const std::string& folder, std::string* error);
    static void UnlockForTests();

    // ---- test hook ----
    // Called after the temporary file is flushed, before the rename; returning true stops the
    // write there, as a crash would.
    static inline std::function<bool(const std::string& path)> FailBeforeRename;

    static constexpr const char* kTempSuffix = ".tmp";
    static constexpr const char* kDamagedSuffix = ".damaged";
    static constexpr const char* kLockFileName = ".keyhole-lock";
};

}  // namespace engine
