// The chapter object on a chapter template's root: initialises the chapter's popups and panels
// once, and on each Open brings the scene back to the saved state by running the restore stages
// not yet applied to this object (locks, then operations, stage by stage). Chapters derive from
// it and offer hooks (parameterless registered methods) that operations call by name.
#pragma once

#include <functional>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/mission/ChapterLocks.h"
#include "game/mission/ChapterOperationDatas.h"
#include "game/mission/MissionName.h"

class PanelBase;
class PopBase;
class WindowBase;

class MissionBase : public engine::Component {
    KEYHOLE_COMPONENT(MissionBase)

public:
    // ---- in slot order ----
    virtual void Init(MissionName Name);  // once, right after the object is made
    virtual void InitOperation();         // the restore pass
    virtual void Open();                  // each time the chapter is shown
    virtual void Close();                 // each time it is left

    // ---- button actions ----
    void Btn_ClosePanel();                   // "button" sound, then close the top panel
    void Btn_GoToMission(int Missionindex);  // GameManager.GoTo(index, true)

    MissionName GetMissionName() const { return m_MissionName; }
    const ChapterRow* Row() const;  // this chapter's row of the chapter table; none outside it
    int RestoredStages() const { return m_ChapterIndex; }
    WindowBase* Common() const;  // the in-chapter HUD window, once it exists

    // Shows the chapter's name in the HUD; the HUD sets it (unset: nothing).
    static inline std::function<void(MissionBase&)> RefreshHudName;

    // ---- set in the template ----
    std::vector<ChapterOperationDatas> m_OperationDatas;  // per restore stage
    std::vector<ChapterLocks> m_ChapterLocks;             // per restore stage
    bool m_CloseDestroy = false;
    std::vector<engine::Ref<PopBase>> m_Pops;
    std::vector<engine::Ref<PanelBase>> m_Panels;

protected:
    // The table's music and entry milestone; a chapter's Open calls it after MissionBase::Open.
    void StartMusicAndMilestone();
    // Into the chapter the table names as this one's next (ChapterNavigation::Go(next, true)).
    void GoToNextMission();

    MissionName m_MissionName = MissionName::Mission1;
    engine::Ref<WindowBase> m_Common;

private:
    int m_ChapterIndex = 0;  // restore stages already applied to this object
};
