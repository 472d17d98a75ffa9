// Save-file access with crash-safe writes; see FileManager.h. Uses POSIX calls for fsync and an
// atomic rename, which desktop Linux and Android both offer.
#include "game/data/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/Log.h"
#include "game/data/FileUtils.h"

namespace {

// Reads errno, so call it before another system call can overwrite it. WriteFileByPath builds its
// error text ahead of close and unlink for that reason.
std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " \"" + path + "\": " + std::strerror(errno);
}

// write may accept fewer bytes than asked, so the loop goes on from where it stopped: with 10
// bytes and a first write of 4, data moves on by 4 and 6 remain.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal arrived before anything was written; the same bytes are tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// "/data/save/Mission1" gives "/data/save", "/Mission1" gives "/", and a bare "Mission1" gives
// ".", the working folder.
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable; a failure here loses nothing already written, so it is quiet.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A path the writer must not replace: something other than a regular file is in its place.
bool IsForeign(const std::string& path) {
    // stat follows symbolic links, so a link to a regular file is not foreign. A path that cannot
    // be examined, such as a missing one, gives false, which lets a first write go ahead.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

bool Exists(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a dangling link still counts as a taken name.
    return ::lstat(path.c_str(), &st) == 0;
}

std::string BadNameText(const std::string& FileName) {
    if (FileUtils::PersistentDataPath().empty()) {
        return "persistent-data folder not set; cannot use save file \"" + FileName + "\"";
    }
    return "bad save file name \"" + FileName + "\"";
}

}  // namespace

std::string FileManager::PathOf(const std::string& FileName) {
    const std::string& folder = FileUtils::PersistentDataPath();
    // A name must be a single path component, so that the joined path stays directly inside the
    // folder. Callers treat "" as unusable and log or return BadNameText.
    if (folder.empty() || FileName.empty() || FileName == "." || FileName == ".." ||
        FileName.find_first_of("/\\") != std::string::npos) {
        return "";
    }
    if (folder.back() == '/') {
        return folder + FileName;
    }
    return folder + "/" + FileName;
}

bool FileManager::WriteFile(const std::string& FileName, const std::string& Text) {
    std::string path = PathOf(FileName);
    if (path.empty()) {
        engine::Log::Error(BadNameText(FileName));
        return false;
    }
    return WriteFileByPath(path, Text);
}

std::string FileManager::ReadFile(const std::string& FileName) {
    std::string path = PathOf(FileName);
    if (path.empty()) {
        engine::Log::Error(BadNameText(FileName));
        return "";
    }
    return ReadFileByPath(path);
}

FileReadResult FileManager::TryReadFile(const std::string& FileName) {
    std::string path = PathOf(FileName);
    if (path.empty()) {
        return {FileReadResult::Status::Failed, "", BadNameText(FileName)};
    }
    return TryReadFileByPath(path);
}

void FileManager::DeleteFile(const std::string& FileName) {
    std::string path = PathOf(FileName);
    if (path.empty()) {
        engine::Log::Error(BadNameText(FileName));
        return;
    }
    if (::unlink(path.c_str()) == 0) {
        SyncFolder(FolderOf(path));  // a deleted journal must stay deleted
    } else if (errno != ENOENT) {
        engine::Log::Error(ErrnoText("cannot delete", path));
    }
    // A deleted file must not come back from its last good copy.
    const std::string last = path + kLastGoodSuffix;
    // Tried even when the main file was missing or could not be deleted.
    if (::unlink(last.c_str()) != 0 && errno != ENOENT) {
        engine::Log::Error(ErrnoText("cannot delete", last));
    }
}

void FileManager::KeepLastGood(const std::string& FileName) {
    std::string path = PathOf(FileName);
    if (path.empty() || IsForeign(path) || !Exists(path)) {
        return;
    }
    // link refuses an existing name, so the older copy goes first. Both names then share one file,
    // and the rename in WriteFileByPath replaces just the current name, leaving the old text under
    // the ".last" name.
    const std::string last = path + kLastGoodSuffix;
    ::unlink(last.c_str());
    ::link(path.c_str(), last.c_str());
}

