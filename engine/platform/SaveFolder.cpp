// Files of the persistent-data folder; see SaveFolder.h. Desktop Linux and Android both offer
// these POSIX calls.
#include "engine/platform/SaveFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Writes, reads, removes and sets aside files so that a crash leaves either the old content or the
// new. A write goes to a temporary beside the target, is flushed and then renamed over it;
// temporaries left by an interrupted run are cleared by a separate sweep. One lock descriptor,
// kept in static state, marks the folder as in use. Errors come back as text built from errno, so
// the text must be made before another system call changes it.
std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " \"" + path + "\": " + std::strerror(errno);
}

// A null pointer means that the caller does not want the text.
void SetError(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
}

// write may take only part of the data: if 4096 of 10000 bytes go out, the loop continues with the
// remaining 5904. A call interrupted by a signal is repeated.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// "/d/prefs.json" gives "/d", "/a" gives "/", and a bare "a" gives ".".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes a rename durable; a failure here loses nothing already written, so it is quiet.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Strictly longer, so a name that consists of the suffix alone does not match.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// -1 means that no lock is held.
int& LockFd() {
    static int fd = -1;
    return fd;
}

std::string& LockedFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

// lstat looks at the link itself, so a link to a regular file is not regular here.
bool SaveFolder::IsRegular(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// True for a link whose target is gone, since the name is still taken.
bool SaveFolder::Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool SaveFolder::WriteWhole(const std::string& path, const std::string& bytes, std::string* error) {
    if (path.empty()) {
        SetError(error, "cannot write a file with an empty path");
        return false;
    }
    if (Exists(path) && !IsRegular(path)) {
        SetError(error, "cannot replace \"" + path + "\": it is not a regular file; left alone");
        return false;
    }
    const std::string temp = path + kTempSuffix;
    // A stale temporary (or a link planted in its place) goes first; the new one must be ours.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
        SetError(error, ErrnoText("cannot remove the stale", temp));
        return false;
    }
    // O_EXCL fails if anything already has this name, so the file is newly made here; 0600 lets
    // only its owner read it.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot create", temp));
        return false;
    }
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    std::string failure = ok ? "" : ErrnoText("cannot write", temp);
    // Flushed before the rename; otherwise a power loss could leave the final name on a file whose
    // data never reached the disk.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        failure = ErrnoText("cannot flush", temp);
    }
    // close can report a late write error. Testing ok keeps the first failure's text from being
    // replaced.
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = ErrnoText("cannot close", temp);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        SetError(error, failure);
        return false;
    }
    // The temporary stays behind on purpose, as it would after a crash at this point.
    if (FailBeforeRename && FailBeforeRename(path)) {
        SetError(error, "write of \"" + path + "\" stopped before the rename (injected fault)");
        return false;
    }
    // rename replaces the target in one step, so a reader sees the whole old file or the whole new
    // one.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        failure = ErrnoText("cannot replace", path);
        ::unlink(temp.c_str());
        SetError(error, failure);
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

FileRead SaveFolder::ReadWhole(const std::string& path, std::size_t maxBytes) {
    FileRead result;
    // Non-blocking, so a FIFO in the file's place cannot stall the game; a link is not followed.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return result;  // Missing
        result.status = FileRead::Status::Failed;
        result.error =
            errno == ELOOP ? "cannot read \"" + path + "\": it is a link" : ErrnoText("cannot open", path);
        return result;
    }
    struct stat st {};
    // Checks the descriptor already open, not the path, so the file tested is the file read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.status = FileRead::Status::Failed;
        result.error = "cannot read \"" + path + "\": not a regular file";
        return result;
    }
    // A file of exactly maxBytes is accepted. The size is checked again while reading, as the file
    // may grow.
    if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        ::close(fd);
        result.status = FileRead::Status::TooLarge;
        result.error = "\"" + path + "\" is " + std::to_string(st.st_size) + " bytes, over the limit of " +
                       std::to_string(maxBytes);
        return result;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[8192];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result.status = FileRead::Status::Failed;
            result.error = ErrnoText("cannot read", path);
            ::close(fd);
            return result;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > maxBytes) {  // grew while being read
            ::close(fd);
            result.status = FileRead::Status::TooLarge;
            result.error = "\"" + path + "\" is over the limit of " + std::to_string(maxBytes) + " bytes";
            return result;
        }
    }
    ::close(fd);
    result.status = FileRead::Status::Ok;
    result.bytes = std::move(bytes);
    return result;
}

