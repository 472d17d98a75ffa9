// Build-time check, run by the bundler, that every text a template shows fits where it is shown
// in every language: each Text showing a text ID (through LanguageText or LanguageLabel on its
// object, or filled by code from a known ID list below) is laid out in its rectangle, with its
// own font size, best fit and wrapping, by the game's own layout (engine::Text::FitIn) over the
// shipped fonts. It fails when a word would be cut, or when the text is wider or has more lines
// than the rectangle even at its smallest size, naming template, object path, text ID, language
// and the overflow in canvas units. Numbers are measured at their widest realistic values.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentSet.h"

class TextFitContentValidator {
public:
    // ---- the check ----
    static void Check(const engine::ContentSet& content, std::vector<engine::ContentError>& errors);

    // ---- what it measured ----
    struct Measured {
        std::string file, path, id;
        int language = 0;
        int fontSize = 0;  // drawn at
        std::size_t lines = 0;
        bool fits = false;
    };
    // Every text × language laid out, and the errors; the bundler logs the count.
    static std::vector<Measured> Measure(const engine::ContentSet& content,
                                         std::vector<engine::ContentError>& errors);

    // ---- texts code puts into templates ----
    struct CodeText {
        const char* component;  // on an object of the template file
        const char* field;      // its "@path:Text" field; nullptr: `child` below the component's object
        const char* child;      // descendant name when `field` is nullptr
        std::vector<std::string> ids;  // text IDs; "=..." is a sample shown as is in every language
    };
    static const std::vector<CodeText>& CodeTexts();

    // Widest realistic values for the placeholders texts carry.
    static std::string FillPlaceholders(std::string text);
};
