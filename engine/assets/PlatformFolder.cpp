// Platform folder names and streaming-assets paths; see PlatformFolder.h.
#include "engine/assets/PlatformFolder.h"

#include <array>
#include <string>
#include <utility>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace engine {
namespace {

// Maps platforms to folder names and back through one table, and builds the paths of bundles,
// manifests and the resources file from those names. The preprocessor picks the current platform;
// the path functions take the platform name as text, so a tool can build paths for a platform
// other than its own. The views handed out point at string literals and stay valid for the whole
// run.
constexpr std::array<std::pair<PlayerPlatform, std::string_view>, 6> kFolders{{
    {PlayerPlatform::Android, "Android"},
    {PlayerPlatform::IPhone, "iOS"},
    {PlayerPlatform::WebGL, "WebGL"},
    {PlayerPlatform::Windows, "Windows"},
    {PlayerPlatform::OSX, "OSX"},
    {PlayerPlatform::Linux, "Linux"},
}};

}  // namespace

// Android toolchains define __linux__ as well, so the Android test has to come before the Linux
// one.
PlayerPlatform PlatformFolder::Current() {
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

std::string_view PlatformFolder::Name(PlayerPlatform platform) {
    for (const auto& [p, name] : kFolders) {
        if (p == platform)
            return name;
    }
    // Other has no row in the table, so it ends up here.
    return {};
}

std::string_view PlatformFolder::CurrentName() {
    return Name(Current());
}

// The match is exact and case-sensitive: "iOS" gives IPhone, while "ios" and "Other" give nullopt.
std::optional<PlayerPlatform> PlatformFolder::FromName(std::string_view name) {
    for (const auto& [p, n] : kFolders) {
        if (n == name)
            return p;
    }
    return std::nullopt;
}

std::filesystem::path PlatformFolder::BundleFolder(const std::filesystem::path& streamingAssets,
                                                   std::string_view platformName) {
    return streamingAssets / std::string(kAssetBundlesFolder) / std::string(platformName);
}

std::filesystem::path PlatformFolder::BundleFile(const std::filesystem::path& streamingAssets,
                                                 std::string_view platformName, std::string_view bundle) {
    return BundleFolder(streamingAssets, platformName) / std::string(bundle);
}

// The platform name serves as both folder and file name: for "sa" and "iOS" the result is
// sa/AssetBundles/iOS/iOS.
std::filesystem::path PlatformFolder::ManifestFile(const std::filesystem::path& streamingAssets,
                                                   std::string_view platformName) {
    return BundleFile(streamingAssets, platformName, platformName);
}

std::filesystem::path PlatformFolder::ResourcesFile(const std::filesystem::path& streamingAssets) {
    return streamingAssets / std::string(kResourcesFile);
}

}  // namespace engine
