// Built-in resources; see Resources.h.
#include "engine/assets/Resources.h"

#include <utility>

#include "engine/assets/AssetBundle.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Holds the one bundle that built-in assets are loaded from, with a flag that limits the not-open
// warning to one. Opening, closing and swapping all go through Use, which sets both fields
// together. Loads are then forwarded to the bundle held.
struct State {
    std::shared_ptr<AssetBundle> bundle;
    bool warned = false;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

bool Resources::Open(const std::string& path) {
    // The result replaces the bundle in use even when opening failed, so an earlier bundle is not
    // kept as a fallback.
    Use(AssetBundle::Open(path));
    return IsOpen();
}

void Resources::Use(std::shared_ptr<AssetBundle> bundle) {
    Current().bundle = std::move(bundle);
    // Each change of bundle re-arms the warning, so a load after Close is reported again.
    Current().warned = false;
}

void Resources::Close() {
    Use(nullptr);
}

bool Resources::IsOpen() {
    return Current().bundle && Current().bundle->IsOpen();
}

std::shared_ptr<AssetBundle> Resources::Bundle() {
    return Current().bundle;
}

std::shared_ptr<Asset> Resources::Load(std::string_view name, AssetKind kind) {
    State& s = Current();
    if (!s.bundle) {
        if (!s.warned)
            Log::Warning("built-in resources are not open; cannot load '" + std::string(name) + "'");
        s.warned = true;
        return nullptr;
    }
    return s.bundle->LoadAsset(name, kind);
}

}  // namespace engine
