// Turns a PCM WAV into Ogg Vorbis with the system's command-line encoder ("oggenc", Debian
// package vorbis-tools), run directly without a shell. The encoder keeps the exact sample
// count, so a clip cut to loop still loops without a gap.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class OggEncoder {
public:
    static constexpr const char* kProgram = "oggenc";
    // oggenc -q; 6 keeps the loop seam as close as the PCM had it, where 4 let it jump audibly.
    static constexpr int kQuality = 6;

    // `workDir` holds the two temporary files; false with a reason naming the encoder's fault.
    static bool Encode(const std::vector<std::uint8_t>& wav, const std::filesystem::path& workDir,
                       std::vector<std::uint8_t>& ogg, std::string& error);
};
