// Where data references to assets and nested templates are looked up. At run time it loads
// them from the open bundles (AssetResolver); when content is built it only checks that
// they exist (the template validator). Text IDs are checked here too when a table is known.
#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/AssetKind.h"

namespace engine {

class Asset;
class Template;

class AssetSource {
public:
    virtual ~AssetSource() = default;
    // False when absent. `out` is filled when the asset is really loaded (may stay empty when checking).
    virtual bool FindAsset(std::string_view bundle, std::string_view name, AssetKind kind,
                           std::shared_ptr<Asset>& out) = 0;
    virtual std::shared_ptr<const Template> FindTemplate(std::string_view name) = 0;  // from "prefabs"
    virtual bool IsTextId(std::string_view /*id*/) { return true; }  // true when no table is known
};

}  // namespace engine
