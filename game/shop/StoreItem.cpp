// One product button; see StoreItem.h.
#include "game/shop/StoreItem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/audio/SoundManager.h"
#include "game/core/LocalClock.h"
#include "game/core/NotificationCenter.h"
#include "game/data/GameDataManager.h"
#include "game/data/SaveText.h"
#include "game/i18n/LanguageManager.h"
#include "game/shop/GameAnalysis.h"
#include "game/shop/IAPManager.h"
#include "game/shop/Tools.h"

KEYHOLE_REGISTER(StoreItem) {
    type.Field("m_ID", &StoreItem::m_ID);
    type.Method("BuyProduct", &StoreItem::BuyProduct);
}

namespace {
// The search resumes behind the inserted number, so a text with several tags has each one filled.
std::string ReplaceNum(std::string text, int value) {
    const std::string key = "[num]";
    const std::string number = std::to_string(value);
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + number.size()))
        text.replace(at, key.size(), number);
    return text;
}

// Null both for a missing child and for a child without a Text. The class relies on this: no
// "TimeText" means no countdown.
engine::Text* TextChild(engine::SceneObject& owner, const char* name) {
    engine::SceneObject* child = owner.FindDescendant(name);
    return child ? child->GetComponent<engine::Text>() : nullptr;
}
}  // namespace

StoreItem::StoreItem() {
    SetWantsUpdate(true);
}

// OnDestroy clears m_Subscribed, so this removal acts only on an object that subscribed but never
// got that call.
StoreItem::~StoreItem() {
    if (m_Subscribed)
        NotificationCenter::Instance().RemoveObserver(this);
}

// The handlers hold a Ref and test it, so a notification that finds the button gone does nothing.
// The raw pointer serves as the key under which both handlers are removed together.
void StoreItem::OnCreate() {
    engine::Ref<StoreItem> self(this);
    NotificationCenter& bus = NotificationCenter::Instance();
    bus.addObserver(
        [self](const std::any& args) {
            if (StoreItem* item = self.Get())
                item->RefreshPrice(args);
        },
        this, NotificationName::RefreshGlod);
    bus.addObserver(
        [self](const std::any& args) {
            if (StoreItem* item = self.Get())
                item->RefreshLanganger(args);
        },
        this, NotificationName::RefreshLanguage);
    m_Subscribed = true;
}

void StoreItem::OnDestroy() {
    if (m_Subscribed)
        NotificationCenter::Instance().RemoveObserver(this);
    m_Subscribed = false;
}

void StoreItem::FindTexts() {
    engine::Text* title = TextChild(Owner(), "TitleText");
    m_TitleText = title ? title : TextChild(Owner(), "NumText");
    m_MoneyText = TextChild(Owner(), "MoneyText");
    m_TimeText = TextChild(Owner(), "TimeText");
}

// Window_Store::RefreshItems activates the button and then calls this, so the code here only ever
// hides. FindTexts must come first because HasCountdown depends on the text it finds.
void StoreItem::Open() {
    FindTexts();
    bool hidden = false;
    if (HasCountdown()) {
        const std::int64_t now = LocalClock::Now().serverTime;
        // A missing or unreadable stamp counts as now, which leaves the full 14400 seconds. With
        // install 1000 and now 5000 the deadline is 15400 and 10400 seconds remain; with now 400,
        // before the install time, the deadline is 14800 and the rest is capped at 14400.
        const std::int64_t install =
            SaveText::ParseInt64(GameDataManager::GetSetttingData("InstallTime", "")).value_or(now);
        // A clock set back never stretches the offer beyond its length, nor brings it back once ended.
        m_Deadline = std::min(install, now) + kPromotionSeconds;
        m_TimeLeft = static_cast<double>(m_Deadline - now);
        m_OpenRealTime = engine::Time::RealTime();
        if (m_TimeLeft <= 0)
            EndPromotion();
        // Read after EndPromotion may have set the key, so an offer found expired in this call is
        // hidden in this call too.
        if (GameDataManager::GetSetttingData(kEndedKey, false) ||
            GameDataManager::GetSetttingData("BuyPromotion", false))
            hidden = true;
    }
    if (m_ID == 1 && GameDataManager::GetSetttingData("BuyGift", false))
        hidden = true;
    if (hidden)
        Owner().SetActive(false);
    LanguageTitle();
    m_Item = IAPManager::Instance().GetIAPItemByID(m_ID);
    if (HasCountdown() && !hidden)
        OnUpdate();  // the countdown reads right on the first frame
}

// Called on opening and by both notifications. The text references are empty until Open has run,
// so an earlier notification changes nothing.
void StoreItem::LanguageTitle() {
    IAPManager& iap = IAPManager::Instance();
    if (engine::Text* title = m_TitleText.Get())
        title->SetText(
            ReplaceNum(LanguageManager::Instance().GetText(TextID::BtnBuyGold), iap.GetBuyNumByID(m_ID)));
    if (engine::Text* money = m_MoneyText.Get())
        money->SetText(iap.PriceText(m_ID));
}

void StoreItem::RefreshPrice(const std::any& /*obj*/) {
    LanguageTitle();
}

void StoreItem::RefreshLanganger(const std::any& /*obj*/) {
    LanguageTitle();
}

// The time left as measured from the opening, and never beyond the deadline on the local clock
// (the clock can be moved while the store is open).
double StoreItem::Remaining() const {
    // With 100 seconds left at opening and 30 seconds of real time gone this is 70; if the clock
    // was meanwhile moved ahead and gives 40, the result is 40. Moving the clock back raises only
    // the second value, so it gains no time.
    const double fromOpening = m_TimeLeft - (engine::Time::RealTime() - m_OpenRealTime);
    const double byClock = static_cast<double>(m_Deadline - LocalClock::Now().serverTime);
    return std::min(fromOpening, byClock);
}

void StoreItem::OnUpdate() {
    engine::Text* time = m_TimeText.Get();
    if (!time)
        return;
    const double r = Remaining();
    // The cast drops the fraction: 1.2 seconds still count as running, 0.9 as over, so the button
    // hides instead of showing "00:00".
    if (m_TimeLeft > 0 && static_cast<long long>(r) > 0) {
        time->SetText(Tools::FormatTime(r));
        return;
    }
    EndPromotion();
    Owner().SetActive(false);
}

// Open and OnUpdate can both get here for the same offer; the check saves the setting only the
// first time.
void StoreItem::EndPromotion() {
    if (!GameDataManager::GetSetttingData(kEndedKey, false))
        GameDataManager::SaveSetting(kEndedKey, "1");
}

void StoreItem::BuyProduct() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffect(SoundName::button);
    // The answer can arrive after the store's objects are gone, hence a Ref and a copied number
    // instead of the raw pointer.
    engine::Ref<StoreItem> self(this);
    const int id = m_ID;
    GameAnalysis::IAPBuyProduct_Analysis(id, [self, id](bool success, const IAPResult& result) {
        if (StoreItem* item = self.Get())
            item->BuyResult(id, success, result);
    });
}

void StoreItem::BuyResult(int /*ID*/, bool isSuss, const IAPResult& result) {
    if (!OnBuyCallBack) {
        engine::Log::Error("-----------请设置 OnBuyCallBack 回调!---------------");
        return;
    }
    // Window_Store::Init sets the callback. A copy is called, so a handler that replaces
    // OnBuyCallBack does not destroy the function it is running in.
    BuyCallBack call = OnBuyCallBack;
    call(isSuss, result, this);
}
