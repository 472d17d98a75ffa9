// An RGBA picture in memory with per-pixel read and write; the GPU copy is made lazily
// per renderer and refreshed only after Apply(). Depends on SDL2/SDL2_image.
// Pixels are stored row by row from the top; (0, 0) is the top-left pixel.
// A picture made from image bytes keeps one copy: a PNG is decoded when first drawn or read,
// once its pixels are on a GPU they are dropped, and they are decoded again from the kept
// (compressed) bytes when something asks for them (a pixel read, a software draw, a new
// renderer). Writing pixels keeps them for good.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class Texture {
public:
    Texture(int width, int height);  // transparent black
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // ---- creation ----
    static std::shared_ptr<Texture> FromImageBytes(std::span<const std::uint8_t> bytes,
                                                   std::string* error = nullptr);
    static std::shared_ptr<Texture> FromFile(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);  // copies; any pixel format
    static std::shared_ptr<Texture> White();  // shared 1x1 white texture for untextured fills

    // ---- pixels ----
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_Width && y < m_Height; }
    Color GetPixel(int x, int y) const;            // clamped to the edge
    void SetPixel(int x, int y, Color color);      // ignored outside
    std::uint32_t GetPixel32(int x, int y) const;  // 0xRRGGBBAA, clamped
    void SetPixel32(int x, int y, std::uint32_t rgba);
    std::uint8_t* Data();              // RGBA bytes, rows from the top, for writing: kept from now on
    const std::uint8_t* Data() const;  // for reading
    void Fill(Color color);
    void CopyFrom(const Texture& other);  // same size required; otherwise ignored

    // ---- upload ----
    void Apply() { ++m_Version; }  // pixels changed: the GPU copy is refreshed before the next draw
    unsigned Version() const { return m_Version; }
    bool Smooth() const { return m_Smooth; }
    void SetSmooth(bool smooth) {
        m_Smooth = smooth;
        ++m_Version;
    }
    // The GPU copy for this renderer, created or refreshed when stale; none on failure.
    SDL_Texture* GpuTexture(SDL_Renderer* renderer);
    unsigned UploadCount() const { return m_Uploads; }  // how often pixels went to a GPU (tests)
    bool HasTransparency() const;  // any pixel with alpha below 255 (rechecked after Apply)
    // False while only the GPU and the kept bytes have the pixels.
    bool HoldsPixels() const { return !m_Pixels.empty(); }

private:
    void ReleaseGpu();
    void EnsurePixels() const;  // decodes the kept bytes again if the pixels were dropped
    void KeepPixels();          // about to be written: decoded, and never dropped again

    int m_Width = 0;
    int m_Height = 0;
    mutable std::vector<std::uint8_t> m_Pixels;  // empty while dropped (see m_Encoded)
    // The image bytes this picture came from, while its pixels may be dropped after upload.
    mutable std::shared_ptr<const std::vector<std::uint8_t>> m_Encoded;
    unsigned m_Version = 1;
    bool m_Smooth = true;
    SDL_Renderer* m_GpuOwner = nullptr;
    SDL_Texture* m_Gpu = nullptr;
    unsigned m_GpuGeneration = 0;
    unsigned m_GpuVersion = 0;
    unsigned m_Uploads = 0;
    mutable unsigned m_AlphaCheckedVersion = 0;
    mutable bool m_HasTransparency = false;
};

}  // namespace engine
