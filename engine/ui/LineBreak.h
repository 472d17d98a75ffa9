// Where a line of text may break, for every language the game ships: after breaking spaces and
// after a hyphen inside a word, on
// either side of Chinese and Japanese characters, never before closing punctuation nor after an
// opening bracket, and Korean only at spaces. Pure functions over code points; the text layout
// and the bundle's text checks share them, so both wrap a text alike.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

class LineBreak {
public:
    struct Range {
        std::size_t begin = 0, end = 0;  // [begin, end) of the text, without the '\n' that ended it
        bool operator==(const Range&) const = default;
    };

    // ---- characters ----
    // A breaking space: a line may end after it (no-break spaces are not).
    static bool IsSpace(char32_t cp);
    // Never starts a line: 。、！？」』）and kin, small kana, ) ] } , . ! ? : ; % » …
    static bool IsClosing(char32_t cp);
    // Never ends a line: 「『（【《“ and kin, ( [ { «
    static bool IsOpening(char32_t cp);
    static bool IsHangul(char32_t cp);  // syllables and jamo: Korean breaks only at spaces
    static bool IsCjk(char32_t cp);     // Chinese and Japanese characters and their punctuation

    // ---- breaking ----
    // A line may start at text[i] (0 < i < size); '\n' is the caller's hard break.
    static bool CanBreakBefore(std::span<const char32_t> text, std::size_t i);
    // Where to cut a word wider than the line whose character at `overflow` no longer fits: there,
    // or the nearest earlier place after `begin` that starts no line with closing punctuation.
    static std::size_t OverflowCut(std::span<const char32_t> text, std::size_t begin, std::size_t overflow);
    // Greedy lines for per-character advances; width <= 0 breaks only at '\n' (not in any range).
    // Spaces may hang past the width; each range keeps its trailing spaces.
    static std::vector<Range> Break(std::span<const char32_t> text, std::span<const float> advances,
                                    float width);
    // Whether some line of `lines` starts where no break is allowed: a word cut because it was
    // wider than the line.
    static bool CutsWord(std::span<const char32_t> text, std::span<const Range> lines);
};

}  // namespace engine
