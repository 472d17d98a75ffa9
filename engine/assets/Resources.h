// The built-in resources: one bundle file "resources" beside the "AssetBundles" folder,
// holding assets by path-like names such as "VeltrixSdk/IAPConfig". Opened once at start-up;
// main thread only. Loading before it is open warns once and gives none.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

namespace engine {

class AssetBundle;

class Resources {
public:
    // ---- opening ----
    static bool Open(const std::string& path);             // false (error logged) when missing or damaged
    static void Use(std::shared_ptr<AssetBundle> bundle);  // a bundle opened elsewhere (tests, ports)
    static void Close();
    static bool IsOpen();
    static std::shared_ptr<AssetBundle> Bundle();  // the bundle in use, maybe empty

    // ---- loading (none without a message when the name is absent) ----
    static std::shared_ptr<Asset> Load(std::string_view name, AssetKind kind);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view name) {
        return std::dynamic_pointer_cast<T>(Load(name, T::kKind));
    }
};

}  // namespace engine
