// Preferences as one JSON object on disk; see Preferences.h.
#include "engine/platform/Preferences.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

struct PrefsState {
    std::filesystem::path file;
    nlohmann::json values = nlohmann::json::object();
    bool open = false;
};

PrefsState& S() {
    static PrefsState state;
    return state;
}

PrefsState& Opened() {
    auto& s = S();
    if (!s.open)
        Preferences::Open(Platform::PersistentDataPath() / "prefs.json");
    return s;
}

const nlohmann::json* Find(std::string_view key) {
    auto& v = Opened().values;
    auto it = v.find(std::string(key));
    return it == v.end() ? nullptr : &*it;
}

}  // namespace

void Preferences::Open(const std::filesystem::path& file) {
    auto& s = S();
    s.file = file;
    s.values = nlohmann::json::object();
    s.open = true;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        std::filesystem::path aside = file;
        aside += ".damaged";
        std::filesystem::rename(file, aside, ec);
        Log::Error("preferences file " + file.string() + " is damaged; kept as " + aside.string() +
                   ", starting with empty preferences");
        return;
    }
    // Only the three value kinds count; anything else in a hand-edited file is dropped.
    for (auto& [key, value] : parsed.items()) {
        if (value.is_number() || value.is_string())
            s.values[key] = value;
    }
}

void Preferences::Close() {
    S() = PrefsState{};
}

std::filesystem::path Preferences::File() {
    return Opened().file;
}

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
    std::error_code ec;
    std::filesystem::create_directories(s.file.parent_path(), ec);
    std::filesystem::path temp = s.file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << s.values.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
        out.flush();
        if (!out) {
            Log::Error("cannot write preferences to " + temp.string());
            return false;
        }
    }
    std::filesystem::rename(temp, s.file, ec);
    if (ec) {
        Log::Error("cannot replace preferences file " + s.file.string() + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
