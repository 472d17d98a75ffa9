// One bundle the manager has filed as open. The bundle is empty (no entries, an error text)
// when its file failed to open, so the first read from it fails instead of the launch.
#pragma once

#include <memory>
#include <utility>

#include "engine/assets/AssetBundle.h"

class LoadedAssetBundle {
public:
    explicit LoadedAssetBundle(std::shared_ptr<engine::AssetBundle> bundle)
        : m_AssetBundle(std::move(bundle)) {}

    const std::shared_ptr<engine::AssetBundle> m_AssetBundle;
};
