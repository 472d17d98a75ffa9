// Mesh submission and clipping through SDL_Renderer; see RenderContext.h.
#include "engine/render/RenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}
}  // namespace

RenderContext::RenderContext(SDL_Renderer* renderer, Vec2 outputSize, Vec2 canvasSize,
                             SDL_Surface* softwareTarget)
    : m_Renderer(renderer), m_SoftwareTarget(softwareTarget) {
    // Fit the whole canvas into the output, centred; the rest stays black (letterbox).
    const float cw = std::max(canvasSize.x, 1.f), ch = std::max(canvasSize.y, 1.f);
    m_Scale = std::min(outputSize.x / cw, outputSize.y / ch);
    m_Origin = {outputSize.x * 0.5f, outputSize.y * 0.5f};
    const float w = cw * m_Scale, h = ch * m_Scale;
    m_CanvasArea = {static_cast<int>(std::floor(m_Origin.x - w * 0.5f + 0.5f)),
                    static_cast<int>(std::floor(m_Origin.y - h * 0.5f + 0.5f)), static_cast<int>(w + 0.5f),
                    static_cast<int>(h + 0.5f)};
    m_Clips.push_back(m_CanvasArea);
    ApplyClip();
}

void RenderContext::DrawMesh(Texture* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices) {
    if (vertices.empty() || indices.empty() || ClippedAway())
        return;
    // SDL's software triangles leave gaps and overlaps along shared edges of rotated or
    // scaled meshes (and ignore texture alpha), so a software target gets our own.
    if (m_SoftwareTarget && texture) {
        Rasterise(*texture, vertices, indices);
        ++m_DrawCalls;
        return;
    }
    SDL_Texture* gpu = texture ? texture->GpuTexture(m_Renderer) : nullptr;
    std::vector<SDL_Vertex> out(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        const Vec2 p = CanvasToPixel(v.position);
        out[i].position = {p.x, p.y};
        out[i].tex_coord = {v.uv.x, v.uv.y};
        out[i].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
    }
    SDL_RenderGeometry(m_Renderer, gpu, out.data(), static_cast<int>(out.size()), indices.data(),
                       static_cast<int>(indices.size()));
    ++m_DrawCalls;
}

void RenderContext::DrawQuad(Texture* texture, const std::array<Vec2, 4>& c, std::array<float, 4> uv,
                             Color color) {
    if (ClippedAway())
        return;
    if (TryCopyRect(texture, c, uv, color))
        return;
    const Vertex v[4] = {{c[0], {uv[0], uv[3]}, color},
                         {c[1], {uv[0], uv[1]}, color},
                         {c[2], {uv[2], uv[1]}, color},
                         {c[3], {uv[2], uv[3]}, color}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    DrawMesh(texture, v, kIndices);
}

void RenderContext::PushClip(const std::array<Vec2, 4>& corners) {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vec2& c : corners) {
        const Vec2 p = CanvasToPixel(c);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    const PixelRect& cur = m_Clips.back();
    const int x0 = std::max(cur.x, static_cast<int>(std::lround(minX)));
    const int y0 = std::max(cur.y, static_cast<int>(std::lround(minY)));
    const int x1 = std::min(cur.x + cur.w, static_cast<int>(std::lround(maxX)));
    const int y1 = std::min(cur.y + cur.h, static_cast<int>(std::lround(maxY)));
    m_Clips.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    ApplyClip();
}

void RenderContext::PopClip() {
    if (m_Clips.size() > 1)
        m_Clips.pop_back();
    ApplyClip();
}

void RenderContext::ApplyClip() {
    const PixelRect& c = m_Clips.back();
    const SDL_Rect r{c.x, c.y, std::max(c.w, 0), std::max(c.h, 0)};
    SDL_RenderSetClipRect(m_Renderer, &r);
}

}  // namespace engine

