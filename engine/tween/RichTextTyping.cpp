// Splits a text into characters and tags once, so each typing step is a cheap join.
#include "engine/tween/RichTextTyping.h"

#include <algorithm>
#include <cstdlib>

#include "engine/scene/Math.h"

namespace engine {

namespace {

std::size_t Utf8Length(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;  // a broken byte counts as one character
}

bool KnownTag(const std::string& tag) {
    if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/color" || tag == "/size") return true;
    if (tag.rfind("color=", 0) == 0) {
        std::string value = tag.substr(6);
        if (value.size() > 1 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        Color c;
        return Color::FromHex(value.c_str(), c);
    }
    if (tag.rfind("size=", 0) == 0) {
        const std::string value = tag.substr(5);
        char* end = nullptr;
        const long n = std::strtol(value.c_str(), &end, 10);
        return !value.empty() && end && *end == '\0' && n > 0 && n <= 500;
    }
    return false;
}

}  // namespace

RichTextTyping::RichTextTyping(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find_first_of("<>", i + 1);
            if (close != std::string::npos && text[close] == '>' && close - i <= 40 &&
                KnownTag(text.substr(i + 1, close - i - 1))) {
                m_Pieces.push_back({text.substr(i, close - i + 1), true});
                i = close + 1;
                continue;
            }
        }
        const std::size_t len = std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        m_Pieces.push_back({text.substr(i, len), false});
        ++m_Visible;
        i += len;
    }
}

std::string RichTextTyping::Prefix(int visible) const {
    visible = std::clamp(visible, 0, m_Visible);
    std::string out;
    int shown = 0;
    for (const Piece& p : m_Pieces) {
        if (p.tag) out += p.bytes;
        else if (shown < visible) {
            out += p.bytes;
            ++shown;
        }
    }
    return out;
}

}  // namespace engine
