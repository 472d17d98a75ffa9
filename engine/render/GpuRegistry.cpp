// Live-renderer table; see GpuRegistry.h. Main thread only.
#include "engine/render/GpuRegistry.h"

#include <utility>
#include <vector>

namespace engine {
namespace {
// Keeps live renderers in a small list, each paired with a number from a rising counter; lookup
// scans the list and gives 0 for a pointer that is not in it.
std::vector<std::pair<SDL_Renderer*, unsigned>>& Live() {
    static std::vector<std::pair<SDL_Renderer*, unsigned>> live;
    return live;
}
unsigned g_Next = 1;
}  // namespace

unsigned GpuRegistry::Add(SDL_Renderer* renderer) {
    // An older entry for this pointer would otherwise be found first and report its old
    // generation.
    Remove(renderer);
    Live().emplace_back(renderer, g_Next);
    return g_Next++;
}

void GpuRegistry::Remove(SDL_Renderer* renderer) {
    std::erase_if(Live(), [renderer](const auto& e) { return e.first == renderer; });
}

unsigned GpuRegistry::Generation(SDL_Renderer* renderer) {
    for (const auto& [r, gen] : Live()) {
        if (r == renderer)
            return gen;
    }
    return 0;
}

}  // namespace engine
