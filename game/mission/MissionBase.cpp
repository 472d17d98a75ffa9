// See MissionBase.h.
#include "game/mission/MissionBase.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/SoundManager.h"
#include "game/core/ChapterNavigation.h"
#include "game/data/GameDataManager.h"
#include "game/mission/ChapterLock.h"
#include "game/mission/MissionManager.h"
#include "game/mission/OperationBase.h"
#include "game/mission/PanelBase.h"
#include "game/mission/PopBase.h"
#include "game/shop/GameAnalysis.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"

// Restores, shows and hides one chapter object and starts its music. Init resolves the HUD window
// and prepares popups and panels; Open then applies the pending restore stages before showing the
// object, and Close hides it and has MissionManager close its panels and popups. The restore
// passes share m_ChapterIndex, which is compared with the saved chapter index, so a reopened
// object replays only what it has not seen yet.
KEYHOLE_REGISTER(MissionBase) {
    type.Field("m_OperationDatas", &MissionBase::m_OperationDatas);
    type.Field("m_ChapterLocks", &MissionBase::m_ChapterLocks);
    type.Field("m_CloseDestroy", &MissionBase::m_CloseDestroy);
    type.Field("m_Pops", &MissionBase::m_Pops);
    type.Field("m_Panels", &MissionBase::m_Panels);
    type.Method("Btn_ClosePanel", &MissionBase::Btn_ClosePanel);
    type.Method("Btn_GoToMission", &MissionBase::Btn_GoToMission);
}

WindowBase* MissionBase::Common() const {
    if (m_Common)
        return m_Common.Get();
    // Reached when the window did not exist yet during Init or has gone since. The result is not
    // stored, so the lookup repeats on each call until Init runs again.
    WindowManager* windows = WindowManager::Existing();
    return windows ? windows->FindWindow(WindowName::Window_Common) : nullptr;
}

void MissionBase::Init(MissionName Name) {
    m_MissionName = Name;
    if (WindowManager* windows = WindowManager::Existing())
        m_Common = windows->FindWindow(WindowName::Window_Common);
    for (const auto& pop : m_Pops) {
        if (PopBase* p = pop.Get())
            p->Init({});
    }
    for (const auto& panel : m_Panels) {
        if (PanelBase* p = panel.Get())
            p->Init();
    }
}

// Applies the half-open range from m_ChapterIndex to the saved index. With 1 applied and a saved
// index of 3, stages 1 and 2 run, in that order; if only two operation stages exist, just stage 1
// runs, yet the count still becomes 3. When the saved index is lower, nothing runs and the count
// moves back.
void MissionBase::InitOperation() {
    const int c = GameDataManager::ChapterIndex();
    for (int i = m_ChapterIndex; i < static_cast<int>(m_OperationDatas.size()) && i < c; ++i) {
        // A stage without a lock list restores only its operations.
        if (i < static_cast<int>(m_ChapterLocks.size())) {
            for (ChapterLock& lock : m_ChapterLocks[static_cast<std::size_t>(i)].m_Locks) lock.Init();
        }
        for (const auto& op : m_OperationDatas[static_cast<std::size_t>(i)].m_ChapterOperationDatas) {
            if (OperationBase* operation = op.Get())
                operation->Init();
        }
    }
    m_ChapterIndex = c;
}

void MissionBase::Open() {
    GameDataManager::unLockCount = 0;
    // Stages must be applied before the object is activated below, so that it is shown with its
    // puzzle state already in place.
    if (m_ChapterIndex != GameDataManager::ChapterIndex())
        InitOperation();
    Owner().SetAsLastSibling();
    Owner().SetActive(true);
    if (RefreshHudName)
        RefreshHudName(*this);
    if (UIRoot::Instance)
        UIRoot::Instance->CloseLoading(true);
}

void MissionBase::Close() {
    Owner().SetActive(false);
    if (MissionManager* missions = MissionManager::Existing()) {
        // The open panels and popups are held in the manager's lists, not here, so hiding the
        // chapter object alone would leave them listed as open.
        missions->CloseAllPanel();
        missions->CloseAllPop();
    }
}

void MissionBase::Btn_ClosePanel() {
    if (SoundManager* sound = SoundManager::Existing())
        sound->PlayEffect(SoundName::button);
    if (MissionManager* missions = MissionManager::Existing())
        missions->ClosePanel();
}

const ChapterRow* MissionBase::Row() const {
    return ChapterTable::Find(static_cast<int>(m_MissionName));
}

void MissionBase::StartMusicAndMilestone() {
    const ChapterRow* row = Row();
    if (!row)
        return;
    // Unknown music is logged and skipped; the milestone below is still reported.
    if (SoundManager* sound = SoundManager::Existing()) {
        if (const std::optional<SoundName> music = SoundNameFromText(row->Music))
            sound->PlayBGM(*music);
        else
            engine::Log::Error("chapter " + row->Template + ": no music clip \"" + row->Music + "\"");
    }
    if (row->EnterMilestone > 0)
        GameAnalysis::SetUserLevel(row->EnterMilestone);
}

void MissionBase::GoToNextMission() {
    const ChapterRow* row = Row();
    if (!row || row->Next < 0) {
        engine::Log::Error("chapter " + MissionNameText(m_MissionName) + " has no next chapter");
        return;
    }
    ChapterNavigation::Go(row->Next, true);
}

void MissionBase::Btn_GoToMission(int Missionindex) {
    ChapterNavigation::Go(Missionindex, true);
}
