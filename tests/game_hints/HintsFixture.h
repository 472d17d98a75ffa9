// The chapter fixture plus the hint and skip managers on small tables, a chapter object on
// screen, and the HUD and hint viewer built in code with the parts their templates name.
#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/NotificationCenter.h"
#include "game/hints/SkipManager.h"
#include "game/hints/TipManager.h"
#include "game/hints/Window_AlreadyBuyTip.h"
#include "game/hints/Window_Common.h"
#include "game/i18n/LanguageManager.h"
#include "game/mission/MissionBase.h"
#include "game/platform/AndroidJavaClassMgr.h"
#include "game/platform/VeltrixSDK.h"
#include "tests/game_mission/ChapterFixture.h"

// Chapter 1: three hints; 1_3 has no condition (always buyable, never solved). One chapter-2 hint.
inline const char* kTips = R"({"tipConfig":[
{"ID":"1_1","PicName":"P1","UseGold":2,"UseGold_Free":0,"Condition":"OpA","InScene":"","Des":""},
{"ID":"1_2","PicName":"P2","UseGold":3,"UseGold_Free":1,"Condition":"OpB,OpC","InScene":"","Des":""},
{"ID":"1_3","PicName":"P3","UseGold":1,"UseGold_Free":0,"Condition":"","InScene":"","Des":""},
{"ID":"2_1","PicName":"P4","UseGold":5,"UseGold_Free":0,"Condition":"OpD","InScene":"","Des":""}]})";
// Hint 1_1 alone has a caption row; asking for the caption of 1_2 gives empty text, which the
// catalogue tests rely on.
inline const char* kWords = R"({"tipsword":[{"ID":"1_1","TextCN":"中","TextEN":"en","TextJP":"日"}]})";
// The two prices differ on purpose: S1 costs 1 under IAPTYPE::Free and 3 under the other purchase
// types tested, so a mix-up of the fields shows.
inline const char* kSkips = R"({"skipConfig":[{"ID":"S1","UseGold":3,"UseGold_Free":1,"Des":""}]})";

// Puts the hint and skip managers, a chapter and two hand-built windows into a known state before
// a test. SetUp loads the small tables into the singletons, places a MissionBase on the mission
// panel, then builds the HUD and the viewer and registers both with WindowManager, so code that
// looks windows up by name finds these. The managers outlive a test, so SetUp loads them anew each
// time.
class HintsFixture : public ChapterFixture {
protected:
    void SetUp() override {
        ChapterFixture::SetUp();
        // The notification centre is shared by the whole process; an observer left by an earlier
        // test would otherwise be called in this one.
        NotificationCenter::Instance().Clear();
        // Set before any price is read: under Dravo hint 1_2 costs 3, under Free it would cost 1.
        VeltrixSDK::Instance()->m_IAPtype = IAPTYPE::Dravo;
        m_Tips = TipManager::Instance();
        // Init also reads the bought list from the "GameTips" save, so a test that writes that
        // file itself has to call Init again.
        m_Tips->Init(std::string(kTips));
        m_Tips->InitTipWord(std::string(kWords));
        m_Skips = SkipManager::Instance();
        m_Skips->InitText(std::string(kSkips));
        engine::SceneObject* chapter = m_Missions->m_MissionPanel->CreateChild("Mission1");
        // The viewer works on the chapter held here; with a null m_MissionNow it closes at once.
        m_Missions->m_MissionNow = chapter->AddComponent<MissionBase>();
        m_Hud = MakeHud();
        m_Viewer = MakeViewer();
    }
    void TearDown() override {
        // Observers go before the base teardown, so a notification raised during it cannot reach
        // this test's windows.
        NotificationCenter::Instance().Clear();
        AndroidJavaClassMgr::SetTestPackageName("");
        ChapterFixture::TearDown();
    }

    // Raycasts are off so that a label lying over a button leaves the press to the button.
    static engine::Text* AddText(engine::SceneObject& parent, const std::string& name) {
        auto* text = parent.CreateChild(name)->AddComponent<engine::Text>();
        text->SetRaycastTarget(false);
        return text;
    }
    // The position matters to the tests: the click-effect test presses at {400, 250}, where the
    // free-gold button stands, and at {0, 0}, which has to stay clear of buttons.
    static engine::SceneObject* AddButton(engine::SceneObject& parent, const std::string& name,
                                          engine::Vec2 pos) {
        engine::SceneObject* b = parent.CreateChild(name);
        b->Rect().SetSizeDelta({80.f, 80.f});
        b->Rect().SetAnchoredPosition(pos);
        b->AddComponent<engine::Image>();
        b->AddComponent<engine::Button>();
        return b;
    }

