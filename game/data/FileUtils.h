// The persistent-data folder and the near twin of FileManager that the purchase settings use.
// The platform layer sets the folder at start-up; tests point it at a temporary folder.
// Every operation but the three-argument WriteFile is FileManager's.
#pragma once

#include <string>

class FileUtils {
public:
    // ---- the folder ----
    static void SetPersistentDataPath(const std::string& path);
    static const std::string& PersistentDataPath();  // "" until set

    // ---- the same as FileManager ----
    static bool WriteFile(const std::string& FileName, const std::string& Text);
    static std::string ReadFile(const std::string& FileName);
    static void DeleteFile(const std::string& FileName);

    // FilePath + FileName joined without a separator.
    static bool WriteFile(const std::string& FilePath, const std::string& FileName, const std::string& Text);
};
