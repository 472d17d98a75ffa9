// Save-file access by name; see FileManager.h. The file operations themselves are
// engine::SaveFolder's; this layer joins names to the folder, adds the byte-order mark and logs.
#include "game/data/FileManager.h"

#include "engine/platform/Log.h"
#include "game/data/FileUtils.h"

namespace {

// Turns a save-file name into a path and passes it to the engine's file layer, with one route for
// writing and one for reading. The by-name calls go through PathOf, whose empty result means
// "unusable", and then on to the by-path calls. Reading ends in TryReadFileByPath, which reports a
// status without logging; the plain reads log failures and return bare text. The class keeps no
// state of its own, so the folder must be set before a name can resolve.
std::string BadNameText(const std::string& FileName) {
    if (FileUtils::PersistentDataPath().empty()) {
        return "persistent-data folder not set; cannot use save file \"" + FileName + "\"";
    }
    return "bad save file name \"" + FileName + "\"";
}

}  // namespace

// Only a bare name is accepted, so the result stays directly inside the folder. "." and ".." need
// their own test because they contain no separator. With folder "/data" or "/data/", the name
// "a.json" gives "/data/a.json".
std::string FileManager::PathOf(const std::string& FileName) {
    const std::string& folder = FileUtils::PersistentDataPath();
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

// An unusable name comes back as Failed, not Missing, so a caller cannot take it for a file that
// was never saved.
FileReadResult FileManager::TryReadFile(const std::string& FileName, std::size_t maxBytes) {
    std::string path = PathOf(FileName);
    if (path.empty()) {
        return {FileReadResult::Status::Failed, "", BadNameText(FileName)};
    }
    return TryReadFileByPath(path, maxBytes);
}

// The two removals are independent: if the first fails, that is logged and the last good copy is
// still tried.
void FileManager::DeleteFile(const std::string& FileName) {
    std::string path = PathOf(FileName);
    if (path.empty()) {
        engine::Log::Error(BadNameText(FileName));
        return;
    }
    std::string error;
    if (!engine::SaveFolder::Remove(path, &error)) {
        engine::Log::Error(error);
    }
    // A deleted file must not come back from its last good copy.
    if (!engine::SaveFolder::Remove(path + kLastGoodSuffix, &error)) {
        engine::Log::Error(error);
    }
}

// The result of the link is ignored, so a write that follows goes ahead even without a copy.
void FileManager::KeepLastGood(const std::string& FileName) {
    std::string path = PathOf(FileName);
    if (!path.empty()) {
        engine::SaveFolder::LinkCopy(path, path + kLastGoodSuffix);
    }
}

bool FileManager::WriteFileByPath(const std::string& FilePath, const std::string& Text) {
    std::string error;
    if (!engine::SaveFolder::WriteWhole(FilePath, kByteOrderMark + Text, &error)) {
        engine::Log::Error(error);
        return false;
    }
    return true;
}

FileReadResult FileManager::TryReadFileByPath(const std::string& FilePath, std::size_t maxBytes) {
    // Three extra bytes leave room for the byte-order mark, so it does not count against the
    // caller's limit.
    engine::FileRead read = engine::SaveFolder::ReadWhole(FilePath, maxBytes + 3);
    FileReadResult result;
    switch (read.status) {
        case engine::FileRead::Status::Missing:
            // A new result already has the status Missing, with empty text and error.
            return result;
        case engine::FileRead::Status::Failed:
            result.status = FileReadResult::Status::Failed;
            result.error = std::move(read.error);
            return result;
        case engine::FileRead::Status::TooLarge:
            result.status = FileReadResult::Status::TooLarge;
            result.error = "\"" + FilePath + "\" is over the limit of " + std::to_string(maxBytes) + " bytes";
            return result;
        case engine::FileRead::Status::Ok:
            break;
    }
    // The mark is optional on reading. Text shorter than three bytes, even empty, simply compares
    // unequal and is kept as it is.
    if (read.bytes.compare(0, 3, kByteOrderMark) == 0) {
        read.bytes.erase(0, 3);
    }
    result.status = FileReadResult::Status::Ok;
    result.text = std::move(read.bytes);
    return result;
}

std::string FileManager::ReadFileByPath(const std::string& FilePath) {
    FileReadResult result = TryReadFileByPath(FilePath);
    // Missing is left out on purpose: a first run has no files yet, and the caller just gets "".
    if (result.status == FileReadResult::Status::Failed ||
        result.status == FileReadResult::Status::TooLarge) {
        engine::Log::Error(result.error);
    }
    return result.text;
}

std::string FileManager::KeepAside(const std::string& FilePath, bool keepInPlace) {
    // Nothing to keep is not an error, so an empty path or an absent file returns "" without a log
    // line.
    if (FilePath.empty() || !engine::SaveFolder::Exists(FilePath)) {
        return "";
    }
    std::string error;
    std::string kept = engine::SaveFolder::KeepAside(FilePath, keepInPlace, &error);
    if (kept.empty()) {
        engine::Log::Error("cannot keep damaged file aside: " + error);
    }
    return kept;
}

void FileManager::RemoveStaleTemporaries() {
    const std::string& folder = FileUtils::PersistentDataPath();
    if (folder.empty()) {
        return;
    }
    if (int removed = engine::SaveFolder::RemoveStaleTemporaries(folder); removed > 0) {
        engine::Log::Info("removed " + std::to_string(removed) +
                          " temporary save file(s) left by a run that ended mid-write");
    }
}
