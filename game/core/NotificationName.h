// The notifications of the event bus, and the key text each is filed under.
// Depends on nothing; append new values only, the names are compared as text.
#pragma once

#include <string_view>

enum class NotificationName {
    RefreshGlod = 0,      // the gold balance changed
    RefreshLanguage = 1,  // the language changed
};

constexpr std::string_view NotificationNameText(NotificationName name) {
    switch (name) {
        case NotificationName::RefreshGlod:
            return "RefreshGlod";
        case NotificationName::RefreshLanguage:
            return "RefreshLanguage";
    }
    return "";
}
