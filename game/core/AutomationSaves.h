// The save files as automation scripts see them: `expect-saved`, `expect-unsaved` and
// `expect-list` read a file as it stands on disk, `set-saved` writes one key the way the game
// would (settings and the current chapter through the save store, so a gold change is announced
// with RefreshGlod; another chapter's file rewritten in its own form). Installed by start-up.
#pragma once

#include <string>

#include "engine/automation/AutomationHooks.h"

class AutomationSaves {
public:
    static void Install(engine::AutomationHooks& hooks);
    static engine::SavedFile Read(const std::string& file);
    static bool Set(const std::string& file, const std::string& key, const std::string& value,
                    std::string& error);
    static bool IsListFile(const std::string& file);  // chapter bags and the bought hints
};
