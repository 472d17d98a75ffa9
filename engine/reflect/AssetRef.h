// A reference from data to an asset by bundle and name ("textures/BagSlot"), resolved when a
// template is instantiated (see AssetResolver). Holds the asset once resolved; empty otherwise.
// T must be an Asset class with a static kKind.
#pragma once

#include <memory>
#include <string>

namespace engine {

struct AssetRefBase {
    std::string bundle;
    std::string name;

    bool IsSet() const { return !name.empty(); }
    // "bundle/name"; just the name when the bundle is left to the kind's usual one.
    std::string Text() const {
        return !IsSet() ? std::string() : bundle.empty() ? name : bundle + "/" + name;
    }
};

template <class T>
struct AssetRef : AssetRefBase {
    std::shared_ptr<T> asset;

    AssetRef() = default;
    AssetRef(std::string bundle_, std::string name_, std::shared_ptr<T> asset_ = nullptr)
        : AssetRefBase{std::move(bundle_), std::move(name_)}, asset(std::move(asset_)) {}

    T* Get() const { return asset.get(); }
    T* operator->() const { return asset.get(); }
    explicit operator bool() const { return asset != nullptr; }
};

}  // namespace engine
