// Build-time checks of the text tables, run by the bundler: every text ID that the code, a
// template (LanguageText's m_LanguageKey) or a table (Chats, BagItems) uses has a text in all
// seven languages, IDs are unique across both tables, and every character has a glyph in the
// shipped fonts (DejaVuSans, then DroidSansFallbackFull, then NanumGothic). Needs SDL2_ttf.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentSet.h"

class TextContentValidator {
public:
    // Appends one error per problem; content without the text tables is not checked.
    static void Check(const engine::ContentSet& content, std::vector<engine::ContentError>& errors);

    // One error per text (field, text) holding a character that no font of the chain can draw;
    // for other tables whose texts players see (the hint captions).
    static void CheckGlyphs(const engine::ContentSet& content, const std::string& file,
                            const std::vector<std::pair<std::string, std::string>>& texts,
                            std::vector<engine::ContentError>& errors);

    // The fallback chain a label draws with, first font first.
    static const std::vector<std::string>& FontChain();

    // The text IDs the code looks up by number (TextID values and the fixed IDs).
    static std::vector<std::string> CodeTextIds();
};
