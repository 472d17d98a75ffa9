// Build-time check, run by the bundler, that every top message (the strip UIRoot::ShowTop fills)
// wraps to at most two lines in every language at the strip's text width and font size, read
// from the "UIRoot" template and broken with the game's own line breaking (engine::LineBreak).
// Top messages: bag item names, the text IDs in the template fields whose components show them
// on top, and the IDs the code passes itself. Needs SDL2_ttf and the shipped fonts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentSet.h"

class FontChainProbe;

class TopMessageContentValidator {
public:
    static constexpr std::size_t kMaxLines = 2;

    // ---- the check ----
    // One error per text that needs more lines; content without the UIRoot template is not checked.
    static void Check(const engine::ContentSet& content, std::vector<engine::ContentError>& errors);

    // ---- its parts ----
    struct Strip {
        float textWidth = 0.f;  // canvas units
        int fontSize = 0;
        bool richText = true;
    };
    // The strip's text as the "UIRoot" template lays it out on the reference canvas; none, with
    // the faulty field in `field` and the reason in `error`, when the template cannot tell.
    static std::optional<Strip> ReadStrip(const nlohmann::json& uiRoot, std::string& field,
                                          std::string& error);
    // Lines the text takes in the strip, as the label breaks it.
    static std::size_t LineCount(FontChainProbe& fonts, const std::string& text, const Strip& strip);

    // ---- what counts as a top message ----
    struct TemplateField {
        const char* component;  // nullptr: the field on any component
        const char* field;
    };
    static const std::vector<TemplateField>& TemplateFields();
    // The IDs the code passes to ShowTop itself; a test reads the sources to keep this whole.
    static const std::vector<std::string>& CodeIds();
};
