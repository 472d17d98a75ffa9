// What a second copy of the game tells the player when the data folder is in use: the text of the
// shipped text table in the stored language (else the system's). Reads the gamedatas bundle and
// the settings file only; writes nothing, so it can run before the save store is set up.
#pragma once

#include <string>

class FolderInUseNotice {
public:
    static std::string Text();  // English when the bundle or the row cannot be had

    static constexpr const char* kTextId = "4402";
    static constexpr const char* kFallback =
        "The game is already running with this save. Close the other window first.";
};
