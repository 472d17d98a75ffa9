// Chats that a step starts as it happens. A chat's seen flag is written when it closes, so a
// restart while it shows (or before it began) leaves the step saved and the chat unseen; the
// restored chapter plays it again, as the step had it.
#pragma once

#include <span>

#include "game/mission/ChapterFlags.h"

struct StepChat {
    OperationFlag step;               // the chapter flag whose step starts the chat (its class declares it)
    const char* paragraph = nullptr;  // the chat, saved as seen when it ends
};

// Starts the first chat whose step is saved and which was not seen; the others follow, in order,
// each after the one before closes. The table must outlive the chats (a static one).
void ResumeStepChats(std::span<const StepChat> chats);
