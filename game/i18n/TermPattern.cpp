// See TermPattern.h. Folding covers the scripts the game ships (Latin, Cyrillic); other
// characters compare as they are.
#include "game/i18n/TermPattern.h"

#include "engine/ui/Utf8.h"

namespace {

// Compiles a glossary pattern into a list of elements and searches texts for it. Compile and Find
// both work on decoded code points and pass them through the same Fold, so case and kinds of space
// cannot keep them apart. Find tries each start position in turn and MatchFrom matches the
// elements recursively from there. Folding and blanking replace characters one for one, which lets
// a position in the folded text cut the reported words out of the original; a change that altered
// the length would break this.
bool IsSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == U'\n' || cp == U'\r' || cp == 0x00A0 || cp == 0x202F ||
           cp == 0x2009 || cp == 0x3000;
}

bool IsDigit(char32_t cp) {
    return cp >= U'0' && cp <= U'9';
}

// Letters of the word scripts: what a word boundary looks at.
bool IsWordChar(char32_t cp) {
    // Digits count as part of a word, so "Kiste" does not match in "Kiste2".
    if ((cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z') || IsDigit(cp))
        return true;
    // The multiplication and division signs lie in the middle of the accented Latin letters but
    // must not join words.
    if (cp >= 0x00C0 && cp <= 0x024F)
        return cp != 0x00D7 && cp != 0x00F7;
    return (cp >= 0x0370 && cp <= 0x03FF) || (cp >= 0x0400 && cp <= 0x052F) || (cp >= 0x1E00 && cp <= 0x1EFF);
}

char32_t Fold(char32_t cp) {
    if (cp >= U'A' && cp <= U'Z')
        return cp + 0x20;
    if (cp >= 0x00C0 && cp <= 0x00DE && cp != 0x00D7)
        return cp + 0x20;
    if (cp == 0x2019)  // typographic apostrophe
        return U'\'';
    // These two capitals do not lie 0x20 below their small letters, so they need pairs of their
    // own.
    if (cp == 0x0152 || cp == 0x0178)  // Œ, Ÿ
        return cp == 0x0152 ? 0x0153 : 0x00FF;
    if (cp >= 0x0410 && cp <= 0x042F)
        cp += 0x20;
    else if (cp >= 0x0400 && cp <= 0x040F)
        cp += 0x50;
    // Has to follow the shift above: capital Ё goes from 0x0401 to 0x0451 there, and only then to
    // 0x0435 here.
    if (cp == 0x0451)  // ё is often written е
        return 0x0435;
    if (IsSpace(cp))
        return U' ';
    return cp;
}

// The text as folded characters, with tags and placeholders blanked so nothing inside them matches.
std::vector<char32_t> Prepare(const std::vector<char32_t>& text) {
    std::vector<char32_t> out(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = Fold(text[i]);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] != U'<' && out[i] != U'[')
            continue;
        const char32_t close = out[i] == U'<' ? U'>' : U']';
        // The search also stops at a second opening bracket. In "a < b <i>" the first "<" is left
        // as text and the scan later blanks "<i>" by itself.
        std::size_t j = i + 1;
        while (j < out.size() && out[j] != close && out[j] != out[i]) ++j;
        if (j < out.size() && out[j] == close) {
            for (std::size_t k = i; k <= j; ++k) out[k] = U' ';
            i = j;
        }
    }
    return out;
}

}  // namespace

