// Chapter 1, the first room: the tutorial that leads a new player click by click, the hooks its
// operations call by name (door handle, bait, dishes, shovel, door), the exit to chapter 2 and
// the start-up fix of an old knife entry in the bag. Tutorial steps whose target cannot act (not
// on screen, not clickable, or a hint step without the HUD or the gold for it) are left out.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/mission/MissionBase.h"

class Mission1 : public MissionBase {
    KEYHOLE_COMPONENT(Mission1)

public:
    static constexpr float kGuideRadius = 60.f;
    static constexpr int kTutorialSteps = 12;

    void Init(MissionName Name) override;
    void Open() override;

    // ---- the tutorial ----
    void ShowGuide();                                 // from step 1
    int GuideStepNow() const { return m_GuideStep; }  // 0: not running; else the step under way
    // One guide click at `Pos` for the step `name`, a frame from now so the screens opened by the
    // last click are up; a step whose target cannot act is left out and `next` runs at once.
    static void GuideClick(engine::Vec2 Pos, const std::string& name, std::function<void()> next);
    static bool GuideTargetReady(const std::string& name);  // a marked object on screen takes presses

    // ---- hooks, called by name by the chapter's operations ----
    void PreSetM1DoorHand();
    void CutM1Brand();
    void CleanM1Dish1() { DeleteRag(); }
    void CleanM1Dish2() { DeleteRag(); }
    void CleanM1Dish3() { DeleteRag(); }
    void CleanM1Dish4() { DeleteRag(); }
    void PreShovelM1Earth();
    void OpenM1Door();
    void DeleteRag();  // the rag goes once all four dishes are clean

    // ---- button action ----
    void Btn_Next();  // the exit arrow

    void ShowNextMissionCursor();  // fades the exit arrow in (door open, all stones in)

    // ---- set in the template ----
    engine::Ref<engine::Image> m_NextMissionCursor;
    engine::Ref<engine::Image> m_SetDoorHandImage;
    engine::Ref<engine::Image> m_ShovelImage;

private:
    void RunStep(int step);  // one step of the chain; each calls the next when it finishes
    void NextStep(int step);
    void ChatStep(const char* paragraph, bool save, int step);

    int m_GuideStep = 0;
    bool m_GuideInterrupted = false;
};
