// What a typewriter shows: the first n visible characters of a rich text, with every known tag
// kept whole and in place (tags after the cut are kept too, so opened tags stay closed).
// Characters are UTF-8 code points; tags follow Text's rules (b, i, color=, size= and closers).
#pragma once

#include <string>
#include <vector>

namespace engine {

class RichTextTyping {
public:
    explicit RichTextTyping(const std::string& text);

    int VisibleCount() const { return m_Visible; }
    std::string Prefix(int visible) const;  // clamped to 0..VisibleCount()

private:
    struct Piece {
        std::string bytes;
        bool tag = false;
    };
    std::vector<Piece> m_Pieces;  // one character or one whole tag each
    int m_Visible = 0;
};

}  // namespace engine
