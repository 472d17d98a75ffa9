// One "avoid" entry of the term glossary, compiled for matching against a text. In languages
// written with spaces between words (English, German, Russian, French) it matches whole words,
// ignoring case (and ё/е); "*" stands for any run of letters, so "Kiste*" also catches "Kisten" and
// "*kiste*" a compound. In Chinese, Japanese and Korean it is a plain substring. "#" is one digit in
// both. Rich-text tags (<color=...>) and placeholders ([num]) in the text are never matched.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TermPattern {
public:
    enum class Script { Words, Substring };

    // ---- building ----
    // None, with the reason in error, when the pattern is empty or has no letter to match.
    static std::optional<TermPattern> Compile(std::string_view pattern, Script script, std::string& error);

    // ---- matching ----
    // The first place the pattern matches, widened to whole words in word scripts, as written.
    std::optional<std::string> Find(std::string_view text) const;

    const std::string& Source() const { return m_Source; }

private:
    enum class Kind { Char, Letters, Digit, Space };
    struct Element {
        Kind kind = Kind::Char;
        char32_t cp = 0;
    };

    bool MatchFrom(const std::vector<char32_t>& text, std::size_t element, std::size_t at,
                   std::size_t& end) const;

    std::string m_Source;
    Script m_Script = Script::Words;
    std::vector<Element> m_Elements;
    bool m_OpenStart = false;  // leading "*": may start inside a word
    bool m_OpenEnd = false;    // trailing "*": may end inside a word
};
