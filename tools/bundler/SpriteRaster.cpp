// SVG rasterising and PNG checks; see SpriteRaster.h.
#include "tools/bundler/SpriteRaster.h"

#include <cmath>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

namespace {

// An SDL_RWops that appends to a byte vector, so PNGs are encoded without temporary files.
struct VectorSink {
    // Not owned: EncodePng points it at its caller's output vector.
    std::vector<std::uint8_t>* bytes;
    // Kept apart from the vector's size so that a write after a seek back replaces bytes instead
    // of appending.
    Sint64 pos;
};

Sint64 SinkSize(SDL_RWops* rw) {
    auto* sink = static_cast<VectorSink*>(rw->hidden.unknown.data1);
    return static_cast<Sint64>(sink->bytes->size());
}

Sint64 SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* sink = static_cast<VectorSink*>(rw->hidden.unknown.data1);
    // Anything but SET and CUR counts from the end: with 100 bytes written, offset -4 gives
    // position 96.
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? sink->pos : SinkSize(rw);
    if (base + offset < 0)
        return -1;
    // A position past the end is accepted; the vector grows at the next write, which leaves zeros
    // in the gap.
    sink->pos = base + offset;
    return sink->pos;
}

size_t SinkRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

size_t SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* sink = static_cast<VectorSink*>(rw->hidden.unknown.data1);
    const std::size_t n = size * count;
    // Writing 8 bytes at position 96 of a 100-byte vector grows it to 104 and replaces the last
    // four old bytes.
    const std::size_t end = static_cast<std::size_t>(sink->pos) + n;
    if (sink->bytes->size() < end)
        sink->bytes->resize(end);
    std::memcpy(sink->bytes->data() + sink->pos, data, n);
    sink->pos = static_cast<Sint64>(end);
    // SDL expects the number of objects written here, not the number of bytes.
    return count;
}

// Frees only the stream object; the sink is a local of EncodePng and the bytes belong to its
// caller.
int SinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

bool EncodePng(SDL_Surface* surface, std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    VectorSink sink{&out, 0};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = std::string("cannot encode PNG: ") + SDL_GetError();
        return false;
    }
    rw->size = SinkSize;
    rw->seek = SinkSeek;
    rw->read = SinkRead;
    rw->write = SinkWrite;
    rw->close = SinkClose;
    // The stream points at a local variable, so it must be closed before this function returns;
    // the 1 passed to IMG_SavePNG_RW asks for that.
    rw->hidden.unknown.data1 = &sink;
    if (IMG_SavePNG_RW(surface, rw, 1) != 0) {
        error = std::string("cannot encode PNG: ") + IMG_GetError();
        return false;
    }
    return true;
}

// Returns a surface the caller must free, or null. A width of 0 asks for the document's own size.
// Neither loader closes the stream here, so one close serves both.
SDL_Surface* LoadSvg(const std::vector<std::uint8_t>& svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw)
        return nullptr;
    SDL_Surface* s = width > 0 ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    return s;
}

}  // namespace

bool SpriteRaster::FromSvg(const std::vector<std::uint8_t>& svg, double scale, RasterImage& out,
                           std::string& error) {
    if (svg.empty()) {
        error = "SVG file is empty";
        return false;
    }
    {
        // IMG_Load_RW would accept other picture formats too, so the type is tested before
        // loading.
        SDL_RWops* probe = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        const bool isSvg = probe && IMG_isSVG(probe);
        if (probe)
            SDL_RWclose(probe);
        if (!isSvg) {
            error = "not an SVG document (no <svg> element)";
            return false;
        }
    }
    SDL_Surface* surface = LoadSvg(svg, 0, 0);
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        error = std::string("SVG cannot be rasterised: ") + (surface ? "it has no size" : IMG_GetError());
        if (surface)
            SDL_FreeSurface(surface);
        return false;
    }
    if (scale != 1.0) {
        // The picture is drawn again from the SVG instead of stretching pixels. A 33 x 20 picture
        // at scale 1.5 becomes 50 x 30, as 49.5 rounds up.
        const int w = static_cast<int>(std::lround(surface->w * scale));
        const int h = static_cast<int>(std::lround(surface->h * scale));
        SDL_FreeSurface(surface);
        surface = w > 0 && h > 0 ? LoadSvg(svg, w, h) : nullptr;
        if (!surface) {
            error = std::string("SVG cannot be rasterised at scale ") + std::to_string(scale) + ": " +
                    IMG_GetError();
            return false;
        }
    }
    out.width = surface->w;
    out.height = surface->h;
    const bool ok = EncodePng(surface, out.png, error);
    SDL_FreeSurface(surface);
    return ok;
}

bool SpriteRaster::FromPng(const std::vector<std::uint8_t>& png, RasterImage& out, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    if (!rw || !IMG_isPNG(rw)) {
        if (rw)
            SDL_RWclose(rw);
        error = "not a PNG file";
        return false;
    }
    // IMG_isPNG puts the stream back where it was, so decoding starts at the first byte.
    SDL_Surface* surface = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!surface) {
        error = std::string("PNG cannot be decoded: ") + IMG_GetError();
        return false;
    }
    out.width = surface->w;
    out.height = surface->h;
    out.png = png;
    SDL_FreeSurface(surface);
    return true;
}
