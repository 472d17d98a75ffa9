// Build-time check of operation flags and hooks against the classes' declarations (ChapterFlags):
// a template whose root class declares its flags names in m_OperationName / m_OpreationName only
// flags its classes declare; every hook a class declares is a parameterless registered method
// that an operation of its template calls, and an operation that calls a method by name calls a
// declared hook; a flag that a class, a skip (m_NeedPreOperation) or a hint condition reads is
// recorded somewhere: a template field, a popup's seen flag, a class's declaration, a chat's
// seen flag ("WatchChat" + paragraph) or a made item ("Get" + item); an animation clip's events
// name methods of a component on the animated object. Otherwise a typo shows only in play, as a
// step that never counts, a hook that never runs or a story event that never happens.
#pragma once

#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentSet.h"

class FlagContentValidator {
public:
    static void Check(const engine::ContentSet& content, std::vector<engine::ContentError>& errors);
};
