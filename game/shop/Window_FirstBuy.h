// The gift-pack offer (product 1, once per installation). Opened by the HUD's and the title's
// gift buttons, by a failed store purchase, at the first chapter opening of a flagged run and on
// a pause during play; never once "BuyGift" is set. Made from the "Window_FirstBuy" template.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/IAPResult.h"
#include "game/ui/WindowBase.h"

class Window_FirstBuy : public WindowBase {
    KEYHOLE_COMPONENT(Window_FirstBuy)

public:
    static constexpr int kGiftID = 1;

    static Window_FirstBuy* OpenWindow();  // none once the gift was bought
    static bool IsBought();                // "BuyGift" is set

    // ---- lifecycle ----
    void Init(WindowName Name) override;
    void Open() override;

    // ---- buttons ----
    void Btn_Buy();
    void BuyResult(bool isSuss, const IAPResult& result);

    // ---- set in the template ----
    engine::Ref<engine::SceneObject> m_MaskTrans;
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_ContentText;
    engine::Ref<engine::Text> m_PriceText;
    engine::Ref<engine::Text> m_BuyText;
};
