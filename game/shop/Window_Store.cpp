// The gold store; see Window_Store.h.
#include "game/shop/Window_Store.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/core/NotificationCenter.h"
#include "game/data/GameDataManager.h"
#include "game/i18n/LanguageManager.h"
#include "game/platform/AndroidJavaClassMgr.h"
#include "game/shop/IAPManager.h"
#include "game/shop/PurchaseCredit.h"
#include "game/shop/ShopSettings.h"
#include "game/shop/StoreItem.h"
#include "game/shop/Window_FirstBuy.h"
#include "game/ui/Extension.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"
#include "game/ui/Window_CW.h"

KEYHOLE_REGISTER(Window_Store) {
    type.Base<WindowBase>();
    type.Field("m_MaskTrans", &Window_Store::m_MaskTrans);
    type.Field("m_GoldGo", &Window_Store::m_GoldGo);
    type.Field("m_GoldText", &Window_Store::m_GoldText);
    type.Field("m_TitleText", &Window_Store::m_TitleText);
    type.Field("m_FreeGoldText", &Window_Store::m_FreeGoldText);
    type.Field("m_FreeGoldBtn", &Window_Store::m_FreeGoldBtn);
    type.Field("m_AppraiseText", &Window_Store::m_AppraiseText);
    type.Method("Btn_FreeGold", &Window_Store::Btn_FreeGold);
    type.Method("Btn_Appraise", &Window_Store::Btn_Appraise);
}

namespace {
using Log = engine::Log;

// A title window that exists but is switched off, itself or through a parent, counts as not shown.
bool TitleWindowShown() {
    WindowManager* windows = WindowManager::Existing();
    WindowBase* start = windows ? windows->FindWindow(WindowName::Window_Start) : nullptr;
    return start && start->Owner().ActiveInHierarchy();
}
}  // namespace

Window_Store* Window_Store::OpenWindow() {
    WindowManager* windows = WindowManager::Instance();
    return windows ? windows->OpenWindow<Window_Store>(WindowName::Window_Store) : nullptr;
}

// Only looks the window up and never opens it. The dynamic_cast keeps null as null, so callers
// make a single test.
Window_Store* Window_Store::GetWindow() {
    WindowManager* windows = WindowManager::Existing();
    WindowBase* window = windows ? windows->FindWindow(WindowName::Window_Store) : nullptr;
    return dynamic_cast<Window_Store*>(window);
}

void Window_Store::Init(WindowName Name) {
    WindowBase::Init(Name);
    // The spinner's overlay normally initialises the manager first; a store without it still prices.
    if (!IAPManager::Instance().IsConfigLoaded())
        IAPManager::Instance().Init();
    if (m_MaskTrans && UIRoot::Instance)
        UIRoot::Instance->CoverScreen(*m_MaskTrans, UIRoot::CoverBy::SizeDelta);
    // Callbacks are attached here and not in Open, so a StoreItem added after Init would have none
    // and would only log an error on its answer. The Ref covers a store destroyed while a payment
    // waits.
    engine::Ref<Window_Store> self(this);
    for (StoreItem* item : Items()) {
        item->OnBuyCallBack = [self](bool isSuss, const IAPResult& result, StoreItem* storeItem) {
            if (Window_Store* store = self.Get())
                store->BuyPuoductCall(isSuss, result, storeItem);
        };
    }
}

// RefreshItems depends on hidden buttons being in this list, since it has to switch them on again.
std::vector<StoreItem*> Window_Store::Items() const {
    std::vector<StoreItem*> items;
    Owner().GetComponentsInChildren<StoreItem>(items, true);
    return items;
}

void Window_Store::Open() {
    WindowBase::Open();
    if (m_GoldGo)
        m_GoldGo->SetActive(IAPManager::Instance().Type() != IAPTYPE::Free);
    RefreshGold();
    // The window's own labels are rewritten only when the language differs from the one last
    // shown. The product buttons refill their texts at every opening through RefreshItems.
    const int language = LanguageManager::Instance().CurrentLanguage();
    if (language != m_NowLanguage) {
        m_NowLanguage = language;
        if (m_TitleText)
            Extension::SetText(*m_TitleText, TextID::StoreTitle);
        if (m_FreeGoldText)
            Extension::SetText(*m_FreeGoldText, TextID::BtnFreeGold);
        if (m_AppraiseText)
            Extension::SetText(*m_AppraiseText, TextID::BtnAppraise);
    }
    UpdateFreeGoldBtn();
    RefreshItems();
}

