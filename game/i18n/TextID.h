// Identifiers of the fixed UI texts and the other text IDs the code uses by number.
// Header only; depends on the standard library. The texts themselves live in the
// "LanguageText" table (content/gamedatas/LanguageText.json); content/TEXTS.md lists the ranges.
#pragma once

#include <string>

#include "game/data/ChapterTable.h"

// ---- Fixed UI texts: a TextID is looked up by writing its number in decimal ----
enum class TextID : int {
    // Captions and messages
    Language = 100,                 // the current language's own name (settings window)
    SettingTitle = 101,             // settings window title
    PurchaseSuccess = 102,          // no screen shows it
    PurchaseFailed = 103,           // no screen shows it
    TrapedTitle = 104,              // title of the video-for-gold offer
    UseGoldContent = 105,           // spend-gold confirmation, holds "[consume]"
    AdRewardGold = 106,             // video-for-gold offer, holds "[num]"
    AdEnough = 107,                 // daily video limit reached
    AdNotReady = 108,               // no video ready
    SkipContent = 109,              // skip confirmation, holds "[consume]"
    RewardGold = 110,               // gold received, holds "[num]"
    GoldNotEnough = 111,            // not enough gold
    ConnectionFailedTitle = 112,    // connection failure title
    ConnectionFailedContent = 113,  // connection failure text
    CongratulationTitle = 114,      // title of the gold-received dialog
    CongratulationContent = 115,    // end-of-game congratulation
    RestoreSuccess = 116,           // no screen shows it
    RestoreFailed = 117,            // no screen shows it
    ApriseContent = 118,            // rating offer, holds "[num]"
    LanguageTitle = 119,            // settings: language caption
    SoundTitle = 120,               // settings: sound caption
    StoreTitle = 121,               // store title
    DeleteSaveContent = 122,        // delete a chapter's progress?
    TipTitle = 123,                 // hint list title

    // Buttons
    BtnRestorePurchase = 200,  // no screen shows it
    BtnRemoveAd = 201,         // floating notice after the remove-ads purchase
    BtnYes = 202,              // OK and Yes
    BtnCancel = 203,           // Cancel
    BtnBuyGold = 204,          // store item caption, holds "[num]"
    BtnFreeGold = 205,         // the store's free-gold button
    BtnGetGold = 206,          // OK of the not-enough-gold dialog
    BtnWatchAd = 207,          // no screen shows it
    BtnSkip = 208,             // skip button
    BtnAppraise = 209,         // rate button
    BtnRestry = 210,           // no screen shows it
    BtnBackToStart = 211,      // no screen shows it
};

// ---- Text IDs used by number outside the enumeration ----
namespace TextIds {
inline constexpr const char* HintViewerTitle = "126";     // title of the hint viewer
inline constexpr const char* InterstitialNotice = "128";  // floating notice after an interstitial
inline constexpr const char* RatingRequest = "2049";      // content of the rating window
inline constexpr const char* SpeakerGirl = "1082";        // chat speaker 1
inline constexpr const char* SpeakerBoy = "1083";         // chat speaker 0
inline constexpr const char* SpeakerOther = "1084";       // chat speaker 2 (no portrait)
inline constexpr const char* TextSpeedTitle = "4500";     // settings: text speed caption
inline constexpr int TextSpeedBase = 4501;                // slow, normal, fast, instant: 4501..4504
inline constexpr const char* HighlightTitle = "4505";     // settings: hotspot highlight caption
inline constexpr const char* SwitchOn = "4506";           // settings: on / off of a switch row
inline constexpr const char* SwitchOff = "4507";
inline constexpr const char* FullscreenTitle = "4508";  // settings: fullscreen caption
inline constexpr const char* TheEnd = "4510";           // end card title
inline constexpr int CreditsFirst = 4511;               // end card credits, in order, up to 4519
inline constexpr int CreditsLast = 4519;
inline constexpr const char* CompletedMark = "4520";  // the title's mark of a finished game
}  // namespace TextIds

// ---- Helpers ----
// The table key of a fixed text: its number in decimal ("202" for BtnYes).
inline std::string ToIdText(TextID id) {
    return std::to_string(static_cast<int>(id));
}

// The table key of a chapter's name (the chapter table's NameTextId); missionIndex is the
// MissionName value (0 for Mission1); "" for an index the table lacks.
inline std::string ChapterNameIdText(int missionIndex) {
    const ChapterRow* row = ChapterTable::Find(missionIndex);
    return row ? row->NameTextId : std::string();
}
