// Texture pixels and lazy upload; see Texture.h.
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/Log.h"
#include "engine/render/GpuRegistry.h"

namespace engine {
namespace {
// Adding 0.5 rounds to the nearest step instead of truncating: 0.5 gives 127.5 + 0.5 = 128. A byte
// read through GetPixel therefore comes back unchanged through SetPixel.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}
}  // namespace

// Negative sizes become 0. The buffer size uses the clamped members, which works because they are
// declared before m_Pixels; 2x3 pixels take 24 bytes. The casts widen before multiplying, so large
// sizes do not overflow int.
Texture::Texture(int width, int height)
    : m_Width(std::max(width, 0)),
      m_Height(std::max(height, 0)),
      m_Pixels(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height) * 4, 0) {}

Texture::~Texture() {
    ReleaseGpu();
}

// The caller keeps ownership of `surface`; just the converted copy is freed here.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    if (!surface)
        return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba)
        return nullptr;
    auto tex = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface's pitch may include padding, while m_Pixels is
        // tightly packed at width * 4 bytes.
        std::memcpy(
            tex->m_Pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return tex;
}

namespace {
// The caller frees the returned surface. The bytes are read in place without a copy, and the 1
// passed to IMG_Load_RW closes the stream whether or not decoding succeeds.
SDL_Surface* DecodeImage(std::span<const std::uint8_t> bytes) {
    // The pictures are PNG: no other format's decoder is started.
    static const int kStarted = IMG_Init(IMG_INIT_PNG);
    (void)kStarted;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return rw ? IMG_Load_RW(rw, 1) : nullptr;
}

// A PNG's size from its header (signature, then the IHDR chunk); none for anything else.
bool PngSize(std::span<const std::uint8_t> bytes, int& width, int& height) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes cover the signature (8) and the whole IHDR chunk: length (4), name (4), data (13)
    // and checksum (4). That puts the name at 12, the width at 16 and the height at 20, so the
    // reads below stay in range.
    if (bytes.size() < 33 || std::memcmp(bytes.data(), kSignature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return false;
    auto read = [&](std::size_t at) {
        // PNG numbers are big-endian: the bytes 0, 0, 1, 0 give 256.
        return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
               (std::uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
    };
    const std::uint32_t w = read(16), h = read(20);
    // A zero or very large size is refused before it reaches the int members or a buffer size.
    // FromImageBytes then decodes at once and reports a failure to its caller.
    if (w == 0 || h == 0 || w > 16384 || h > 16384)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
}  // namespace

std::shared_ptr<Texture> Texture::FromImageBytes(std::span<const std::uint8_t> bytes, std::string* error) {
    // A PNG is decoded when first drawn or read: a chapter loads pictures of popups that may never open.
    int width = 0, height = 0;
    if (PngSize(bytes, width, height)) {
        // Built as 0x0 so that m_Pixels stays empty, and given its size afterwards. Empty pixels
        // together with kept bytes are what EnsurePixels takes as "still to decode"; a buffer of
        // zeros would count as finished and stay transparent.
        auto tex = std::make_shared<Texture>(0, 0);
        tex->m_Width = width;
        tex->m_Height = height;
        tex->m_Encoded = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
        return tex;
    }
    SDL_Surface* surface = DecodeImage(bytes);
    if (!surface) {
        if (error)
            *error = std::string("picture does not decode: ") + IMG_GetError();
        return nullptr;
    }
    auto tex = FromSurface(surface);
    SDL_FreeSurface(surface);
    if (!tex) {
        if (error)
            *error = "picture could not be converted to RGBA";
        return nullptr;
    }
    // The pixels are already here, but with the bytes kept they can be dropped after an upload,
    // just like a PNG's.
    tex->m_Encoded = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
    return tex;
}

// Const because reading may trigger it; the members it changes are mutable. It does nothing when
// pixels are present or when there are no bytes to decode.
void Texture::EnsurePixels() const {
    if (!m_Pixels.empty() || !m_Encoded)
        return;
    const std::size_t size = static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height) * 4;
    SDL_Surface* surface = DecodeImage(*m_Encoded);
    SDL_Surface* rgba = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (surface)
        SDL_FreeSurface(surface);
    // Sized before the result is checked, so that after a failure the pixel readers still index a
    // full buffer.
    m_Pixels.assign(size, 0);
    // Bytes that do not decode (or not to the size their header gave) leave the picture transparent.
    if (!rgba || rgba->w != m_Width || rgba->h != m_Height) {
        Log::Error(std::string("picture does not decode: ") +
                   (rgba ? "its size differs from its header" : IMG_GetError()));
        if (rgba)
            SDL_FreeSurface(rgba);
        m_Encoded.reset();  // reported once; the transparent pixels stay
        return;
    }
    SDL_LockSurface(rgba);
    for (int y = 0; y < m_Height; ++y) {
        std::memcpy(
            m_Pixels.data() + static_cast<std::size_t>(y) * m_Width * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
            static_cast<std::size_t>(m_Width) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

void Texture::KeepPixels() {
    // Decode before letting go of the bytes; the other way round, a picture whose pixels were
    // dropped would be lost.
    EnsurePixels();
    m_Encoded.reset();
}

std::uint8_t* Texture::Data() {
    KeepPixels();
    return m_Pixels.data();
}

// The pointer lasts only while the pixels are held: an upload in GpuTexture may drop them if the
// encoded bytes are still kept.
const std::uint8_t* Texture::Data() const {
    EnsurePixels();
    return m_Pixels.data();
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

// Created on first use and shared by all callers, so writing to it would change each of their
// fills.
std::shared_ptr<Texture> Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(1, 1);
        t->Fill(Color::White());
        return t;
    }();
    return white;
}

std::uint32_t Texture::GetPixel32(int x, int y) const {
    // With a zero size the clamps below would get an upper bound of -1, below the lower one, which
    // std::clamp does not allow.
    if (m_Width == 0 || m_Height == 0)
        return 0;
    x = std::clamp(x, 0, m_Width - 1);
    y = std::clamp(y, 0, m_Height - 1);
    EnsurePixels();
    const std::uint8_t* p = &m_Pixels[(static_cast<std::size_t>(y) * m_Width + x) * 4];
    // Built by shifts, so the value does not depend on the machine's byte order: opaque red is
    // 0xFF0000FF.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void Texture::SetPixel32(int x, int y, std::uint32_t rgba) {
    if (!Contains(x, y))
        return;
    // Comes after the bounds test, so a write outside does not force a decode. The change reaches
    // the GPU after Apply().
    KeepPixels();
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
    // Needed although all pixels are overwritten: a dropped picture has an empty buffer, and the
    // loop would fill nothing.
    KeepPixels();
    for (std::size_t i = 0; i < m_Pixels.size(); i += 4) std::memcpy(&m_Pixels[i], v, 4);
}

void Texture::CopyFrom(const Texture& other) {
    if (other.m_Width != m_Width || other.m_Height != m_Height)
        return;
    other.EnsurePixels();
    // Our own bytes describe the old picture. If they stayed, an upload could drop the copied
    // pixels and a later read would decode the old ones again.
    m_Encoded.reset();
    m_Pixels = other.m_Pixels;
}

// The answer is cached per version. The checked version starts at 0 and m_Version at 1, so the
// first call scans; edits made without Apply() do not cause a new scan.
bool Texture::HasTransparency() const {
    if (m_AlphaCheckedVersion != m_Version) {
        m_HasTransparency = false;
        EnsurePixels();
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
    // There is one GPU copy per texture, so drawing it with two renderers in turn recreates and
    // uploads it at each switch.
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
        // 0 differs from the starting version, so a new GPU texture gets its first upload below
        // even if Apply() was never called.
        m_GpuVersion = 0;
    }
    if (m_GpuVersion != m_Version) {
        // The scale mode is set here because SetSmooth raises the version too.
        SDL_SetTextureScaleMode(m_Gpu, m_Smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        EnsurePixels();
        SDL_UpdateTexture(m_Gpu, nullptr, m_Pixels.data(), m_Width * 4);
        m_GpuVersion = m_Version;
        ++m_Uploads;
        if (m_Encoded) {
            // Has to run before the pixels are emptied. It caches the answer for this version, so
            // later calls need not decode the picture again.
            HasTransparency();  // answered from the pixels while they are here
            m_Pixels = {};
        }
    }
    return m_Gpu;
}

}  // namespace engine
