// The five asset bundles of the game; a value's name is also its bundle file's name.
// Depends on nothing; the order is the launch order of the loads.
#pragma once

#include <array>
#include <string_view>

enum class AssetBundleNames {
    gamedatas = 0,  // text tables
    textures = 1,   // sprites
    prefabs = 2,    // object templates
    sounds = 3,     // audio clips
    others = 4,     // fonts; nothing is asked for by name
};

inline constexpr std::array<AssetBundleNames, 5> kAllAssetBundleNames{
    AssetBundleNames::gamedatas, AssetBundleNames::textures, AssetBundleNames::prefabs,
    AssetBundleNames::sounds, AssetBundleNames::others};

constexpr std::string_view AssetBundleNamesText(AssetBundleNames name) {
    switch (name) {
        case AssetBundleNames::gamedatas:
            return "gamedatas";
        case AssetBundleNames::textures:
            return "textures";
        case AssetBundleNames::prefabs:
            return "prefabs";
        case AssetBundleNames::sounds:
            return "sounds";
        case AssetBundleNames::others:
            return "others";
    }
    return "";
}
