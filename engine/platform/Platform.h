// What the game asks of the device: folders, language, reachability, screen size, browser,
// platform identity and the application's pause state. Set up by the app runner from its flags;
// tests may set values directly. Main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/Reachability.h"
#include "engine/scene/Math.h"

namespace engine {

class Platform {
public:
    // ---- folders ----
    static const std::filesystem::path& PersistentDataPath();  // created on first use
    static void SetPersistentDataPath(std::filesystem::path path);
    static std::filesystem::path
    DefaultPersistentDataPath();  // $XDG_DATA_HOME/keyhole or ~/.local/share/keyhole
    static const std::filesystem::path& StreamingAssetsPath();
    static void SetStreamingAssetsPath(std::filesystem::path path);
    static std::filesystem::path
    DefaultStreamingAssetsPath();  // $KEYHOLE_STREAMING_ASSETS or <exe dir>/StreamingAssets
    static bool EmptyFolder(const std::filesystem::path& folder);  // --fresh-data; false (logged) on failure

    // ---- device ----
    static const std::string& SystemLanguage();  // a code like "zh-Hans", "en", "pt"
    static void SetSystemLanguage(std::string code);
    static std::string LanguageFromLocale(
        std::string_view locale);  // "pt_BR.UTF-8" -> "pt", "zh_CN" -> "zh-Hans"
    static Reachability InternetReachability();
    static void SetInternetReachability(Reachability reachability);
    static Vec2 ScreenSize();  // pixels
    static void SetScreenSize(Vec2 pixels);
    static std::string_view PlatformName();  // the bundle folder name of this player, "Linux"
    static bool IsAndroid() { return false; }

    // ---- browser ----
    // http, https and file addresses only; started without a shell. False (logged) when refused.
    static bool OpenURL(const std::string& url);
    static bool IsOpenableURL(std::string_view url);
    static std::string UrlRefusal(std::string_view url);  // why it does not open; empty when it does
    // A file:// address of a local file, the path percent-encoded (spaces, '%', '#', '?', non-ASCII).
    static std::string FileUrl(const std::filesystem::path& file);
    using UrlOpener = bool (*)(const std::string& url);
    static void SetUrlOpener(UrlOpener opener);  // tests record instead of starting a browser

    // ---- application pause ----
    static bool IsPaused();
    static void SetPaused(bool paused);  // tells every component of the current scene on a change

    static void Reset();  // back to defaults (tests)
};

}  // namespace engine
