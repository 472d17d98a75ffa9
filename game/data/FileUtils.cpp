// The persistent-data folder and FileManager's twin operations; see FileUtils.h.
#include "game/data/FileUtils.h"

#include "game/data/FileManager.h"

namespace {
// The string is created on first call, so it is ready even when another file's static initialiser
// asks for it.
std::string& Folder() {
    static std::string folder;
    return folder;
}
}  // namespace

void FileUtils::SetPersistentDataPath(const std::string& path) {
    Folder() = path;
}

// Returns a reference to the stored string, so a later SetPersistentDataPath shows through it.
const std::string& FileUtils::PersistentDataPath() {
    return Folder();
}

bool FileUtils::WriteFile(const std::string& FileName, const std::string& Text) {
    return FileManager::WriteFile(FileName, Text);
}

std::string FileUtils::ReadFile(const std::string& FileName) {
    return FileManager::ReadFile(FileName);
}

void FileUtils::DeleteFile(const std::string& FileName) {
    FileManager::DeleteFile(FileName);
}

// FilePath has to bring its own trailing slash: "/data/" and "a" give "/data/a", while "/data" and
// "a" give "/dataa".
bool FileUtils::WriteFile(const std::string& FilePath, const std::string& FileName, const std::string& Text) {
    return FileManager::WriteFileByPath(FilePath + FileName, Text);
}
