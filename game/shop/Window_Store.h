// The gold store: the player's gold, a row of product buttons (StoreItem, one per product number
// set in the template), the free-gold (video) and rating buttons (no remove-ads caption: the
// game shows no ads a purchase could remove).
// Opened by the title, settings, HUD, hint viewer and the not-enough-gold dialog; made from the
// "Window_Store" template on first opening and kept. Purchases are credited only through the
// reward dialog (Window_CW::ShowRewardGold). Main thread only.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/IAPResult.h"
#include "game/ui/WindowBase.h"

class StoreItem;

class Window_Store : public WindowBase {
    KEYHOLE_COMPONENT(Window_Store)

public:
    static Window_Store* OpenWindow();  // makes it on first use; none without a template
    static Window_Store* GetWindow();   // the made store, open or closed; none if never made

    // ---- lifecycle ----
    void Init(WindowName Name) override;
    void Open() override;

    // ---- buttons ----
    void Btn_FreeGold();
    void Btn_Appraise();

    // ---- purchases and refreshes ----
    void BuyPuoductCall(bool isSuss, const IAPResult& iAPResult, StoreItem* storeItem);
    void UpdateFreeGoldBtn();
    void RefreshGold();   // the gold count
    void RefreshItems();  // the product buttons' hide rules and texts again
    std::vector<StoreItem*> Items() const;

    // ---- set in the template ----
    engine::Ref<engine::SceneObject> m_MaskTrans;  // the dimming mask, sized to the full screen
    engine::Ref<engine::SceneObject> m_GoldGo;     // the gold display group
    engine::Ref<engine::Text> m_GoldText;
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_FreeGoldText;
    engine::Ref<engine::SceneObject> m_FreeGoldBtn;
    engine::Ref<engine::Text> m_AppraiseText;

private:
    int m_NowLanguage = 0;
};
