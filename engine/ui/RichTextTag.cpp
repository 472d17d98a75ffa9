// Rich-text tag parsing; see RichTextTag.h.
#include "engine/ui/RichTextTag.h"

#include <cstdlib>
#include <string>

namespace engine {

// Compares tag names exactly, upper and lower case included, and turns a match into a kind with
// its colour or size. An unknown name or a bad value gives nullopt, which leaves the caller to
// treat it as text. kMaxLength is not checked here.
std::optional<RichTextTag> RichTextTag::Parse(std::string_view body) {
    RichTextTag tag;
    if (body == "b" || body == "/b") {
        tag.kind = Kind::Bold;
        tag.closing = body.front() == '/';
        return tag;
    }
    if (body == "i" || body == "/i") {
        tag.kind = Kind::Italic;
        tag.closing = body.front() == '/';
        return tag;
    }
    if (body == "/color") {
        tag.kind = Kind::Color;
        tag.closing = true;
        return tag;
    }
    if (body == "/size") {
        tag.kind = Kind::Size;
        tag.closing = true;
        return tag;
    }
    if (body.rfind("color=", 0) == 0) {
        std::string value(body.substr(6));
        // The length test keeps a lone quote from counting as both the opening and the closing
        // one.
        if (value.size() > 1 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        tag.kind = Kind::Color;
        if (!Color::FromHex(value.c_str(), tag.color))
            return std::nullopt;
        return tag;
    }
    if (body.rfind("size=", 0) == 0) {
        const std::string value(body.substr(5));
        char* end = nullptr;
        const long n = std::strtol(value.c_str(), &end, 10);
        // The whole value must be a number: 12px stops at the p and is refused. One too big for a
        // long comes back as the largest long, which is over 500.
        if (value.empty() || !end || *end != '\0' || n <= 0 || n > 500)
            return std::nullopt;
        tag.kind = Kind::Size;
        tag.size = static_cast<int>(n);
        return tag;
    }
    return std::nullopt;
}

}  // namespace engine
