// Platform folder names and streaming-assets paths; see PlatformFolder.h.
#include "engine/assets/PlatformFolder.h"

#include <string>

namespace engine {

// Passes platform queries on to the functions of PlayerPlatform.h and composes bundle paths
// without touching the disk. ManifestFile builds on BundleFile, which builds on BundleFolder. The
// path methods take the platform name as a parameter, so a caller can ask for a platform other
// than the current one.
PlayerPlatform PlatformFolder::Current() {
    return CurrentPlayerPlatform();
}

std::string_view PlatformFolder::Name(PlayerPlatform platform) {
    return PlayerPlatformName(platform);
}

std::string_view PlatformFolder::CurrentName() {
    return Name(Current());
}

std::optional<PlayerPlatform> PlatformFolder::FromName(std::string_view name) {
    return PlayerPlatformFromName(name);
}

std::filesystem::path PlatformFolder::BundleFolder(const std::filesystem::path& streamingAssets,
                                                   std::string_view platformName) {
    return streamingAssets / std::string(kAssetBundlesFolder) / std::string(platformName);
}

std::filesystem::path PlatformFolder::BundleFile(const std::filesystem::path& streamingAssets,
                                                 std::string_view platformName, std::string_view bundle) {
    return BundleFolder(streamingAssets, platformName) / std::string(bundle);
}

std::filesystem::path PlatformFolder::ManifestFile(const std::filesystem::path& streamingAssets,
                                                   std::string_view platformName) {
    // The name serves as both folder and file: "Android" gives AssetBundles/Android/Android under
    // the streaming-assets folder.
    return BundleFile(streamingAssets, platformName, platformName);
}

std::filesystem::path PlatformFolder::ResourcesFile(const std::filesystem::path& streamingAssets) {
    return streamingAssets / std::string(kResourcesFile);
}

}  // namespace engine
