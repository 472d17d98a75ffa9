// The hint viewer of the chapter on screen: pages through the hints the player bought, one
// picture with its caption at a time, and sells the next hint when the player pages past the
// last bought one (the price is on the button; no confirmation). With nothing bought yet a
// first-purchase panel offers the chapter's first hint. A hint is recorded before it is
// charged, and charged only when the record was written. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hints/TipsInfo.h"
#include "game/ui/WindowBase.h"

class Window_AlreadyBuyTip : public WindowBase {
    KEYHOLE_COMPONENT(Window_AlreadyBuyTip)

public:
    static constexpr float kLastMaskAlpha = 100.f / 255.f;

    // ---- the window ----
    static Window_AlreadyBuyTip* OpenWindow();
    static Window_AlreadyBuyTip* GetWindow();
    void Init(WindowName Name) override;
    void Open() override;
    void Close() override;

    // ---- button actions ----
    void OnBtnPreTouch();
    void OnBtnNextTouch();
    void Btn_FirstPanelBuyTip();
    void Btn_FirstPanelClose();
    void Btn_GoStore();
    void RefreshToalGold();

    // ---- the two tests on a hint ----
    static bool IsCheckOk(const TipsInfo& row);  // every condition operation done; "" never
    static bool IsCanBuy(const TipsInfo& row);   // an empty or undone piece makes it buyable

    // ---- set in the template ----
    engine::Ref<engine::Image> m_TipImage;
    engine::Ref<engine::SceneObject> m_TipImageConent;
    engine::Ref<engine::Text> m_PicName;
    engine::Ref<engine::Text> m_TipText;
    engine::Ref<engine::SceneObject> m_BtnPreImage;
    engine::Ref<engine::SceneObject> m_BtnNextImage;
    engine::Ref<engine::SceneObject> m_NextBuyImage;
    engine::Ref<engine::Text> m_NextTipGold;
    engine::Ref<engine::Image> m_MaskImage;
    engine::Ref<engine::Text> firstCcontentText;
    engine::Ref<engine::Text> m_firstBuyBtnText;
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_TotalGoldText;
    engine::Vec2 m_PictureBox{560.f, 315.f};  // the largest picture size; the aspect decides the rest

    // ---- state, read freely ----
    int m_MissionId = 0;
    std::vector<std::string> nowMisAreadyBuyTipIDs;
    int nowIndex = 0;
    float m_AspectRatio = 0.f;  // width / height of the picture on show

private:
    void ShowTyep();
    void EnterTip();
    void ShowImage(int index);
    void ShowLastImage();
    void ShowBadge(const TipsInfo& row);
    void HideBadge();
    const TipsInfo* EnterFisrtTip() const;
    const TipsInfo* CheckBuy() const;
    std::vector<std::string> ShownBoughtIds() const;  // bought IDs of the chapter that have a row
    bool BuyAndRecord(const TipsInfo& row);           // records, then charges; false: nothing changed

    engine::Ref<engine::SceneObject> tipPanel;
    engine::Ref<engine::SceneObject> firstBuyPanel;
};
