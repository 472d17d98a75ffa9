// Build-time check that every chat trigger in a template (ComponentChargeChat, ComponentLockChat)
// names a paragraph of the "Chats" table; a wrong ID would otherwise open nothing, silently.
#pragma once

#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentSet.h"

class ChatContentValidator {
public:
    // Appends one error per trigger whose paragraph is missing; content without "Chats" is not checked.
    static void Check(const engine::ContentSet& content, std::vector<engine::ContentError>& errors);
};