std::optional<TermPattern> TermPattern::Compile(std::string_view pattern, Script script, std::string& error) {
    TermPattern compiled;
    compiled.m_Source = std::string(pattern);
    compiled.m_Script = script;
    std::vector<char32_t> cps = engine::Utf8::Decode(pattern);
    if (script == Script::Words) {
        // Only one star is taken from each end and becomes a flag. A star elsewhere becomes a
        // Letters element, which takes a run of word characters, possibly empty.
        if (!cps.empty() && cps.front() == U'*') {
            compiled.m_OpenStart = true;
            cps.erase(cps.begin());
        }
        if (!cps.empty() && cps.back() == U'*') {
            compiled.m_OpenEnd = true;
            cps.pop_back();
        }
    }
    bool hasLetter = false;
    for (char32_t cp : cps) {
        if (cp == engine::Utf8::kReplacement) {
            error = "is not valid UTF-8";
            return std::nullopt;
        }
        if (cp == U'*') {
            if (script == Script::Substring) {
                error = "\"*\" means nothing in a language matched by substrings; list each form";
                return std::nullopt;
            }
            compiled.m_Elements.push_back({Kind::Letters, 0});
        } else if (cp == U'#') {
            compiled.m_Elements.push_back({Kind::Digit, 0});
        } else if (IsSpace(cp)) {
            // A run of spaces becomes one element, which in turn matches one or more spaces, so
            // the amount of spacing never matters.
            if (compiled.m_Elements.empty() || compiled.m_Elements.back().kind != Kind::Space)
                compiled.m_Elements.push_back({Kind::Space, 0});
        } else {
            compiled.m_Elements.push_back({Kind::Char, Fold(cp)});
            hasLetter = true;
        }
    }
    // Only literal characters count. "*" and "#" alone would match almost anything and are
    // refused.
    if (!hasLetter) {
        error = "has nothing to match";
        return std::nullopt;
    }
    return compiled;
}

bool TermPattern::MatchFrom(const std::vector<char32_t>& text, std::size_t element, std::size_t at,
                            std::size_t& end) const {
    // All elements have matched. Without a trailing star a word must also end here, so "Kiste"
    // fails at the "n" of "Kisten".
    if (element == m_Elements.size()) {
        if (m_Script == Script::Words && !m_OpenEnd && at < text.size() && IsWordChar(text[at]))
            return false;
        end = at;
        return true;
    }
    const Element& e = m_Elements[element];
    switch (e.kind) {
        case Kind::Char:
            return at < text.size() && text[at] == e.cp && MatchFrom(text, element + 1, at + 1, end);
        case Kind::Digit:
            return at < text.size() && IsDigit(text[at]) && MatchFrom(text, element + 1, at + 1, end);
        case Kind::Space: {
            std::size_t next = at;
            while (next < text.size() && text[next] == U' ') ++next;
            return next > at && MatchFrom(text, element + 1, next, end);
        }
        case Kind::Letters: {
            std::size_t last = at;
            while (last < text.size() && IsWordChar(text[last])) ++last;
            // Tries the longest run first and gives back one character at a time, down to none.
            // With at = 3 and last = 5 it tries 5, 4 and 3; testing before the decrement keeps the
            // unsigned counter from wrapping below at.
            for (std::size_t stop = last + 1; stop-- > at;) {
                if (MatchFrom(text, element + 1, stop, end))
                    return true;
            }
            return false;
        }
    }
    return false;
}

std::optional<std::string> TermPattern::Find(std::string_view text) const {
    const std::vector<char32_t> original = engine::Utf8::Decode(text);
    const std::vector<char32_t> folded = Prepare(original);
    for (std::size_t start = 0; start < folded.size(); ++start) {
        // Without a leading star a match may only begin where no word character stands before it.
        if (m_Script == Script::Words && !m_OpenStart && start > 0 && IsWordChar(folded[start - 1]))
            continue;
        std::size_t end = 0;
        if (!MatchFrom(folded, 0, start, end))
            continue;
        // Widening makes the error quote a word the reader can find: "*kiste*" matches at position
        // 4 of "Holzkisten" and the result is the whole "Holzkisten".
        std::size_t from = start;
        if (m_Script == Script::Words) {
            while (from > 0 && IsWordChar(folded[from - 1])) --from;
            while (end < folded.size() && IsWordChar(folded[end])) ++end;
        }
        std::string out;
        for (std::size_t i = from; i < end; ++i) engine::Utf8::Append(out, original[i]);
        return out;
    }
    return std::nullopt;
}
