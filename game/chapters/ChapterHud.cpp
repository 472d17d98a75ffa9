// The chapter scripts' view of the HUD; see ChapterHud.h.
#include "game/chapters/ChapterHud.h"

#include <utility>

#include "engine/scene/SceneObject.h"
#include "game/data/GameDataManager.h"
#include "game/hints/TipManager.h"
#include "game/hints/Window_AlreadyBuyTip.h"
#include "game/hints/Window_Common.h"
#include "game/shop/Window_FirstBuy.h"

// Passes the chapter scripts' requests on to the HUD, the gift window and the hint catalogue,
// looking each up afresh on every call. Without a HUD window the skip calls do nothing and the two
// bool methods return false, which lets the tutorial carry on without those steps.
void ChapterHud::ShowSkip(const std::string& SkipID, std::function<void()> SkipCallBack,
                          std::function<bool()> IsUsable) {
    if (Window_Common* hud = Window_Common::GetWindow())
        hud->ShowSkip(SkipID, std::move(SkipCallBack), std::move(IsUsable));
}

void ChapterHud::HideSkip() {
    if (Window_Common* hud = Window_Common::GetWindow())
        hud->HideSkipBtn();
}

bool ChapterHud::OpenGift() {
    if (!Window_Common::GetWindow())
        return false;
    Window_FirstBuy::OpenWindow();
    return true;
}

bool ChapterHud::HintStepsUsable() {
    Window_Common* hud = Window_Common::GetWindow();
    TipManager* tips = TipManager::Existing();
    if (!hud || !hud->Owner().ActiveInHierarchy() || !tips || !tips->GetMissionAreadyBuyTips(1).empty())
        return false;
    // The hint viewer offers the first hint still to be had; the tutorial buys it.
    for (const TipsInfo* row : tips->GetNowMissionAllTipsInfo(1)) {
        // The first buyable row decides alone: with 30 gold and rows costing 50 and then 20, the
        // answer is false, although the second would be affordable.
        if (Window_AlreadyBuyTip::IsCanBuy(*row))
            return GameDataManager::Gold() >= row->Gold();
    }
    return false;
}
