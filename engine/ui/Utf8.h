// UTF-8 decoding and encoding shared by text layout, typing tweens and content checks.
// Plain functions over bytes, no allocation beyond the returned strings/vectors.
// Strict: overlong forms, surrogates and code points past U+10FFFF count as broken.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // ---- decoding ----
    static std::size_t SequenceLength(
        unsigned char lead);  // 1 to 4 from the lead byte; 0 when it cannot lead
    // Reads one character at pos and moves pos past it; false (pos moved by one byte) when broken.
    static bool Next(std::string_view text, std::size_t& pos, char32_t& cp);
    static std::vector<char32_t> Decode(std::string_view text);  // broken bytes -> U+FFFD
    static std::optional<std::vector<char32_t>> DecodeStrict(
        std::string_view text);  // none when any byte is broken

    // ---- encoding ----
    static void Append(std::string& out, char32_t cp);
    static std::string Encode(char32_t cp);
};

}  // namespace engine
