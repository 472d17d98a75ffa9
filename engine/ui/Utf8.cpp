// UTF-8 helpers; see Utf8.h.
#include "engine/ui/Utf8.h"

namespace engine {

// Converts between UTF-8 bytes and code points without keeping state between calls. Next checks
// one sequence and moves the position; both decoders loop over it and differ in what a failure
// does: Decode puts in U+FFFD, DecodeStrict gives up. Append is the way back, and Encode wraps it
// for a single character.
std::size_t Utf8::SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

// The caller must keep pos below text.size(), since the lead byte is read first; cp stays
// untouched on failure.
bool Utf8::Next(std::string_view text, std::size_t& pos, char32_t& cp) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    const std::size_t length = SequenceLength(lead);
    // Skipping one byte, not the whole claimed length, keeps a good character behind a broken
    // lead: E2 41 decodes to U+FFFD and then 'A'.
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return false;
    }
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    // Smallest code point that needs each length; C0 80 yields 0, which is below 0x80, and is
    // refused as overlong.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    char32_t value = lead & kLeadMask[length];
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[pos + k]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        value = (value << 6) | (next & 0x3F);
    }
    if (value < kMin[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++pos;
        return false;
    }
    cp = value;
    pos += length;
    return true;
}

std::vector<char32_t> Utf8::Decode(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        out.push_back(Next(text, pos, cp) ? cp : kReplacement);
    }
    return out;
}

std::optional<std::vector<char32_t>> Utf8::DecodeStrict(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        if (!Next(text, pos, cp))
            return std::nullopt;
        out.push_back(cp);
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = kReplacement;  // never write broken bytes
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Utf8::Encode(char32_t cp) {
    std::string out;
    Append(out, cp);
    return out;
}

}  // namespace engine
