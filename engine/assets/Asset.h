// Base of every asset loaded from a bundle: a name and a kind, shared by the
// bundle's cache and whoever holds it. Kind-specific classes derive from it;
// a class that can be asked for by type (`Load<T>`) declares `static constexpr AssetKind kKind`.
#pragma once

#include <string>

#include "engine/assets/AssetKind.h"

namespace engine {

class Asset {
public:
    Asset(std::string name, AssetKind kind);
    virtual ~Asset();
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    const std::string& Name() const { return m_Name; }
    AssetKind Kind() const { return m_Kind; }

private:
    std::string m_Name;
    AssetKind m_Kind;
};

}  // namespace engine
