// Which SDL renderers are still alive, so GPU copies held by textures are never used or
// freed after their renderer went (SDL frees a renderer's textures with it). Each Add gets a
// new generation, so a renderer made later at the same address is not mistaken for the old one.
#pragma once

struct SDL_Renderer;

namespace engine {

class GpuRegistry {
public:
    static unsigned Add(SDL_Renderer* renderer);         // its generation (never 0)
    static void Remove(SDL_Renderer* renderer);          // before SDL_DestroyRenderer
    static unsigned Generation(SDL_Renderer* renderer);  // 0 when not alive
};

}  // namespace engine
