// See ShopHooks.h.
#include "game/boot/ShopHooks.h"

#include "game/boot/GameManager.h"
#include "game/hints/Window_Common.h"
#include "game/shop/AdManager.h"
#include "game/shop/GameAnalysis.h"
#include "game/shop/IAPManager.h"
#include "game/shop/Window_FirstBuy.h"
#include "game/shop/Window_Store.h"
#include "game/ui/WindowHooks.h"

// Points the WindowHooks callbacks at the store window, the ad manager and the purchase manager.
// Each callback looks up its target when it is called, so a store window opened later is still
// found. The two store refreshes and the clue and banner calls do nothing without their target,
// while a reward request always needs an answer and so reports false.
void ShopHooks::Install() {
    WindowHooks::RefreshStoreGold = [] {
        if (Window_Store* store = Window_Store::GetWindow())
            store->RefreshGold();
    };
    WindowHooks::RefreshStoreFreeGold = [] {
        if (Window_Store* store = Window_Store::GetWindow())
            store->UpdateFreeGoldBtn();
    };
    WindowHooks::ShowRewardAd = [](WindowHooks::AdResult result, bool isDisplayForced) {
        if (AdManager* ads = AdManager::Instance) {
            // The result callback is handed over here, so the branch must return before the
            // fallback below could use it again.
            ads->ShowRewardAd(std::move(result), isDisplayForced);
            return;
        }
        if (result)
            result(false);  // no overlay, no video: nothing is paid
    };
    WindowHooks::ShowClueAd = [](bool isDisplayForced) {
        if (AdManager::Instance)
            AdManager::Instance->ShowClueAd(isDisplayForced);
    };
    WindowHooks::HideClueAd = [] {
        if (AdManager::Instance)
            AdManager::Instance->HideClueAd();
    };
    WindowHooks::HideBanner = [] {
        if (AdManager::Instance)
            AdManager::Instance->HideBannerAd();
    };
    WindowHooks::RestorePurchases = [] { IAPManager::Instance().RestoreTransaction(nullptr); };
}
