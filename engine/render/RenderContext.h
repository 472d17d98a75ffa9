// What a UI element sees while it is drawn: canvas-to-pixel mapping, textured meshes in
// canvas units, and a stack of clip rectangles. Made by Renderer for one Draw call.
// Clips are axis-aligned in pixels (a rotated mask clips to its bounding box).
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Math.h"
#include "engine/scene/RectTransform.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

struct Vertex {
    Vec2 position;  // canvas units
    Vec2 uv;        // 0..1, v from the top of the texture
    Color color;
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;  // y from the top of the output
    bool Empty() const { return w <= 0 || h <= 0; }
};

class RenderContext {
public:
    // `softwareTarget`: the surface of a software renderer, whose triangle drawing ignores
    // texture alpha and is not watertight; textured meshes are rasterised here instead.
    RenderContext(SDL_Renderer* renderer, Vec2 outputSize, Vec2 canvasSize,
                  SDL_Surface* softwareTarget = nullptr);

    // ---- mapping ----
    float PixelsPerUnit() const { return m_Scale; }
    Vec2 CanvasToPixel(Vec2 p) const { return {m_Origin.x + p.x * m_Scale, m_Origin.y - p.y * m_Scale}; }
    PixelRect CanvasArea() const { return m_CanvasArea; }  // where the canvas lands (letterboxed)

    // ---- drawing ----
    void DrawMesh(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // Corners bottom-left, top-left, top-right, bottom-right; uv = (u0, v0 top, u1, v1 bottom).
    void DrawQuad(Texture* texture, const std::array<Vec2, 4>& corners, std::array<float, 4> uv, Color color);
    int DrawCalls() const { return m_DrawCalls; }

    // ---- clipping ----
    void PushClip(const std::array<Vec2, 4>& canvasCorners);  // intersected with the current clip
    void PopClip();
    bool ClippedAway() const { return m_Clips.back().Empty(); }

private:
    void ApplyClip();
    bool TryCopyRect(Texture* texture, const std::array<Vec2, 4>& corners, std::array<float, 4> uv,
                     Color color);
    void Rasterise(Texture& texture, std::span<const Vertex> vertices, std::span<const int> indices);

    SDL_Renderer* m_Renderer;
    SDL_Surface* m_SoftwareTarget;
    float m_Scale = 1.f;
    Vec2 m_Origin;
    PixelRect m_CanvasArea;
    std::vector<PixelRect> m_Clips;
    int m_DrawCalls = 0;
};

}  // namespace engine
