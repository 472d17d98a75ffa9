// The language codes stored under the setting "Language" and used as text-table columns.
// Header only; standard library. -1 means the player's language has not been chosen yet.
#pragma once

namespace LanguageCode {
inline constexpr int NotChosen = -1;
inline constexpr int Chinese = 1;
inline constexpr int English = 2;  // every system language without a column of its own
inline constexpr int German = 3;
inline constexpr int Russian = 4;
inline constexpr int French = 5;
inline constexpr int Japanese = 6;
inline constexpr int Korean = 7;

inline constexpr int First = Chinese;
inline constexpr int Last = Korean;
inline constexpr int Count = Last - First + 1;

inline constexpr bool IsValid(int code) {
    return code >= First && code <= Last;
}

// The language of a code (its column in the text tables), as the bundle checks name it.
inline constexpr const char* Name(int code) {
    constexpr const char* kNames[] = {"Chinese", "English",  "German", "Russian",
                                      "French",  "Japanese", "Korean"};
    return IsValid(code) ? kNames[code - First] : "";
}
}  // namespace LanguageCode
