// Chapter 5, the hall of light and the game's end: two mirrors, the curtain and the lamp box send
// three beams that melt the ice around the door piece; a ladder moved between the attic and the
// tower reaches two keys; a balloon drifts in the wind; the mended door plays the finale.
// Progress is the set of operation flags; InitOperation rebuilds the scripted pictures from them.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/mission/ChapterFlags.h"
#include "game/mission/MissionBase.h"

class Mission5 : public MissionBase {
    KEYHOLE_COMPONENT(Mission5)

public:
    static constexpr float kBeamInSeconds = 1.f;
    static constexpr float kBeamOutSeconds = 3.f;
    static constexpr float kBalloonSeconds = 0.5f;

    void Init(MissionName Name) override;
    void Open() override;
    void InitOperation() override;
    void Close() override;  // a later visit starts the finale afresh

    // ---- hooks, called by name by the chapter's operations ----
    void BreakM5Box();
    void RemoveM5Curtain();
    void SetM5Door();
    void GetSetM5Ladder10();  // the ladder stands under the attic shelf again
    void GetSetM5Ladder11();  // the ladder left the attic
    void GetSetM5Ladder20();  // the ladder left the tower
    void GetSetM5Ladder21();  // the ladder stands under the tower hook
    void CloseM5Window();     // the wind stops: the balloon settles

    // ---- button actions ----
    void Btn_SetMirrow1();
    void Btn_SetMirrow2();
    void Btn_MoveBalloon();
    void Btn_Finish();

    // ---- state ----
    bool BeamsPlayed() const { return m_BeamsPlayed; }
    int FinishClicks() const { return m_Step; }

    // ---- set in the template ----
    engine::Ref<engine::SceneObject> m_BalloonTrans;
    engine::Ref<engine::Image> m_GetM5Key3;
    engine::Ref<engine::Image> m_GetM5Key4;
    engine::Ref<engine::Image> m_IceBox;
    engine::Ref<engine::Image> m_GetM5Door2;
    std::vector<engine::Ref<engine::Image>> m_SetMirrowTriggers;
    std::vector<engine::Ref<engine::Image>> m_Mirrows;
    std::vector<engine::Ref<engine::Image>> m_Lights;

private:
    void SetMirrow(int index, const char* item, OperationFlag flag);
    void ChargeLights();       // the beams once all four steps are recorded
    void PlayLights();         // once per chapter object
    void RefreshKey3Clicks();  // reachable while the ladder stands in the attic and the key is there
    void RefreshKey4Clicks();  // reachable while the ladder stands in the tower and the key is there
    static bool AllBeamSteps();

    int m_BallStep = 0;
    int m_Step = 0;
    bool m_BeamsPlayed = false;
    bool m_Finishing = false;  // the closing animation has started
};
