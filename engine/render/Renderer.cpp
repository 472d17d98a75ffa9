// Frames and screenshots; see Renderer.h.
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/GpuRegistry.h"
#include "engine/render/RenderContext.h"

namespace engine {

// Takes over both pointers, which the destructor releases. A null surface marks a window renderer,
// and the other methods branch on that. The draw blend mode belongs to the SDL renderer and
// affects plain fills and lines; textures carry their own, set in Texture::GpuTexture.
Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface) : m_Renderer(renderer), m_Surface(surface) {
    GpuRegistry::Add(m_Renderer);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    // The registry entry goes first, so a Texture that outlives this renderer can tell that its
    // GPU copy went with it. The surface goes last, because the software renderer draws into it
    // and does not own it.
    GpuRegistry::Remove(m_Renderer);
    SDL_DestroyRenderer(m_Renderer);
    if (m_Surface)
        SDL_FreeSurface(m_Surface);
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(SDL_Window* window) {
    if (!window) {
        Log::Error("renderer: no window");
        return nullptr;
    }
    // Index -1 lets SDL pick the first driver that supports the flags. Without an accelerated one,
    // the software fallback still draws, but no longer asks for vsync.
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r)
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Log::Error(std::string("renderer: cannot draw into the window: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(r, nullptr));
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("renderer: offscreen size must be positive");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // Skipping the second call when the surface is null lets one test of r catch both failures. In
    // either case the surface is still ours to free.
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!r) {
        Log::Error(std::string("renderer: cannot make an offscreen target: ") + SDL_GetError());
        if (surface)
            SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(r, surface));
}

// A window is asked on each call, so the result follows resizes and counts real pixels, which can
// exceed the window's own units on a high-DPI display.
Vec2 Renderer::OutputSize() const {
    int w = 0, h = 0;
    if (m_Surface) {
        w = m_Surface->w;
        h = m_Surface->h;
    } else {
        SDL_GetRendererOutputSize(m_Renderer, &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Renderer::ResizeOffscreen(int width, int height) {
    if (!m_Surface || width <= 0 || height <= 0)
        return;
    // The new pair is built completely before the old one is touched, so a failure leaves the
    // renderer usable at its old size.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!r) {
        if (surface)
            SDL_FreeSurface(surface);
        Log::Error("renderer: offscreen resize failed; keeping the old size");
        return;
    }
    // From here on, pointers obtained earlier from Sdl() and contexts from earlier frames are
    // dead. The old picture is not carried over, and textures make a new GPU copy when next drawn.
    GpuRegistry::Remove(m_Renderer);
    SDL_DestroyRenderer(m_Renderer);
    SDL_FreeSurface(m_Surface);
    m_Renderer = r;
    m_Surface = surface;
    GpuRegistry::Add(m_Renderer);
    // A new SDL renderer starts without blending, so the constructor's setting has to be repeated.
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
}

RenderContext Renderer::BeginFrame(Vec2 canvasSize) {
    // The whole output: a window resized or made fullscreen without its size event (no window
    // manager) would otherwise keep the old viewport.
    SDL_RenderSetViewport(m_Renderer, nullptr);
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    // Clamps, then truncates: 0.5 gives 127 and 1.0 gives 255, while 1.5 also ends at 255 instead
    // of wrapping.
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f); };
    SDL_SetRenderDrawColor(m_Renderer, byte(m_ClearColor.r), byte(m_ClearColor.g), byte(m_ClearColor.b), 255);
    SDL_RenderClear(m_Renderer);
    return RenderContext(m_Renderer, OutputSize(), canvasSize, m_Surface);
}

void Renderer::EndFrame(const RenderContext& context) {
    SDL_RenderSetClipRect(m_Renderer, nullptr);
    // SDL queues draw commands. Offscreen there is no present to run them, and SaveScreenshot
    // reads the surface directly, so the queue has to be emptied here.
    if (m_Surface)
        SDL_RenderFlush(m_Renderer);
    m_LastDrawCalls = context.DrawCalls();
}

void Renderer::Present() {
    if (!m_Surface)
        SDL_RenderPresent(m_Renderer);
}

bool Renderer::SaveScreenshot(const std::string& path) {
    // `shot` is only borrowed when it is the offscreen surface; `read` is set just for the window
    // path and is the one freed at the end. A window's back buffer is undefined after a present,
    // so take its screenshot between EndFrame and Present.
    SDL_Surface* shot = m_Surface;
    SDL_Surface* read = nullptr;
    if (!shot) {
        const Vec2 size = OutputSize();
        read = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                              SDL_PIXELFORMAT_RGBA32);
        if (!read || SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_RGBA32, read->pixels,
                                          read->pitch) != 0) {
            Log::Error("screenshot: cannot read the window's pixels: " + std::string(SDL_GetError()));
            if (read)
                SDL_FreeSurface(read);
            return false;
        }
        shot = read;
    }
    // Bars and uncovered areas are opaque in a screenshot, whatever the surface's alpha says.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
    const bool ok = opaque && IMG_SavePNG(opaque, path.c_str()) == 0;
    if (!ok)
        Log::Error("screenshot: cannot write " + path + ": " + IMG_GetError());
    if (opaque)
        SDL_FreeSurface(opaque);
    if (read)
        SDL_FreeSurface(read);
    return ok;
}

}  // namespace engine
