// The game's outside links, opened in the device's browser through the platform layer (which
// refuses anything but http, https and file addresses). The values are deployment settings.
#pragma once

#include <string>

class AppConst {
public:
    // ---- links ----
    static constexpr const char* LikeUrl = "https://keyhole-game.example/store/keyhole";  // rate the game
    static constexpr const char* MoreGameUrl = "https://keyhole-game.example/store/developer";
    static constexpr const char* SocialUrl = "https://keyhole-game.example/social";
    static constexpr const char* TermsUrl = "https://keyhole-game.example/terms";
    static constexpr const char* PrivacyUrl = "https://keyhole-game.example/privacy";

    // ---- opening ----
    static void OpenLike();                    // the store page
    static void OpenMoreGame();                // logs the link, then opens the developer page
    static void Open(const std::string& url);  // any link; a refused one is logged by the platform
};
