// The rich-text tags texts understand (b, i, color=, size= and their closers), parsed in one
// place so layout and the typing tween agree on what is a tag. Anything else stays plain text.
// Depends on Math.h for colours; tags longer than kMaxLength characters are never tags.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/scene/Math.h"

namespace engine {

struct RichTextTag {
    enum class Kind { Bold, Italic, Color, Size };

    Kind kind = Kind::Bold;
    bool closing = false;  // "</b>", "</color>" ...
    Color color;           // Kind::Color, opening
    int size = 0;          // Kind::Size, opening, 1..500

    static constexpr std::size_t kMaxLength = 40;  // from '<' to '>'

    // body is the text between '<' and '>'; none when it is not a known tag.
    static std::optional<RichTextTag> Parse(std::string_view body);
};

}  // namespace engine
