// Key-value preferences (ints, floats, strings) kept in "prefs.json" in the persistent-data folder.
// Every change is written through at once, atomically (temp file flushed, then renamed). A damaged
// file is reported, kept aside as "prefs.json.damaged" (".damaged.2", ... when taken) and replaced by
// empty preferences; one that cannot be read is left alone for the run. Main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    // ---- opening (the app runner opens the file in the data folder) ----
    static void Open(const std::filesystem::path& file);
    static void Close();  // forget the values; nothing is lost, everything is on disk already
    static std::filesystem::path File();

    // ---- values ----
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();  // writes the file; every setter already does
};

}  // namespace engine
