// Desktop (Linux) answers for Platform.h; the browser is started with fork/execvp, no shell.
#include "engine/platform/Platform.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/platform/PlayerPlatform.h"
#include "engine/platform/SaveFolder.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Holds the device settings in one static state object and answers questions from it. Getters for
// the folders and the language fill an empty field on first use from the environment or the
// executable's place, so a value set beforehand wins and setting an empty one brings the default
// back. Opening an address runs through one refusal check, then goes to the installed opener or,
// without one, to a browser process. A pause change is stored, logged and passed to the current
// scene.
struct PlatformState {
    std::filesystem::path dataPath;
    std::filesystem::path streamingPath;
    std::string language;
    Reachability reachability = Reachability::ViaLocalArea;
    Vec2 screen{1136, 640};
    bool paused = false;
    Platform::UrlOpener opener = nullptr;
};

// Built on the first call, so it does not depend on the order in which statics of different files
// are set up.
PlatformState& S() {
    static PlatformState state;
    return state;
}

// An unset variable and one set to nothing both come back as an empty string, so callers test only
// for empty.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// True means that the first fork worked; it does not say that a browser was found. The address
// travels as a single argument, so characters such as '&' or ';' in it have no special meaning.
bool StartBrowser(const std::string& url) {
    const pid_t pid = fork();
    if (pid < 0) {
        Log::Error("cannot open the address: fork failed");
        return false;
    }
    if (pid == 0) {
        // A second fork lets the browser outlive us without leaving a zombie behind.
        if (fork() == 0) {
            char program[] = "xdg-open";
            std::string arg = url;
            char* argv[] = {program, arg.data(), nullptr};
            // Returns only if the program could not be started; the grandchild must then end here
            // instead of running on as a second game.
            execvp(program, argv);
            _exit(127);
        }
        // _exit skips the exit handlers and stdio flushing that belong to the parent process.
        _exit(0);
    }
    int status = 0;
    // Waits just for the middle child, which exits at once, so the game does not stall while the
    // browser runs.
    waitpid(pid, &status, 0);
    return true;
}

}  // namespace

// The folder is created on every call, so one deleted during the run comes back. An error is
// dropped here and shows up when a file is written. The reference points into the shared state and
// changes with SetPersistentDataPath and Reset.
const std::filesystem::path& Platform::PersistentDataPath() {
    auto& s = S();
    if (s.dataPath.empty())
        s.dataPath = DefaultPersistentDataPath();
    std::error_code ec;
    std::filesystem::create_directories(s.dataPath, ec);
    return s.dataPath;
}

void Platform::SetPersistentDataPath(std::filesystem::path path) {
    S().dataPath = std::move(path);
}

std::filesystem::path Platform::DefaultPersistentDataPath() {
    const std::string xdg = Env("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored; otherwise the saves would depend on the directory the
    // game was started from.
    if (!xdg.empty() && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "keyhole";
    const std::string home = Env("HOME");
    if (!home.empty())
        return std::filesystem::path(home) / ".local" / "share" / "keyhole";
    return std::filesystem::current_path() / "keyhole-data";
}

const std::filesystem::path& Platform::StreamingAssetsPath() {
    auto& s = S();
    if (s.streamingPath.empty())
        s.streamingPath = DefaultStreamingAssetsPath();
    return s.streamingPath;
}

void Platform::SetStreamingAssetsPath(std::filesystem::path path) {
    S().streamingPath = std::move(path);
}

std::filesystem::path Platform::DefaultStreamingAssetsPath() {
    const std::string env = Env("KEYHOLE_STREAMING_ASSETS");
    if (!env.empty())
        return env;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path() / "StreamingAssets";
    // Beside the binary in a build tree; an installed binary's content is in ../share/keyhole.
    std::filesystem::path beside = exe.parent_path() / "StreamingAssets";
    std::filesystem::path installed =
        exe.parent_path().parent_path() / "share" / "keyhole" / "StreamingAssets";
    // For /usr/bin/game the installed folder is /usr/share/keyhole/StreamingAssets. It is taken
    // only when it exists and the one beside the binary does not; with neither present the path
    // beside the binary is returned.
    if (!std::filesystem::is_directory(beside, ec) && std::filesystem::is_directory(installed, ec))
        return installed;
    return beside;
}

bool Platform::EmptyFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // An unset path or the file system root must never reach the removal loop below.
    if (folder.empty() || folder == folder.root_path()) {
        Log::Error("refusing to empty the folder '" + folder.string() + "'");
        return false;
    }
    std::filesystem::create_directories(folder, ec);
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // The run's own lock stays: removing it would let a second copy take a new one.
        if (entry.path().filename() == SaveFolder::kLockFileName)
            continue;
        std::filesystem::remove_all(entry.path(), ec);
        // Stop at the first failure, since the next removal would overwrite ec and the error would
        // go unreported.
        if (ec)
            break;
    }
    if (ec) {
        Log::Error("cannot empty the data folder " + folder.string() + ": " + ec.message());
        return false;
    }
    return true;
}

