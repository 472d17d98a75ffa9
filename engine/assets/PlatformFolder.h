// The platform folder that holds a player's bundles under "AssetBundles", and the
// fixed file layout of the streaming-assets folder. The one place these paths live; the player
// and its folder name come from engine/platform/PlayerPlatform.h.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/platform/PlayerPlatform.h"

namespace engine {

class PlatformFolder {
public:
    static constexpr std::string_view kAssetBundlesFolder = "AssetBundles";
    static constexpr std::string_view kResourcesFile = "resources";

    // ---- names ----
    static PlayerPlatform Current();
    static std::string_view Name(PlayerPlatform platform);  // "Android", ...; empty for Other
    static std::string_view CurrentName();
    static std::optional<PlayerPlatform> FromName(std::string_view name);

    // ---- paths under the streaming-assets folder ----
    static std::filesystem::path BundleFolder(const std::filesystem::path& streamingAssets,
                                              std::string_view platformName);
    static std::filesystem::path BundleFile(const std::filesystem::path& streamingAssets,
                                            std::string_view platformName, std::string_view bundle);
    static std::filesystem::path ManifestFile(const std::filesystem::path& streamingAssets,
                                              std::string_view platformName);  // named like the folder
    static std::filesystem::path ResourcesFile(const std::filesystem::path& streamingAssets);
};

}  // namespace engine
