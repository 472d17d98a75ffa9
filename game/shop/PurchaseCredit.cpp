/*
 * Sorts a paid result by its amount: a negative one is refused and zero only shows a notice, both
 * before a flag is saved. For a positive amount the one-time flag is saved first, then the gold is
 * given.
 */
#include "game/shop/PurchaseCredit.h"
#include "game/core/GoldLedger.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/data/GameDataManager.h"
#include "game/i18n/TextID.h"
#include "game/ui/UIRoot.h"
#include "game/ui/Window_CW.h"

bool PurchaseCredit::Apply(const IAPResult& result, engine::Component* storeItem) {
    const int n = result.BuyNum;
    if (n < 0) {
        engine::Log::Error("------内购错误-------");
        return false;
    }
    if (n == 0) {
        if (UIRoot::Instance)
            UIRoot::Instance->ShowFloatingText(TextID::BtnRemoveAd, true);
        return false;
    }
    // StoreItem::Open reads these same two settings to keep the bought button hidden at later
    // openings.
    if (result.ID == 2 || result.ID == 1) {
        GameDataManager::SaveSetting(result.ID == 2 ? "BuyPromotion" : "BuyGift", "1");
        if (storeItem)
            storeItem->Owner().SetActive(false);
    }
    engine::Log::Info("------购买成功-------" + std::to_string(n));
    // The reward dialog adds the gold; without it (no template) it is added here, so a paid
    // purchase is never lost.
    if (Window_CW* dialog = Window_CW::OpenWindow())
        dialog->ShowRewardGold(n);
    else
        GoldLedger::Credit(n);
    return true;
}
