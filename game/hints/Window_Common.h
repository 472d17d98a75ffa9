// The in-chapter HUD: the chapter's name, the player's gold and the chapter's buttons (hints,
// skip, menu, back out of a panel or popup, store, gift pack, free gold), and a small click
// effect where the player taps empty screen. Opened at each chapter start, closed on the way
// back to the title. Hears RefreshGlod for its whole life, so a refresh while it is hidden
// still lands. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mission/MissionName.h"
#include "game/ui/WindowBase.h"

class Window_Common : public WindowBase {
    KEYHOLE_COMPONENT(Window_Common)

public:
    Window_Common();
    ~Window_Common() override;

    // ---- the window ----
    static Window_Common* OpenWindow();
    static Window_Common* GetWindow();  // none until first opened
    void Init(WindowName Name) override;
    void Open() override;

    // ---- refreshes ----
    void Notify();  // buttons and gold; every RefreshGlod calls it
    void RefreshName(MissionName Mission);
    void RefreshLanguageText();

    // ---- skips ----
    // Offers a skip priced by the skip table. `IsUsable` (optional) tells at press time whether
    // the puzzle still needs the skip (its lock exists and is closed); a skip without a price
    // row is not offered.
    void ShowSkip(const std::string& SkipID, std::function<void()> SkipCallBack,
                  std::function<bool()> IsUsable = {});
    void HideSkipBtn();
    bool HasSkip() const { return static_cast<bool>(m_SkipCallBack); }

    // ---- button actions ----
    void Btn_Help();
    void Btn_Reveal();  // rings what can be pressed, for two seconds
    void Btn_Skip();
    void Btn_BackToStart();
    void Btn_PanelClose();
    void Btn_PopClose();
    void Btn_Shop();
    void Btn_Gift();
    void Btn_FreeGold();
    void Btn_Open_leisureGameSubject();

    // ---- set in the template ----
    engine::Ref<engine::Text> m_MissionNameText;
    engine::Ref<engine::Text> m_TotalGold;
    engine::Ref<engine::SceneObject> m_SkipBtn;
    engine::Ref<engine::Text> m_SkipNumText;
    engine::Ref<engine::Text> m_SkipText;
    engine::Ref<engine::SceneObject> m_FreeGoldBtn;
    engine::Ref<engine::SceneObject> m_RevealBtn;  // shown while the hotspot option is on
    engine::Ref<engine::SceneObject> m_GiftBuyBtn;
    engine::Ref<engine::SceneObject> m_OppoGo;
    engine::Ref<engine::Image> m_ClickEffectTrans;
    engine::Ref<engine::Image> m_SkipImage;            // carried, not used
    engine::Ref<engine::SceneObject> m_PanelCloseBtn;  // shown only while a panel is open
    engine::Ref<engine::SceneObject> m_PopCloseBtn;    // shown only while a popup is open

    // ---- state, read freely ----
    std::string m_MissionNameID;
    int m_SkipNum = 0;
    std::string m_SkipID;
    int ClickEffects() const { return m_ClickEffects; }  // taps on empty screen so far

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void ShowGold();
    void ClickEffect();
    void RefreshCloseBtns();  // "<" and "X" only where they act

    engine::Sequence m_ClickTweener;
    std::function<void()> m_SkipCallBack;
    std::function<bool()> m_SkipUsable;
    unsigned long long m_SeenPresses = 0;
    bool m_PressesSeen = false;
    int m_ClickEffects = 0;
};