const std::string& Platform::SystemLanguage() {
    auto& s = S();
    if (s.language.empty()) {
        // LC_ALL overrides LC_MESSAGES, which overrides LANG, as POSIX orders them. With all three
        // empty the result is "en", so the cached value is never empty.
        std::string locale = Env("LC_ALL");
        if (locale.empty())
            locale = Env("LC_MESSAGES");
        if (locale.empty())
            locale = Env("LANG");
        s.language = LanguageFromLocale(locale);
    }
    return s.language;
}

void Platform::SetSystemLanguage(std::string code) {
    S().language = std::move(code);
}

// "C.UTF-8" is cut to "C" and gives "en"; "pt_BR" gives "pt". Only Chinese keeps a script, chosen
// by region, with Simplified as the default.
std::string Platform::LanguageFromLocale(std::string_view locale) {
    // "zh_TW.UTF-8@x" -> language "zh", region "TW".
    const std::size_t cut = locale.find_first_of(".@");
    const std::string_view base = locale.substr(0, cut);
    const std::size_t sep = base.find_first_of("_-");
    const std::string_view lang = base.substr(0, sep);
    const std::string_view region = sep == std::string_view::npos ? std::string_view{} : base.substr(sep + 1);
    if (lang.empty() || lang == "C" || lang == "POSIX")
        return "en";
    std::string out;
    for (char c : lang) out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (out == "zh")
        return (region == "TW" || region == "HK" || region == "MO" || region == "Hant") ? "zh-Hant"
                                                                                        : "zh-Hans";
    return out;
}

Reachability Platform::InternetReachability() {
    return S().reachability;
}
void Platform::SetInternetReachability(Reachability r) {
    S().reachability = r;
}
Vec2 Platform::ScreenSize() {
    return S().screen;
}
void Platform::SetScreenSize(Vec2 pixels) {
    S().screen = pixels;
}
std::string_view Platform::PlatformName() {
    return PlayerPlatformName(CurrentPlayerPlatform());
}

bool Platform::IsOpenableURL(std::string_view url) {
    return UrlRefusal(url).empty();
}

std::string Platform::UrlRefusal(std::string_view url) {
    auto starts = [url](std::string_view prefix) {
        if (url.size() <= prefix.size())
            return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
            if (c != prefix[i])
                return false;
        }
        return true;
    };
    if (!(starts("http://") || starts("https://") || starts("file://")))
        return "only http, https and file addresses open";
    // Unsigned, because bytes of 0x80 and above could be negative as plain char and would then
    // count as control characters.
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f || c == ' ')
            return "it holds a space or a control character";
    }
    if (url.size() > 4096)
        return "it is longer than 4096 characters";
    return "";
}

std::string Platform::FileUrl(const std::filesystem::path& file) {
    // UTF-8 with forward slashes, whatever the native path encoding is.
    const std::u8string text = file.generic_u8string();
    std::string path(text.begin(), text.end());
    if (!path.empty() && path[0] != '/')
        path.insert(path.begin(), '/');  // a drive letter: file:///C:/...
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/' || c == ':';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            // High four bits first, then the low four: a space, 0x20, becomes "%20". '%' is
            // encoded too, so a file named "a%20b" gives "a%2520b" and is not mistaken for "a b".
            url += kHex[c >> 4];
            url += kHex[c & 0xF];
        }
    }
    return url;
}

bool Platform::OpenURL(const std::string& url) {
    if (const std::string refusal = UrlRefusal(url); !refusal.empty()) {
        // Cut to 200 characters, because an address refused for its length could flood the log.
        Log::Warning("refused to open the address '" + url.substr(0, 200) + "': " + refusal);
        return false;
    }
    Log::Info("opening " + url);
    if (S().opener)
        return S().opener(url);
    return StartBrowser(url);
}

void Platform::SetUrlOpener(UrlOpener opener) {
    S().opener = opener;
}

bool Platform::IsPaused() {
    return S().paused;
}

void Platform::SetPaused(bool paused) {
    if (S().paused == paused)
        return;
    // Stored before the broadcast, so a component that asks IsPaused while being told already gets
    // the new value.
    S().paused = paused;
    Log::Info(paused ? "application paused" : "application resumed");
    if (Scene* scene = Scene::Current())
        scene->BroadcastApplicationPause(paused);
}

// Drops the paths, the language and the opener as well; a pause ends without a broadcast.
void Platform::Reset() {
    S() = PlatformState{};
}

}  // namespace engine
