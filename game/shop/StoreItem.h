// One product button of the gold store; m_ID (the product number) is set in the store's
// template. Product 1 (gift pack) hides once bought; a button with a "TimeText" child is the
// promotion, which counts down to 4 hours after the first start and hides when bought or over.
// Texts follow RefreshGlod and RefreshLanguage on the event bus.
#pragma once

#include <any>
#include <cstdint>
#include <functional>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/IAPResult.h"

struct IAPItem;

class StoreItem : public engine::Component {
    KEYHOLE_COMPONENT(StoreItem)

public:
    using BuyCallBack = std::function<void(bool isSuss, const IAPResult& result, StoreItem* item)>;
    static constexpr std::int64_t kPromotionSeconds = 14400;
    static constexpr const char* kEndedKey = "PromotionEnded";  // setting: the offer ran out once

    StoreItem();
    ~StoreItem() override;

    void Open();        // finds its texts, applies the hide rules, fills title and price
    void BuyProduct();  // the button's click
    void BuyResult(int ID, bool isSuss, const IAPResult& result);
    void RefreshPrice(const std::any& obj);
    void RefreshLanganger(const std::any& obj);
    void LanguageTitle();

    bool HasCountdown() const { return m_TimeText.Get() != nullptr; }
    double TimeLeft() const { return m_TimeLeft; }

    int m_ID = 0;
    BuyCallBack OnBuyCallBack;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void FindTexts();
    double Remaining() const;
    void EndPromotion();  // remembered, so a clock set back cannot bring the offer back

    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_MoneyText;
    engine::Ref<engine::Text> m_TimeText;
    const IAPItem* m_Item = nullptr;
    double m_TimeLeft = 0.0;
    double m_OpenRealTime = 0.0;
    std::int64_t m_Deadline = 0;
    bool m_Subscribed = false;
};
