// An asynchronous asset load from an open bundle. The loader runs on the main thread
// (textures and clips need it) during the first IsDone() poll after the request was made,
// never inside the call that made it. Holds its bundle alive until done.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class AssetBundle;

class AssetLoadRequest {
public:
    AssetLoadRequest(std::shared_ptr<AssetBundle> bundle, std::string name, AssetKind kind);

    // ---- polling (once per frame) ----
    bool IsDone();           // runs the load on its first call, then stays true
    float Progress() const;  // 0 until done, then 1

    // ---- result (none before done, or when the bundle has no such asset) ----
    std::shared_ptr<engine::Asset> Asset() const { return m_Asset; }
    template <class T>
    std::shared_ptr<T> Get() const {
        return std::dynamic_pointer_cast<T>(m_Asset);
    }
    const std::string& Name() const { return m_Name; }
    AssetKind Kind() const { return m_Kind; }

private:
    std::shared_ptr<AssetBundle> m_Bundle;
    std::string m_Name;
    AssetKind m_Kind;
    bool m_Done = false;
    std::shared_ptr<engine::Asset> m_Asset;
};

}  // namespace engine
