// Line-break opportunities and greedy breaking; see LineBreak.h.
#include "engine/ui/LineBreak.h"

#include <string_view>

namespace engine {
namespace {

bool In(std::u32string_view set, char32_t cp) {
    return set.find(cp) != std::u32string_view::npos;
}

// Small kana, the prolongation and iteration marks and the middle dot are kept off a line's
// start like the closing marks (the usual Japanese rule).
constexpr std::u32string_view kClosing =
    U")]},.!?:;%»›’”‼⁇⁈⁉…‥‰"
    U"、。〉》」』】〕〗〙〛〞〟・ゝゞヽヾ々〻ー゠"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U"！），．：；？］｝｠％｡｣､･";
constexpr std::u32string_view kOpening = U"([{«‹‘“〈《「『【〔〖〘〚〝（［｛｟｢";

// Any space, no-break ones included: an overflow cut starts no line with one.
bool IsAnySpace(char32_t cp) {
    return LineBreak::IsSpace(cp) || cp == 0x00A0 || cp == 0x202F || cp == 0x2007;
}

bool IsHyphen(char32_t cp) {
    return cp == U'-' || cp == 0x2010;
}

}  // namespace

bool LineBreak::IsSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == 0x3000;
}

bool LineBreak::IsClosing(char32_t cp) {
    return In(kClosing, cp);
}

bool LineBreak::IsOpening(char32_t cp) {
    return In(kOpening, cp);
}

bool LineBreak::IsHangul(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) ||
           (cp >= 0xA960 && cp <= 0xA97F) || (cp >= 0xAC00 && cp <= 0xD7FF) || (cp >= 0xFFA0 && cp <= 0xFFDC);
}

bool LineBreak::IsCjk(char32_t cp) {
    if (IsHangul(cp))
        return false;
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x3FFFF);
}

bool LineBreak::CanBreakBefore(std::span<const char32_t> text, std::size_t i) {
    if (i == 0 || i >= text.size())
        return false;
    const char32_t before = text[i - 1], at = text[i];
    if (IsSpace(at) || IsClosing(at) || at == U'\n' || before == U'\n')
        return false;
    if (IsSpace(before)) {
        // "« mot": the opening mark stays with the word after it, across the space.
        std::size_t k = i - 1;
        while (k > 0 && IsSpace(text[k])) --k;
        return !IsOpening(text[k]);
    }
    if (IsHyphen(before))  // "Kapitel-\nname", not "-5" nor "a - b"
        return i >= 2 && !IsSpace(text[i - 2]) && text[i - 2] != U'\n' && !IsHyphen(at);
    if (IsOpening(before) || IsHangul(before) || IsHangul(at))
        return false;
    return IsCjk(before) || IsCjk(at);
}

std::size_t LineBreak::OverflowCut(std::span<const char32_t> text, std::size_t begin, std::size_t overflow) {
    for (std::size_t k = overflow; k > begin; --k) {
        if (IsAnySpace(text[k]) || IsClosing(text[k]))
            continue;
        std::size_t last = k - 1;  // what the line before ends with, spaces aside
        while (last > begin && IsAnySpace(text[last])) --last;
        if (!IsAnySpace(text[last]) && !IsOpening(text[last]))
            return k;
    }
    return overflow;
}

std::vector<LineBreak::Range> LineBreak::Break(std::span<const char32_t> text,
                                               std::span<const float> advances, float width) {
    std::vector<Range> lines;
    std::size_t start = 0;
    std::size_t lastBreak = 0;  // a line may start here; 0 = no opportunity on this line yet
    float x = 0.f;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U'\n') {
            lines.push_back({start, i});
            start = i + 1;
            x = 0.f;
            lastBreak = 0;
            continue;
        }
        if (i > start && CanBreakBefore(text, i))
            lastBreak = i;
        const float advance = i < advances.size() ? advances[i] : 0.f;
        while (width > 0.f && x + advance > width && i > start && !IsSpace(text[i])) {
            const std::size_t cut = lastBreak > start ? lastBreak : OverflowCut(text, start, i);
            lines.push_back({start, cut});
            start = cut;
            x = 0.f;
            lastBreak = 0;
            for (std::size_t k = start; k < i; ++k) {
                x += k < advances.size() ? advances[k] : 0.f;
                if (k > start && CanBreakBefore(text, k))
                    lastBreak = k;
            }
            if (i > start && CanBreakBefore(text, i))
                lastBreak = i;
        }
        x += advance;
    }
    lines.push_back({start, text.size()});
    return lines;
}

bool LineBreak::CutsWord(std::span<const char32_t> text, std::span<const Range> lines) {
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::size_t at = lines[k].begin;
        if (at == lines[k - 1].end && at > 0 && at < text.size() && !CanBreakBefore(text, at))
            return true;
    }
    return false;
}

}  // namespace engine
