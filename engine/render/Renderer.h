// Draws a canvas tree with SDL_Renderer: into a window, or into an offscreen software surface
// (headless; no display needed) that SaveScreenshot writes as PNG. Objects are drawn parent
// first, children in order; RectMasks clip what lies below them. The canvas follows the output size.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Canvas;
class RenderContext;
class SceneObject;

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
    void Draw(Canvas& canvas);  // sizes the canvas to the output, lays it out, clears and draws it
    void Present();             // shows the frame in a window; nothing offscreen
    bool SaveScreenshot(const std::string& path);  // the last drawn frame as PNG; false (logged) on failure
    int LastDrawCalls() const { return m_LastDrawCalls; }

private:
    Renderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface);
    void DrawTree(RenderContext& context, SceneObject& object);

    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    SDL_Surface* m_Surface = nullptr;  // offscreen target
    int m_LastDrawCalls = 0;
};

}  // namespace engine
