// Splits a text into characters and tags once, so each typing step is a cheap join.
#include "engine/tween/RichTextTyping.h"

#include <algorithm>
#include <string_view>

#include "engine/ui/RichTextTag.h"
#include "engine/ui/Utf8.h"

namespace engine {

// Cuts a text into pieces, each a whole known tag or one character, so that Prefix only has to
// join them. A '<' that meets another '<' first, runs too long or fails to parse is kept as a
// visible character.
RichTextTyping::RichTextTyping(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find_first_of("<>", i + 1);
            if (close != std::string::npos && text[close] == '>' && close - i <= RichTextTag::kMaxLength &&
                RichTextTag::Parse(std::string_view(text).substr(i + 1, close - i - 1))) {
                m_Pieces.push_back({text.substr(i, close - i + 1), true});
                i = close + 1;
                continue;
            }
        }
        // a broken byte counts as one character
        const std::size_t lead =
            std::max<std::size_t>(Utf8::SequenceLength(static_cast<unsigned char>(text[i])), 1);
        // A sequence cut off by the end of the text is shortened to the bytes left.
        const std::size_t len = std::min(lead, text.size() - i);
        m_Pieces.push_back({text.substr(i, len), false});
        ++m_Visible;
        i += len;
    }
}

// The loop goes on after the limit to collect the remaining tags: for "a<b>bc</b>d", Prefix(2)
// gives "a<b>b</b>".
std::string RichTextTyping::Prefix(int visible) const {
    visible = std::clamp(visible, 0, m_Visible);
    std::string out;
    int shown = 0;
    for (const Piece& p : m_Pieces) {
        if (p.tag)
            out += p.bytes;
        else if (shown < visible) {
            out += p.bytes;
            ++shown;
        }
    }
    return out;
}

}  // namespace engine