namespace engine {

// Rectangles (rotated or not) go through SDL's copy, which is fast and blends texture alpha
// on every backend. Anything else is a mesh.
bool RenderContext::TryCopyRect(Texture* texture, const std::array<Vec2, 4>& c, std::array<float, 4> uv,
                                Color color) {
    if (!texture)
        return false;
    const Vec2 p0 = CanvasToPixel(c[0]), p1 = CanvasToPixel(c[1]), p2 = CanvasToPixel(c[2]),
               p3 = CanvasToPixel(c[3]);
    const Vec2 across = p3 - p0, down = p0 - p1;
    const float w = across.Length(), h = down.Length();
    if (w < 1e-3f || h < 1e-3f)
        return true;  // nothing to draw
    const Vec2 rest = p2 - (p1 + across);
    if (std::fabs(across.x * down.x + across.y * down.y) > 1e-2f * w * h || rest.Length() > 0.05f)
        return false;
    const float cross = across.x * down.y - across.y * down.x;
    SDL_Texture* gpu = texture->GpuTexture(m_Renderer);
    if (!gpu)
        return true;
    const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    int flip = SDL_FLIP_NONE;
    float u0 = uv[0], u1 = uv[2], v0 = uv[1], v1 = uv[3];
    if (u1 < u0) {
        std::swap(u0, u1);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (v1 < v0) {
        std::swap(v0, v1);
        flip |= SDL_FLIP_VERTICAL;
    }
    if (cross < 0.f)
        flip ^= SDL_FLIP_VERTICAL;  // mirrored by a negative scale
    const SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                       std::max(1, static_cast<int>(std::lround((u1 - u0) * tw))),
                       std::max(1, static_cast<int>(std::lround((v1 - v0) * th)))};
    const Vec2 center = (p0 + p2) * 0.5f;
    const SDL_FRect dst{center.x - w * 0.5f, center.y - h * 0.5f, w, h};
    const double angle = std::atan2(across.y, across.x) * 180.0 / 3.14159265358979;
    SDL_SetTextureColorMod(gpu, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(gpu, ToByte(color.a));
    if (std::fabs(angle) < 1e-3 && flip == SDL_FLIP_NONE) {
        // Clip here: SDL's own clipping of a scaled copy rounds the source to whole texels,
        // which drops small textures (a 1x1 fill) entirely.
        const PixelRect& c = m_Clips.back();
        const float x0 = std::max(dst.x, static_cast<float>(c.x)),
                    y0 = std::max(dst.y, static_cast<float>(c.y));
        const float x1 = std::min(dst.x + dst.w, static_cast<float>(c.x + c.w));
        const float y1 = std::min(dst.y + dst.h, static_cast<float>(c.y + c.h));
        if (x1 <= x0 || y1 <= y0)
            return true;
        const float su0 = u0 * tw + (x0 - dst.x) / dst.w * (u1 - u0) * tw;
        const float su1 = u0 * tw + (x1 - dst.x) / dst.w * (u1 - u0) * tw;
        const float sv0 = v0 * th + (y0 - dst.y) / dst.h * (v1 - v0) * th;
        const float sv1 = v0 * th + (y1 - dst.y) / dst.h * (v1 - v0) * th;
        SDL_Rect part{static_cast<int>(std::floor(su0 + 1e-3f)), static_cast<int>(std::floor(sv0 + 1e-3f)), 0,
                      0};
        part.w = std::max(1, static_cast<int>(std::ceil(su1 - 1e-3f)) - part.x);
        part.h = std::max(1, static_cast<int>(std::ceil(sv1 - 1e-3f)) - part.y);
        const SDL_FRect clipped{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderCopyF(m_Renderer, gpu, &part, &clipped);
    } else {
        SDL_RenderCopyExF(m_Renderer, gpu, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    ++m_DrawCalls;
    return true;
}

namespace {

// Edge function of a directed edge a->b at point p, evaluated on the edge's canonical
// direction and negated for the other one, so the two triangles that share an edge get
// exactly opposite values and every pixel near it is owned by one of them, never both or
// neither (no seams between the pieces of a sliced or rotated mesh).
float EdgeValue(Vec2 a, Vec2 b, float x, float y) {
    const bool canonical = a.y < b.y || (a.y == b.y && a.x < b.x);
    if (!canonical)
        std::swap(a, b);
    const float e = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    return canonical ? e : -e;
}

// A pixel centre exactly on an edge belongs to the triangle for which this holds; the other
// triangle of that edge sees the reversed direction, for which it does not.
bool OwnsTies(Vec2 a, Vec2 b) {
    return b.y > a.y || (b.y == a.y && b.x < a.x);
}

bool Inside(float w, bool ownsTies) {
    return w > 0.f || (w == 0.f && ownsTies);
}

std::uint8_t Blend(float source, float dest, float alpha) {
    return static_cast<std::uint8_t>(std::clamp(source * alpha + dest * (1.f - alpha), 0.f, 255.f) + 0.5f);
}

}  // namespace

// Textured triangles, drawn straight into a software target (nearest texel).
void RenderContext::Rasterise(Texture& texture, std::span<const Vertex> vertices,
                              std::span<const int> indices) {
    SDL_RenderFlush(m_Renderer);  // queued SDL drawing must land first
    SDL_Surface* dst = m_SoftwareTarget;
    if (SDL_MUSTLOCK(dst))
        SDL_LockSurface(dst);
    const PixelRect clip = m_Clips.back();
    const int cx0 = std::max(clip.x, 0), cy0 = std::max(clip.y, 0);
    const int cx1 = std::min(clip.x + clip.w, dst->w), cy1 = std::min(clip.y + clip.h, dst->h);
    const int tw = texture.Width(), th = texture.Height();
    const std::uint8_t* tex = std::as_const(texture).Data();  // a read: the pixels are not pinned
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vertex* v[3] = {&vertices[static_cast<std::size_t>(indices[t])],
                              &vertices[static_cast<std::size_t>(indices[t + 1])],
                              &vertices[static_cast<std::size_t>(indices[t + 2])]};
        Vec2 p[3];
        for (int k = 0; k < 3; ++k) p[k] = CanvasToPixel(v[k]->position);
        float area = EdgeValue(p[0], p[1], p[2].x, p[2].y);
        if (std::fabs(area) < 1e-6f)
            continue;
        if (area < 0.f) {
            std::swap(p[1], p[2]);
            std::swap(v[1], v[2]);
            area = -area;
        }
        const bool ties0 = OwnsTies(p[1], p[2]), ties1 = OwnsTies(p[2], p[0]), ties2 = OwnsTies(p[0], p[1]);
        // One colour for the whole triangle is the common case; interpolating it would
        // only add rounding noise.
        const bool flat = v[0]->color == v[1]->color && v[1]->color == v[2]->color;
        const int x0 = std::max(cx0, static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}))));
        const int x1 = std::min(cx1, static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}))));
        const int y0 = std::max(cy0, static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}))));
        const int y1 = std::min(cy1, static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}))));
        for (int y = y0; y < y1; ++y) {
            auto* row = static_cast<std::uint8_t*>(dst->pixels) + static_cast<std::size_t>(y) * dst->pitch;
            const float py = static_cast<float>(y) + 0.5f;
            for (int x = x0; x < x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f;
                const float w0 = EdgeValue(p[1], p[2], px, py), w1 = EdgeValue(p[2], p[0], px, py),
                            w2 = EdgeValue(p[0], p[1], px, py);
                if (!Inside(w0, ties0) || !Inside(w1, ties1) || !Inside(w2, ties2))
                    continue;
                const float b0 = w0 / area, b1 = w1 / area, b2 = 1.f - b0 - b1;
                const float u = v[0]->uv.x * b0 + v[1]->uv.x * b1 + v[2]->uv.x * b2;
                const float vv = v[0]->uv.y * b0 + v[1]->uv.y * b1 + v[2]->uv.y * b2;
                const int tx = std::clamp(static_cast<int>(u * static_cast<float>(tw)), 0, tw - 1);
                const int ty = std::clamp(static_cast<int>(vv * static_cast<float>(th)), 0, th - 1);
                const std::uint8_t* s = tex + (static_cast<std::size_t>(ty) * tw + tx) * 4;
                const Color c = flat ? v[0]->color
                                     : Color{v[0]->color.r * b0 + v[1]->color.r * b1 + v[2]->color.r * b2,
                                             v[0]->color.g * b0 + v[1]->color.g * b1 + v[2]->color.g * b2,
                                             v[0]->color.b * b0 + v[1]->color.b * b1 + v[2]->color.b * b2,
                                             v[0]->color.a * b0 + v[1]->color.a * b1 + v[2]->color.a * b2};
                const float a = std::clamp(static_cast<float>(s[3]) / 255.f * c.a, 0.f, 1.f);
                if (a <= 0.f)
                    continue;
                std::uint8_t* d = row + static_cast<std::size_t>(x) * 4;  // RGBA32 target
                d[0] = Blend(static_cast<float>(s[0]) * c.r, d[0], a);
                d[1] = Blend(static_cast<float>(s[1]) * c.g, d[1], a);
                d[2] = Blend(static_cast<float>(s[2]) * c.b, d[2], a);
                d[3] = Blend(255.f, d[3], a);
            }
        }
    }
    if (SDL_MUSTLOCK(dst))
        SDL_UnlockSurface(dst);
}

}  // namespace engine
