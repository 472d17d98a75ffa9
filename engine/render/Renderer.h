// Frames drawn with SDL_Renderer: into a window, or into an offscreen software surface
// (headless; no display needed) that SaveScreenshot writes as PNG. It knows no scene tree: a
// frame is cleared, handed out as a RenderContext, and ended; engine/ui's CanvasRenderer draws a
// canvas into it.
#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderContext.h"
#include "engine/scene/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Renderer {
public:
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // ---- creation (none, with an error logged, on failure) ----
    static std::unique_ptr<Renderer> CreateForWindow(SDL_Window* window);
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);

    // ---- output ----
    Vec2 OutputSize() const;                      // pixels; a window's follows its resizes
    void ResizeOffscreen(int width, int height);  // no effect on a window renderer
    bool IsOffscreen() const { return m_Surface != nullptr; }
    SDL_Renderer* Sdl() const { return m_Renderer; }
    Color m_ClearColor = Color::Black();  // the letterbox bars and anything not covered

    // ---- frames ----
    // Clears the whole output; the context maps a canvas of `canvasSize` units onto it.
    RenderContext BeginFrame(Vec2 canvasSize);
    void EndFrame(const RenderContext& context);   // flushes offscreen drawing, keeps the draw calls
    void Present();                                // shows the frame in a window; nothing offscreen
    bool SaveScreenshot(const std::string& path);  // the last drawn frame as PNG; false (logged) on failure
    int LastDrawCalls() const { return m_LastDrawCalls; }

private:
    Renderer(SDL_Renderer* renderer, SDL_Surface* surface);

    SDL_Renderer* m_Renderer = nullptr;
    SDL_Surface* m_Surface = nullptr;  // offscreen target
    int m_LastDrawCalls = 0;
};

}  // namespace engine