    // The references are filled and the window registered before Init runs. A new part has to be
    // created above that call too, or Init would run with it still null.
    Window_Common* MakeHud() {
        engine::SceneObject* root = m_Root->WindowPanel(Depth::Down)->CreateChild("Window_Common");
        // Anchors from 0,0 to 1,1 stretch the root over its parent panel.
        root->Rect().SetAnchorMin({0.f, 0.f});
        root->Rect().SetAnchorMax({1.f, 1.f});
        auto* hud = root->AddComponent<Window_Common>();
        hud->m_MissionNameText = AddText(*root, "Name");
        hud->m_TotalGold = AddText(*root, "Gold");
        hud->m_SkipBtn = AddButton(*root, "Skip", {-400.f, -200.f});
        hud->m_SkipNumText = AddText(*hud->m_SkipBtn, "Price");
        hud->m_SkipText = AddText(*hud->m_SkipBtn, "Label");
        hud->m_FreeGoldBtn = AddButton(*root, "FreeGold", {400.f, 250.f});
        hud->m_GiftBuyBtn = AddButton(*root, "Gift", {300.f, 250.f});
        hud->m_OppoGo = root->CreateChild("Oppo");
        engine::SceneObject* effect = root->CreateChild("ClickEffect");
        auto* ring = effect->AddComponent<engine::Image>();
        // The ring must not take pointer hits, or a press on an otherwise empty screen could land
        // on the effect itself.
        ring->SetRaycastTarget(false);
        hud->m_ClickEffectTrans = ring;
        WindowManager::Instance()->m_WindowDic[WindowName::Window_Common] = hud;
        hud->Init(WindowName::Window_Common);
        return hud;
    }

    // Builds both faces of the viewer under one root: TipsPanel for paging and FirstBuyPanel for
    // the first purchase. The tests find the panels by these child names, so renaming one breaks
    // Panel().
    Window_AlreadyBuyTip* MakeViewer() {
        engine::SceneObject* root = m_Root->WindowPanel(Depth::Mid)->CreateChild("Window_AlreadyBuyTip");
        auto* viewer = root->AddComponent<Window_AlreadyBuyTip>();
        engine::SceneObject* tips = root->CreateChild("TipsPanel");
        engine::SceneObject* first = root->CreateChild("FirstBuyPanel");
        engine::SceneObject* holder = tips->CreateChild("Holder");
        viewer->m_TipImageConent = holder;
        viewer->m_TipImage = holder->CreateChild("Picture")->AddComponent<engine::Image>();
        viewer->m_PicName = AddText(*tips, "PicName");
        viewer->m_TipText = AddText(*tips, "Caption");
        viewer->m_BtnPreImage = tips->CreateChild("Pre");
        viewer->m_BtnNextImage = tips->CreateChild("Next");
        viewer->m_NextBuyImage = viewer->m_BtnNextImage->CreateChild("Badge");
        viewer->m_NextTipGold = AddText(*viewer->m_NextBuyImage, "Price");
        viewer->m_MaskImage = tips->CreateChild("Mask")->AddComponent<engine::Image>();
        viewer->firstCcontentText = AddText(*first, "Content");
        viewer->m_firstBuyBtnText = AddText(*first, "Price");
        viewer->m_TitleText = AddText(*root, "Title");
        viewer->m_TotalGoldText = AddText(*root, "Gold");
        WindowManager::Instance()->m_WindowDic[WindowName::Window_AlreadyBuyTip] = viewer;
        viewer->Init(WindowName::Window_AlreadyBuyTip);
        // Hidden after Init, so the viewer is active in a test once OpenWindow has shown it, and a
        // later inactive root means it closed.
        root->SetActive(false);
        return viewer;
    }

    // An empty reference counts as inactive. ActiveSelf is the object's own flag: the price badge
    // can report true while the next button above it is hidden.
    bool Active(const engine::Ref<engine::SceneObject>& object) const {
        return object && object->ActiveSelf();
    }
    // The name must be a direct part of the viewer such as "TipsPanel"; the result of Find is used
    // without a null check.
    bool Panel(const char* name) const { return m_Viewer->Owner().Find(name)->ActiveSelf(); }

    TipManager* m_Tips = nullptr;
    SkipManager* m_Skips = nullptr;
    Window_Common* m_Hud = nullptr;
    Window_AlreadyBuyTip* m_Viewer = nullptr;
};
