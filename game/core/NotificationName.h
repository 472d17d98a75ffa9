// The notifications of the event bus, and the key text each is filed under.
// Depends on nothing; append new values only, the names are compared as text.
#pragma once

#include <string_view>

enum class NotificationName {
    RefreshGlod = 0,      // the gold balance changed
    RefreshLanguage = 1,  // the language changed
    // Moments the analytics layer reports (the dialogs sit below it, so they announce them):
    RewardVideoGold = 2,       // a rewarded video paid its gold
    RewardVideoCancelled = 3,  // the player turned the rewarded-video offer down
    RatingGold = 4,            // the rating reward was paid
};

constexpr std::string_view NotificationNameText(NotificationName name) {
    switch (name) {
        case NotificationName::RefreshGlod:
            return "RefreshGlod";
        case NotificationName::RefreshLanguage:
            return "RefreshLanguage";
        case NotificationName::RewardVideoGold:
            return "RewardVideoGold";
        case NotificationName::RewardVideoCancelled:
            return "RewardVideoCancelled";
        case NotificationName::RatingGold:
            return "RatingGold";
    }
    return "";
}