bool FileManager::WriteFileByPath(const std::string& FilePath, const std::string& Text) {
    if (FilePath.empty()) {
        engine::Log::Error("cannot write a file with an empty path");
        return false;
    }
    if (IsForeign(FilePath)) {
        engine::Log::Error("cannot replace \"" + FilePath + "\": it is not a regular file; left alone");
        return false;
    }
    const std::string temp = FilePath + kTempSuffix;
    // O_TRUNC clears whatever an interrupted write left under this name. Mode 0600 limits a newly
    // created file to its owner.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        engine::Log::Error(ErrnoText("cannot create", temp));
        return false;
    }
    // The three mark bytes come before the text; TryReadFileByPath strips them again, so callers
    // do not see them.
    bool ok = WriteAll(fd, kByteOrderMark, 3) && WriteAll(fd, Text.data(), Text.size());
    std::string error = ok ? "" : ErrnoText("cannot write", temp);
    // The data must be on disk before the rename. Otherwise a power loss could leave the final
    // name pointing at text that was not stored.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = ErrnoText("cannot flush", temp);
    }
    // close runs after a failed write too, so the descriptor is released; the first error is the
    // one kept for the log.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = ErrnoText("cannot close", temp);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        engine::Log::Error(error);
        return false;
    }
    // The temporary file stays behind here, as it would after a crash; the next write truncates
    // it.
    if (FailBeforeRename && FailBeforeRename(FilePath)) {
        engine::Log::Error("write of \"" + FilePath + "\" stopped before the rename (injected fault)");
        return false;
    }
    if (::rename(temp.c_str(), FilePath.c_str()) != 0) {
        error = ErrnoText("cannot replace", FilePath);
        ::unlink(temp.c_str());
        engine::Log::Error(error);
        return false;
    }
    SyncFolder(FolderOf(FilePath));
    return true;
}

FileReadResult FileManager::TryReadFileByPath(const std::string& FilePath) {
    FileReadResult result;
    // Non-blocking, so a FIFO in the file's place cannot stall the game; only regular files are read.
    int fd = ::open(FilePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // The result starts out as Missing, so an absent file needs no further marking.
        if (errno == ENOENT) {
            return result;  // Missing
        }
        result.status = FileReadResult::Status::Failed;
        result.error = ErrnoText("cannot open", FilePath);
        return result;
    }
    struct stat st {};
    // The check is made on the open descriptor, so it applies to the very file that is read below,
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.status = FileReadResult::Status::Failed;
        result.error = "cannot read \"" + FilePath + "\": not a regular file";
        return result;
    }
    std::string text;
    char buffer[8192];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.status = FileReadResult::Status::Failed;
            result.error = ErrnoText("cannot read", FilePath);
            ::close(fd);
            return result;
        }
        // Zero bytes from a regular file means its end.
        if (n == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // Text without the mark, including text shorter than three bytes, compares unequal and is kept
    // whole.
    if (text.compare(0, 3, kByteOrderMark) == 0) {
        text.erase(0, 3);
    }
    result.status = FileReadResult::Status::Ok;
    result.text = std::move(text);
    return result;
}

std::string FileManager::ReadFileByPath(const std::string& FilePath) {
    FileReadResult result = TryReadFileByPath(FilePath);
    // Missing and empty files both give "" here without a log entry. LoadSave uses the Try variant
    // because it must tell them apart.
    if (result.status == FileReadResult::Status::Failed) {
        engine::Log::Error(result.error);
    }
    return result.text;
}

std::string FileManager::KeepAside(const std::string& FilePath) {
    if (FilePath.empty() || !Exists(FilePath)) {
        return "";
    }
    std::string target = FilePath + kDamagedSuffix;
    // rename would overwrite an existing target, so a free name is searched for first: ".damaged",
    // then ".damaged.2" and so on. If ".damaged.999" is taken too, n reaches 1000 and the file
    // stays where it is.
    for (int n = 2; Exists(target); ++n) {
        if (n > 999) {
            engine::Log::Error("cannot keep damaged file \"" + FilePath + "\" aside: too many kept copies");
            return "";
        }
        target = FilePath + kDamagedSuffix + "." + std::to_string(n);
    }
    if (::rename(FilePath.c_str(), target.c_str()) != 0) {
        engine::Log::Error(ErrnoText("cannot keep damaged file aside", FilePath));
        return "";
    }
    SyncFolder(FolderOf(FilePath));
    return target;
}