// The order matters: StoreItem::Open can hide a button but does not show one, so activating
// afterwards would undo its rules.
void Window_Store::RefreshItems() {
    for (StoreItem* item : Items()) {
        // Shown again first: a rule that no longer holds (progress deleted) must not keep it hidden.
        item->Owner().SetActive(true);
        item->Open();
    }
}

void Window_Store::RefreshGold() {
    if (m_GoldText)
        m_GoldText->SetText(std::to_string(GameDataManager::Gold()));
}

// The limit is inclusive: at 20 videos the button still shows, at 21 it is hidden. A finished
// "Mission2Finish" hides it at any count. The package test comes last so that it overrides both.
void Window_Store::UpdateFreeGoldBtn() {
    if (m_FreeGoldBtn) {
        bool shown = GameDataManager::AdCount() <= ShopSettings::kAdLimit;
        if (GameDataManager::GetSetttingData("Mission2Finish", false))
            shown = false;
        m_FreeGoldBtn->SetActive(shown);
    }
    if (AndroidJavaClassMgr::Instance().GetPackageName() == ShopSettings::kNoFreeGoldPackageName) {
        if (m_FreeGoldBtn)
            m_FreeGoldBtn->SetActive(false);
    }
}

void Window_Store::Btn_FreeGold() {
    SoundManager::PlayButton();
    Window_CW* dialog = Window_CW::OpenWindow();
    if (!dialog)
        return;
    // With AiBei the tenth video still passes and a count of 11 is refused; other types refuse
    // from 21, and Free is not limited. UpdateFreeGoldBtn knows only the limit of 20, so under
    // AiBei the button can be visible at 11 to 20 while a tap answers that the limit is reached.
    const IAPTYPE type = IAPManager::Instance().Type();
    const int limit = type == IAPTYPE::AiBei ? ShopSettings::kAdLimitAiBei : ShopSettings::kAdLimit;
    if (type != IAPTYPE::Free && GameDataManager::AdCount() > limit) {
        dialog->ShowAdEnough();
        return;
    }
    dialog->ShowADConfirm(1);
}

void Window_Store::Btn_Appraise() {
    SoundManager::PlayButton();
    if (Window_CW* dialog = Window_CW::OpenWindow())
        dialog->ShowAppraiseConfirm(1);
}

// Reached through StoreItem::BuyResult for both outcomes. A failure changes no gold and ends here,
// at most leading to the gift offer.
void Window_Store::BuyPuoductCall(bool isSuss, const IAPResult& iAPResult, StoreItem* storeItem) {
    if (!isSuss) {
        // A cancelled or refused payment is the player's or the channel's answer, not a fault.
        Log::Warning("购买失败!");
        if (UIRoot::Instance)
            UIRoot::Instance->ShowFloatingText(TextID::PurchaseFailed, true);
        // The gift is offered after a failed purchase only away from the title window, once
        // "WatchChat30" is set, and while the gift is unbought. A failed purchase of product 1 is
        // left out, or refusing the gift would bring up the same offer again.
        if (!TitleWindowShown() && GameDataManager::GetOpreationData("WatchChat30") &&
            !GameDataManager::GetSetttingData("BuyGift", false) && iAPResult.ID != 1) {
            Window_FirstBuy::OpenWindow();
        }
        return;
    }
    // False means no gold was given, for an amount of 0 as well as a negative one, so neither the
    // display nor the listeners need an update.
    if (!PurchaseCredit::Apply(iAPResult, storeItem))
        return;
    RefreshGold();
    // Subscribed product buttons respond by rewriting their title and price; this window's own
    // gold text is not updated by that and is set directly above.
    NotificationCenter::Instance().DoNotificationCenter(NotificationName::RefreshGlod);
}
