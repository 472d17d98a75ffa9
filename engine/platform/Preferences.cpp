// Preferences as one JSON object on disk; see Preferences.h.
#include "engine/platform/Preferences.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SaveFolder.h"

namespace engine {
namespace {

// Keeps the preferences as a JSON object in memory and mirrors it to disk. Each accessor goes
// through Opened, which loads prefs.json from the data folder if no file is open yet. A setter
// changes the object and then calls Save, which rewrites the whole file through SaveFolder. If the
// file could not be read, changes live in memory only and Save returns false.
constexpr std::size_t kMaxBytes = 1 << 20;  // a few hundred bytes in real use

struct PrefsState {
    std::filesystem::path file;
    nlohmann::json values = nlohmann::json::object();
    bool open = false;
    bool leftAlone = false;  // the file is there but unreadable: never replaced this run
};

PrefsState& S() {
    static PrefsState state;
    return state;
}

// The reference taken before Open stays valid, since Open fills this same static object.
PrefsState& Opened() {
    auto& s = S();
    if (!s.open)
        Preferences::Open(Platform::PersistentDataPath() / "prefs.json");
    return s;
}

// Points into the stored object, so use the result before the next change, Open or Close.
const nlohmann::json* Find(std::string_view key) {
    auto& v = Opened().values;
    auto it = v.find(std::string(key));
    return it == v.end() ? nullptr : &*it;
}

}  // namespace

void Preferences::Open(const std::filesystem::path& file) {
    auto& s = S();
    s.file = file;
    // Cleared before reading, so every early return below leaves a usable empty object.
    s.values = nlohmann::json::object();
    s.open = true;
    s.leftAlone = false;
    // Something other than a regular file (a FIFO would block the read, a link may point outside
    // the folder) or a file that cannot be opened is not damaged: it is left alone for this run.
    const FileRead read = SaveFolder::ReadWhole(file.string(), kMaxBytes);
    if (read.status == FileRead::Status::Missing)
        return;
    if (read.status == FileRead::Status::Failed) {
        s.leftAlone = true;
        Log::Warning("preferences file " + file.string() + " cannot be read (" + read.error +
                     "); left alone, this run uses defaults");
        return;
    }
    // The false argument makes the parser return a discarded value instead of throwing. A file
    // over the size limit is given the same value and so takes the damaged path.
    nlohmann::json parsed = read.status == FileRead::Status::Ok
                                ? nlohmann::json::parse(read.bytes, nullptr, false)
                                : nlohmann::json(nlohmann::json::value_t::discarded);
    if (parsed.is_discarded() || !parsed.is_object()) {
        std::string error;
        // Moves the file away instead of linking it, so the next Save does not overwrite the
        // damaged content.
        const std::string aside = SaveFolder::KeepAside(file.string(), false, &error);
        Log::Error("preferences file " + file.string() + " is damaged; kept as " + aside +
                   ", starting with empty preferences" + (aside.empty() ? " (" + error + ")" : ""));
        return;
    }
    // Only the three value kinds count; anything else in a hand-edited file is dropped.
    for (auto& [key, value] : parsed.items()) {
        if (value.is_number() || value.is_string())
            s.values[key] = value;
    }
}

// The next access opens the default file again, even if Open had been given another one.
void Preferences::Close() {
    S() = PrefsState{};
}

std::filesystem::path Preferences::File() {
    return Opened().file;
}

// A stored 3.5 gives the fallback here, while GetFloat also accepts a stored integer 3 and returns
// 3.0.
int Preferences::GetInt(std::string_view key, int fallback) {
    const auto* v = Find(key);
    return v && v->is_number_integer() ? v->get<int>() : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    const auto* v = Find(key);
    return v && v->is_number() ? v->get<float>() : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const auto* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
    Opened().values[std::string(key)] = value;
    Save();
}

void Preferences::SetFloat(std::string_view key, float value) {
    // Widening to double is exact, so the same float comes back on reading. 2.0f is written as 2.0
    // and stays a float after a reload.
    Opened().values[std::string(key)] = static_cast<double>(value);
    Save();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Opened().values[std::string(key)] = std::string(value);
    Save();
}

bool Preferences::HasKey(std::string_view key) {
    return Find(key) != nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
    Opened().values.erase(std::string(key));
    Save();
}

void Preferences::DeleteAll() {
    Opened().values = nlohmann::json::object();
    Save();
}

bool Preferences::Save() {
    auto& s = Opened();
    if (s.leftAlone)
        return false;
    std::error_code ec;
    std::filesystem::create_directories(s.file.parent_path(), ec);
    // Invalid UTF-8 in a string is replaced by U+FFFD; the default handler would throw.
    const std::string text = s.values.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    std::string error;
    if (!SaveFolder::WriteWhole(s.file.string(), text, &error)) {
        Log::Error("cannot write preferences: " + error);
        return false;
    }
    return true;
}

}  // namespace engine
