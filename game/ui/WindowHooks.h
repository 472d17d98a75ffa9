// Calls from the settings and dialog windows into screens and services that stand
// outside the UI framework (store, hint list, HUD, advertising, hints, purchases, chat, the
// publisher SDK). Each is set by its owner when that owner starts; unset, the caller does the
// safe thing stated beside it. Header only; main thread only.
#pragma once

#include <functional>
#include <string>

class WindowHooks {
public:
    // ---- store, hint list, HUD, title (unset: nothing to refresh) ----
    static inline std::function<void()> RefreshStoreGold;      // the store's gold label
    static inline std::function<void()> RefreshStoreFreeGold;  // the store's free-gold button
    static inline std::function<void()> RefreshTipsGold;       // the hint list's gold label
    static inline std::function<void()> NotifyHud;             // Window_Common.Notify
    static inline std::function<void()> RefreshHudLanguage;    // Window_Common.RefreshLanguageText
    static inline std::function<void()> RefreshTitleLanguage;  // Window_Start.RefreshLanguage

    // ---- advertising (unset: no video, so nothing is granted; the rest does nothing) ----
    using AdResult = std::function<void(bool success)>;
    static inline std::function<void(AdResult result, bool isDisplayForced)> ShowRewardAd;
    static inline std::function<void(bool isDisplayForced)> ShowClueAd;  // the pause advertisement
    static inline std::function<void()> HideClueAd;
    static inline std::function<void()> HideBanner;

    // ---- hints and purchases (unset: nothing) ----
    static inline std::function<void()> ClearTips;         // TipManager.ClearData
    static inline std::function<void()> RestorePurchases;  // IAPManager.RestoreTransaction

    // ---- chat (unset: logged, the story step is skipped) ----
    static inline std::function<bool(const std::string& paragraphId, bool isSave)>
        ChargeStartChat;  // true: it started
    static inline std::function<void(std::function<void()> finished)> SetChatFinish;
    static inline std::function<void()> CloseChat;

    static void Reset() {
        RefreshStoreGold = nullptr;
        RefreshStoreFreeGold = nullptr;
        RefreshTipsGold = nullptr;
        NotifyHud = nullptr;
        RefreshHudLanguage = nullptr;
        RefreshTitleLanguage = nullptr;
        ShowRewardAd = nullptr;
        ShowClueAd = nullptr;
        HideClueAd = nullptr;
        HideBanner = nullptr;
        ClearTips = nullptr;
        RestorePurchases = nullptr;
        ChargeStartChat = nullptr;
        SetChatFinish = nullptr;
        CloseChat = nullptr;
    }

    // Runs a hook if it is set.
    template <class F, class... Args>
    static void Call(const F& hook, Args&&... args) {
        if (hook)
            hook(std::forward<Args>(args)...);
    }
};
