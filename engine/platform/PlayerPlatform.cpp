// The player of this build and its folder names; see PlayerPlatform.h.
#include "engine/platform/PlayerPlatform.h"

#include <array>
#include <utility>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace engine {
namespace {

// Maps the player chosen by the compiler's target macros to a folder name and back, both through
// this one table. A player without a row has no name.
constexpr std::array<std::pair<PlayerPlatform, std::string_view>, 6> kFolders{{
    {PlayerPlatform::Android, "Android"},
    {PlayerPlatform::IPhone, "iOS"},
    {PlayerPlatform::WebGL, "WebGL"},
    {PlayerPlatform::Windows, "Windows"},
    {PlayerPlatform::OSX, "OSX"},
    {PlayerPlatform::Linux, "Linux"},
}};

}  // namespace

// Android is tested before Linux because its compilers define __linux__ too. __APPLE__ covers
// phones and desktops, so TARGET_OS_IPHONE tells them apart.
PlayerPlatform CurrentPlayerPlatform() {
#if defined(__ANDROID__)
    return PlayerPlatform::Android;
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    return PlayerPlatform::IPhone;
#else
    return PlayerPlatform::OSX;
#endif
#elif defined(__EMSCRIPTEN__)
    return PlayerPlatform::WebGL;
#elif defined(_WIN32)
    return PlayerPlatform::Windows;
#elif defined(__linux__)
    return PlayerPlatform::Linux;
#else
    return PlayerPlatform::Other;
#endif
}

std::string_view PlayerPlatformName(PlayerPlatform platform) {
    for (const auto& [p, name] : kFolders) {
        if (p == platform)
            return name;
    }
    return {};
}

// The match is exact and case-sensitive: "iOS" gives IPhone, while "ios" gives none.
std::optional<PlayerPlatform> PlayerPlatformFromName(std::string_view name) {
    for (const auto& [p, n] : kFolders) {
        if (n == name)
            return p;
    }
    return std::nullopt;
}

}  // namespace engine
