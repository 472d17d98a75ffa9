// Texture pixels and lazy upload; see Texture.h.
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/render/GpuRegistry.h"

namespace engine {
namespace {
// Keeps RGBA pixels in memory and copies them to an SDL texture only when GpuTexture is called.
// Pixel writes change the memory alone; Apply() raises m_Version, and the next GpuTexture call
// uploads because m_GpuVersion no longer matches. HasTransparency caches its scan by the same
// counter. There is one GPU copy at a time, tied to a renderer and its registry generation, so
// switching renderers creates it anew.
std::uint8_t ToByte(float v) {
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5, then 128.
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}
}  // namespace

Texture::Texture(int width, int height)
    : m_Width(std::max(width, 0)),
      m_Height(std::max(height, 0)),
      m_Pixels(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height) * 4, 0) {}

Texture::~Texture() {
    ReleaseGpu();
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    if (!surface)
        return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba)
        return nullptr;
    auto tex = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because SDL may pad them: pitch can exceed width * 4, while
    // m_Pixels is tightly packed.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(
            tex->m_Pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return tex;
}

std::shared_ptr<Texture> Texture::FromImageBytes(std::span<const std::uint8_t> bytes, std::string* error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, also when decoding fails.
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        if (error)
            *error = std::string("picture does not decode: ") + IMG_GetError();
        return nullptr;
    }
    auto tex = FromSurface(surface);
    SDL_FreeSurface(surface);
    if (!tex && error)
        *error = "picture could not be converted to RGBA";
    return tex;
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path, std::string* error) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        if (error)
            *error = path + ": " + IMG_GetError();
        return nullptr;
    }
    auto tex = FromSurface(surface);
    SDL_FreeSurface(surface);
    return tex;
}

std::shared_ptr<Texture> Texture::White() {
    // Built on first use and shared by all callers, so a write to it would show everywhere. No
    // Apply() is needed after Fill, since a first upload happens anyway.
    static const std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(1, 1);
        t->Fill(Color::White());
        return t;
    }();
    return white;
}

std::uint32_t Texture::GetPixel32(int x, int y) const {
    if (m_Width == 0 || m_Height == 0)
        return 0;
    x = std::clamp(x, 0, m_Width - 1);
    y = std::clamp(y, 0, m_Height - 1);
    // Each pixel takes 4 bytes: in a texture 10 wide, (3, 2) starts at (2 * 10 + 3) * 4 = 92.
    // Shifting the bytes gives the same number on any byte order; opaque red reads as 0xFF0000FF.
    const std::uint8_t* p = &m_Pixels[(static_cast<std::size_t>(y) * m_Width + x) * 4];
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void Texture::SetPixel32(int x, int y, std::uint32_t rgba) {
    if (!Contains(x, y))
        return;
    std::uint8_t* p = &m_Pixels[(static_cast<std::size_t>(y) * m_Width + x) * 4];
    p[0] = static_cast<std::uint8_t>(rgba >> 24);
    p[1] = static_cast<std::uint8_t>(rgba >> 16);
    p[2] = static_cast<std::uint8_t>(rgba >> 8);
    p[3] = static_cast<std::uint8_t>(rgba);
}

Color Texture::GetPixel(int x, int y) const {
    const std::uint32_t v = GetPixel32(x, y);
    return {static_cast<float>((v >> 24) & 0xff) / 255.f, static_cast<float>((v >> 16) & 0xff) / 255.f,
            static_cast<float>((v >> 8) & 0xff) / 255.f, static_cast<float>(v & 0xff) / 255.f};
}

void Texture::SetPixel(int x, int y, Color c) {
    SetPixel32(x, y,
               (std::uint32_t{ToByte(c.r)} << 24) | (std::uint32_t{ToByte(c.g)} << 16) |
                   (std::uint32_t{ToByte(c.b)} << 8) | ToByte(c.a));
}

void Texture::Fill(Color c) {
    const std::uint8_t v[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    for (std::size_t i = 0; i < m_Pixels.size(); i += 4) std::memcpy(&m_Pixels[i], v, 4);
}

void Texture::CopyFrom(const Texture& other) {
    // Sizes must match because width and height stay fixed while the buffer is replaced. The
    // version is not raised, so Apply() is still needed before the copy is drawn.
    if (other.m_Width != m_Width || other.m_Height != m_Height)
        return;
    m_Pixels = other.m_Pixels;
}

bool Texture::HasTransparency() const {
    // The checked version starts at 0 and m_Version at 1, so the first call scans. Writes without
    // Apply() leave the cached answer in place.
    if (m_AlphaCheckedVersion != m_Version) {
        m_HasTransparency = false;
        for (std::size_t i = 3; i < m_Pixels.size(); i += 4) {
            if (m_Pixels[i] != 255) {
                m_HasTransparency = true;
                break;
            }
        }
        m_AlphaCheckedVersion = m_Version;
    }
    return m_HasTransparency;
}

void Texture::ReleaseGpu() {
    // A texture of a renderer that is gone was freed with it.
    if (m_Gpu && GpuRegistry::Generation(m_GpuOwner) == m_GpuGeneration)
        SDL_DestroyTexture(m_Gpu);
    m_Gpu = nullptr;
    m_GpuOwner = nullptr;
    m_GpuGeneration = 0;
    m_GpuVersion = 0;
}

SDL_Texture* Texture::GpuTexture(SDL_Renderer* renderer) {
    if (!renderer || m_Width == 0 || m_Height == 0)
        return nullptr;
    // The pointer alone does not identify a renderer, since a new one can be allocated at the
    // address of a destroyed one.
    if (m_Gpu && (m_GpuOwner != renderer || GpuRegistry::Generation(m_GpuOwner) != m_GpuGeneration))
        ReleaseGpu();
    if (!m_Gpu) {
        m_Gpu =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, m_Width, m_Height);
        if (!m_Gpu)
            return nullptr;
        SDL_SetTextureBlendMode(m_Gpu, SDL_BLENDMODE_BLEND);
        m_GpuOwner = renderer;
        m_GpuGeneration = GpuRegistry::Generation(renderer);
        // Version 0 differs from the initial m_Version of 1, so a new GPU texture gets its pixels
        // below.
        m_GpuVersion = 0;
    }
    if (m_GpuVersion != m_Version) {
        // The scale mode is set only along with an upload, which is why SetSmooth raises the
        // version too.
        SDL_SetTextureScaleMode(m_Gpu, m_Smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_UpdateTexture(m_Gpu, nullptr, m_Pixels.data(), m_Width * 4);
        m_GpuVersion = m_Version;
        ++m_Uploads;
    }
    return m_Gpu;
}

}  // namespace engine
