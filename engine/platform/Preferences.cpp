// Preferences as one JSON object on disk; see Preferences.h.
#include "engine/platform/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

// Holds all preferences in one in-memory JSON object and mirrors it to disk on each change.
// Lookups and changes reach the object through Opened, so the first access opens the default file
// if Open has not run yet. Open fills the object from disk, or leaves it empty when the file is
// absent, unreadable or damaged. Setters and deletes change the object and then call Save, which
// writes a temporary file and renames it over the old one. Everything shares the single state
// behind S(), without locking.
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

PrefsState& Opened() {
    auto& s = S();
    if (!s.open)
        Preferences::Open(Platform::PersistentDataPath() / "prefs.json");
    return s;
}

// The pointer goes straight into the stored values, so use it before the next set, delete, Open or
// Close.
const nlohmann::json* Find(std::string_view key) {
    auto& v = Opened().values;
    auto it = v.find(std::string(key));
    return it == v.end() ? nullptr : &*it;
}

}  // namespace

void Preferences::Open(const std::filesystem::path& file) {
    auto& s = S();
    s.file = file;
    // State is reset before the disk is touched, so each early return below leaves an open, empty
    // store that getters answer with their fallbacks.
    s.values = nlohmann::json::object();
    s.open = true;
    s.leftAlone = false;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return;
    // Something other than a file (a FIFO would block the read) or a file that cannot be opened is
    // not damaged: it is left alone for this run and the values stay in memory.
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, ec))
        in.open(file, std::ios::binary);
    if (!in.is_open()) {
        s.leftAlone = true;
        Log::Warning("preferences file " + file.string() +
                     " cannot be read; left alone, this run uses defaults");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad syntax comes back as a discarded value. Valid JSON that is
    // not an object, such as [1, 2], counts as damaged too.
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        std::filesystem::path aside = file;
        aside += ".damaged";
        // Looks for a free name: .damaged, then .damaged.2, .damaged.3 and so on, ending at
        // .damaged.999.
        for (int n = 2; std::filesystem::exists(aside, ec) && n < 1000; ++n) {
            aside = file;
            aside += ".damaged." + std::to_string(n);
        }
        std::filesystem::rename(file, aside, ec);
        Log::Error("preferences file " + file.string() + " is damaged; kept as " + aside.string() +
                   ", starting with empty preferences");
        return;
    }
    // Only the three value kinds count; anything else in a hand-edited file is dropped.
    for (auto& [key, value] : parsed.items()) {
        // A dropped entry, such as a bool or a list, also disappears from the file at the next
        // Save.
        if (value.is_number() || value.is_string())
            s.values[key] = value;
    }
}

void Preferences::Close() {
    // This clears the open flag as well, so a later access reopens prefs.json in the data folder,
    // even if another path had been opened before.
    S() = PrefsState{};
}

std::filesystem::path Preferences::File() {
    return Opened().file;
}

int Preferences::GetInt(std::string_view key, int fallback) {
    const auto* v = Find(key);
    // A stored 2.5 yields the fallback here, while GetFloat accepts stored integers.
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
    // Changes still take effect in memory in this case, but the caller gets false.
    if (s.leftAlone)
        return false;
    std::error_code ec;
    std::filesystem::create_directories(s.file.parent_path(), ec);
    // The temporary file sits beside the target, because a rename is atomic only within one file
    // system.
    std::filesystem::path temp = s.file;
    temp += ".tmp";
    // Flushed to the disk before the rename, so a power cut cannot leave an empty file behind it.
    const std::string text = s.values.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool written = fd >= 0;
    // write() may take only part of the text, so the loop continues from done. An interrupted call
    // is retried; any other error or a zero count ends the loop as a failure.
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        done += written ? static_cast<std::size_t>(n) : 0;
    }
    written = written && ::fsync(fd) == 0;
    // The descriptor is closed even after a failed write, and a failing close also counts as a
    // failed save.
    if (fd >= 0)
        written = ::close(fd) == 0 && written;
    if (!written) {
        Log::Error("cannot write preferences to " + temp.string());
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, s.file, ec);
    if (ec) {
        // The message is built before the cleanup, since remove() overwrites ec.
        Log::Error("cannot replace preferences file " + s.file.string() + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
