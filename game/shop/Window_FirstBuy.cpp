// The gift-pack offer; see Window_FirstBuy.h.
#include "game/shop/Window_FirstBuy.h"
#include "game/core/GoldLedger.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/core/NotificationCenter.h"
#include "game/data/GameDataManager.h"
#include "game/i18n/LanguageManager.h"
#include "game/shop/GameAnalysis.h"
#include "game/shop/IAPManager.h"
#include "game/shop/Window_Store.h"
#include "game/ui/Extension.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"
#include "game/ui/Window_CW.h"

KEYHOLE_REGISTER(Window_FirstBuy) {
    type.Base<WindowBase>();
    type.Field("m_MaskTrans", &Window_FirstBuy::m_MaskTrans);
    type.Field("m_TitleText", &Window_FirstBuy::m_TitleText);
    type.Field("m_ContentText", &Window_FirstBuy::m_ContentText);
    type.Field("m_PriceText", &Window_FirstBuy::m_PriceText);
    type.Field("m_BuyText", &Window_FirstBuy::m_BuyText);
    type.Method("Btn_Buy", &Window_FirstBuy::Btn_Buy);
}

namespace {
using Log = engine::Log;
constexpr const char* kTitleId = "3452";    // "Gift pack"
constexpr const char* kContentId = "3453";  // holds "[num]"
constexpr const char* kBuyId = "3454";      // "Buy"

// A text without the tag comes back unchanged; "[num] + [num]" with 60 becomes "60 + 60".
std::string ReplaceNum(std::string text, int value) {
    const std::string key = "[num]";
    const std::string number = std::to_string(value);
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + number.size()))
        text.replace(at, key.size(), number);
    return text;
}
}  // namespace

// The flag is written by BuyResult below and by PurchaseCredit::Apply for product 1, so a gift
// bought in the store closes this offer as well.
bool Window_FirstBuy::IsBought() {
    return GameDataManager::GetSetttingData("BuyGift", false);
}

Window_FirstBuy* Window_FirstBuy::OpenWindow() {
    if (IsBought()) {
        Log::Info("the gift pack was bought already; its offer stays closed");
        return nullptr;
    }
    // Callers get null for a bought gift and for a missing window manager alike, so the result
    // must be tested before use.
    WindowManager* windows = WindowManager::Instance();
    return windows ? windows->OpenWindow<Window_FirstBuy>(WindowName::Window_FirstBuy) : nullptr;
}

// Open reads the gift's amount and price from the products table, so the table is loaded here if
// nothing has done so yet.
void Window_FirstBuy::Init(WindowName Name) {
    WindowBase::Init(Name);
    if (!IAPManager::Instance().IsConfigLoaded())
        IAPManager::Instance().Init();
    if (m_MaskTrans && UIRoot::Instance)
        UIRoot::Instance->CoverScreen(*m_MaskTrans, UIRoot::CoverBy::SizeDelta);
}

// Texts are fetched anew at each opening, so a language changed in between shows the next time.
// Template references left unset are skipped.
void Window_FirstBuy::Open() {
    WindowBase::Open();
    const LanguageManager& texts = LanguageManager::Instance();
    IAPManager& iap = IAPManager::Instance();
    if (m_TitleText)
        m_TitleText->SetText(texts.GetText(kTitleId));
    if (m_ContentText)
        m_ContentText->SetText(ReplaceNum(texts.GetText(kContentId), iap.GetBuyNumByID(kGiftID)));
    if (m_PriceText)
        m_PriceText->SetText(iap.PriceText(kGiftID));
    if (m_BuyText)
        m_BuyText->SetText(texts.GetText(kBuyId));
}

// OpenWindow has already checked the flag, but the gift can be bought elsewhere while this window
// stands open, so the click checks again.
void Window_FirstBuy::Btn_Buy() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayEffect(SoundName::button);
    // A second gift would be paid for nothing extra: refused once bought.
    if (IsBought()) {
        Log::Warning("the gift pack was bought already; no second purchase");
        Close();
        return;
    }
    // The payment may be answered after this window is destroyed; the Ref then yields null and the
    // handler does nothing.
    engine::Ref<Window_FirstBuy> self(this);
    GameAnalysis::IAPBuyProduct_Analysis(kGiftID, [self](bool success, const IAPResult& result) {
        if (Window_FirstBuy* window = self.Get())
            window->BuyResult(success, result);
    });
}

// A failure and a negative amount both return before the flag is saved, so the window stays open
// and the gift can be tried again.
void Window_FirstBuy::BuyResult(bool isSuss, const IAPResult& result) {
    if (!isSuss)
        return;  // the offer stays, silently
    const int n = result.BuyNum;
    if (n < 0) {
        Log::Error("------内购错误-------");
        return;
    }
    // Saved ahead of the gold and of RefreshItems: the store's gift button hides only if the flag
    // is already set when its rules run. An amount of 0 also uses up the offer, with a notice in
    // place of gold.
    GameDataManager::SaveSetting("BuyGift", "1");
    if (n == 0) {
        if (UIRoot::Instance)
            UIRoot::Instance->ShowFloatingText(TextID::BtnRemoveAd, true);
        Close();
        return;
    }
    Log::Info("------购买成功-------" + std::to_string(n));
    // Exactly one of the two paths may run. The dialog adds the gold itself, so crediting the
    // ledger beside it would pay twice.
    if (Window_CW* dialog = Window_CW::OpenWindow())
        dialog->ShowRewardGold(n);
    else
        GoldLedger::Credit(n);
    // Only a store that is switched on is refreshed; a closed one applies the hide rules when it
    // next opens.
    if (Window_Store* store = Window_Store::GetWindow(); store && store->Owner().ActiveSelf())
        store->RefreshItems();
    Close();
}
