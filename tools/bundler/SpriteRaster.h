// Turns a content picture into the PNG bytes a sprite ships with: SVG is rasterised
// (SDL2_image's SVG loader, optionally at a scale), PNG is decoded only to check it and read its size.
// Build-time only; needs no video subsystem.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RasterImage {
    std::vector<std::uint8_t> png;
    int width = 0;
    int height = 0;
};

class SpriteRaster {
public:
    static bool FromSvg(const std::vector<std::uint8_t>& svg, double scale, RasterImage& out,
                        std::string& error);
    static bool FromPng(const std::vector<std::uint8_t>& png, RasterImage& out, std::string& error);
};