// A file that is already gone counts as removed.
bool SaveFolder::Remove(const std::string& path, std::string* error) {
    if (::unlink(path.c_str()) == 0) {
        SyncFolder(FolderOf(path));
        return true;
    }
    if (errno == ENOENT)
        return true;
    SetError(error, ErrnoText("cannot delete", path));
    return false;
}

// The copy is a hard link that shares the file's data. WriteWhole renames a new file over path
// instead of changing the old one, so the copy keeps the earlier content. The old copy goes first
// because link does not replace an existing name.
void SaveFolder::LinkCopy(const std::string& path, const std::string& copy) {
    if (!IsRegular(path))
        return;
    ::unlink(copy.c_str());
    ::link(path.c_str(), copy.c_str());
}

std::string SaveFolder::KeepAside(const std::string& path, bool keepInPlace, std::string* error) {
    if (path.empty() || !Exists(path)) {
        SetError(error, "nothing to keep aside at \"" + path + "\"");
        return "";
    }
    std::string target = path + kDamagedSuffix;
    // Tries the plain suffix, then ".2" up to ".999", so an earlier kept copy is not overwritten.
    for (int n = 2; Exists(target); ++n) {
        if (n > 999) {
            SetError(error, "cannot keep \"" + path + "\" aside: too many kept copies");
            return "";
        }
        target = path + kDamagedSuffix + "." + std::to_string(n);
    }
    // A link keeps the original in place under both names; a rename takes it away.
    const int rc =
        keepInPlace ? ::link(path.c_str(), target.c_str()) : ::rename(path.c_str(), target.c_str());
    if (rc != 0) {
        SetError(error, ErrnoText("cannot keep aside", path));
        return "";
    }
    SyncFolder(FolderOf(path));
    return target;
}

// Returns how many were removed; a folder that cannot be opened gives 0.
int SaveFolder::RemoveStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!EndsWith(name, kTempSuffix))
            continue;
        const std::string path = folder + "/" + name;
        struct stat st {};
        // Files and links only; a folder someone named "x.tmp" is not ours to remove.
        if (::lstat(path.c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) &&
            ::unlink(path.c_str()) == 0)
            ++removed;
    }
    ::closedir(dir);
    if (removed > 0)
        SyncFolder(folder);
    return removed;
}

SaveFolder::Lock SaveFolder::LockForThisRun(const std::string& folder, std::string* error) {
    // Asking again for the same folder must not release and retake the lock, which would give
    // another copy a chance to take it.
    if (LockFd() >= 0 && LockedFolder() == folder)
        return Lock::Held;
    UnlockForTests();  // one process, one folder at a time
    const std::string path = folder + "/" + kLockFileName;
    // O_CLOEXEC matters because the lock belongs to the open file: a browser started by the game
    // would otherwise inherit it and keep the folder locked after the game ends.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        SetError(error, ErrnoText("cannot open the lock file", path));
        return Lock::Unavailable;
    }
    // LOCK_NB returns at once instead of waiting for the other copy to finish.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because building the message and closing the file may change errno.
        const bool busy = errno == EWOULDBLOCK;
        SetError(error, busy ? "the data folder \"" + folder + "\" is in use by another copy of the game"
                             : ErrnoText("cannot lock", path));
        ::close(fd);
        return busy ? Lock::InUse : Lock::Unavailable;
    }
    LockFd() = fd;  // held for the whole run; the kernel drops it when the process ends
    LockedFolder() = folder;
    return Lock::Held;
}

// Closing the descriptor releases the lock; the lock file itself stays in the folder.
void SaveFolder::UnlockForTests() {
    if (LockFd() >= 0) {
        ::close(LockFd());
        LockFd() = -1;
        LockedFolder().clear();
    }
}

}  // namespace engine
