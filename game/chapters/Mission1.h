// Chapter 1, the first room: the hooks its operations call by name (door handle, bait, dishes,
// shovel, door), the exit to chapter 2 and the start-up fix of an old knife entry in the bag.
// The tutorial, the chapter's popups and its drawer lock are built on top of this later.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/mission/MissionBase.h"

class Mission1 : public MissionBase {
    KEYHOLE_COMPONENT(Mission1)

public:
    void Init(MissionName Name) override;
    void Open() override;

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

    // ---- set in the template ----
    engine::Ref<engine::Image> m_NextMissionCursor;
    engine::Ref<engine::Image> m_SetDoorHandImage;
    engine::Ref<engine::Image> m_ShovelImage;
};
