// Build-time check that the player's texts use one word per thing in each language. The glossary
// (content/checks/Glossary.json, read by the bundler, never shipped) lists for each concept the chosen
// word per language and the variants to avoid (see TermPattern for how they match); a row may be
// excused for one concept and language with a recorded reason. Looks at LanguageText and ChatTexts
// (all seven languages) and the hint captions in Tipsword (Chinese, English, Japanese).
#pragma once

#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentSet.h"

class TermGlossaryValidator {
public:
    static constexpr const char* kBundle = "checks";
    static constexpr const char* kGlossary = "Glossary";

    // Appends one error per text that uses an avoided variant and per fault of the glossary itself;
    // content without a glossary is not checked.
    static void Check(const engine::ContentSet& content, std::vector<engine::ContentError>& errors);
};
