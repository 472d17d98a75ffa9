// Music and effect clips; a value's name is also its clip's name in the "sounds" bundle.
// Header only; standard library.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

enum class SoundName : int {
    bgm1 = 0,    // music: title, chapters 1 and 5
    bgm2 = 1,    // music: chapter 2
    bgm3 = 2,    // music: chapter 4
    bgm4 = 3,    // music: chapter 3
    bgm5 = 4,    // effect: the final scene
    button = 5,  // effect: buttons
    pickup = 6,  // effect: an item enters the bag
};

inline constexpr std::array<SoundName, 7> kAllSoundNames = {
    SoundName::bgm1, SoundName::bgm2,   SoundName::bgm3,  SoundName::bgm4,
    SoundName::bgm5, SoundName::button, SoundName::pickup};

// The clip name of a value ("bgm1"); empty for a number outside the enumeration.
inline std::string SoundNameText(SoundName name) {
    switch (name) {
        case SoundName::bgm1:
            return "bgm1";
        case SoundName::bgm2:
            return "bgm2";
        case SoundName::bgm3:
            return "bgm3";
        case SoundName::bgm4:
            return "bgm4";
        case SoundName::bgm5:
            return "bgm5";
        case SoundName::button:
            return "button";
        case SoundName::pickup:
            return "pickup";
    }
    return std::string();
}

// The value whose clip name is `text` ("bgm3"); none for a name no value has.
inline std::optional<SoundName> SoundNameFromText(std::string_view text) {
    for (SoundName name : kAllSoundNames) {
        if (SoundNameText(name) == text)
            return name;
    }
    return std::nullopt;
}
