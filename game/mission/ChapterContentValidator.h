// Build-time check of the chapter templates ("Mission1".."Mission5"): every item an operation
// needs or hands out has its "BagItems" row and its name text, every message ID is a text, and
// every chat paragraph is in "Chats" with each of its lines in "ChatTexts". A gap would
// otherwise show up in play as a pick-up that gives nothing or a chat that never opens.
#pragma once

#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentSet.h"

class ChapterContentValidator {
public:
    // Appends one error per unknown name; a table that is absent from the content is not checked against.
    static void Check(const engine::ContentSet& content, std::vector<engine::ContentError>& errors);
};
