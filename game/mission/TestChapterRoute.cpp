// See TestChapterRoute.h.
#include "game/mission/TestChapterRoute.h"

#include "engine/platform/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/SceneObject.h"
#include "game/bag/Window_Bag.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/ChapterNavigation.h"
#include "game/data/GameDataManager.h"
#include "game/mission/MissionBase.h"
#include "game/mission/MissionManager.h"
#include "game/mission/MissionName.h"
#include "game/mission/OperationBase.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"

namespace {

// Opens a developer's test chapter by template name once start-up has finished. Start hands this
// routine to the scheduler, with the mission manager as its owner; it checks readiness once a
// frame and then calls Open. Open first turns away names it cannot serve, then switches the save
// data, prepares the bag, closes the running chapter and puts the new one in its place. The name
// is taken by value, since the routine outlives the call that started it.
engine::Routine WaitThenOpen(std::string name) {
    for (;;) {
        if (ChapterNavigation::Ready())
            break;
        co_await engine::NextFrame{};
    }
    engine::Log::Info("--test-chapter " + name + ": entering the test chapter " + name);
    TestChapterRoute::Open(name);
}

}  // namespace

void TestChapterRoute::Start(MissionManager& missions, const std::string& name) {
    engine::StartRoutine(missions, WaitThenOpen(name));
}

bool TestChapterRoute::Open(const std::string& name) {
    for (MissionName chapter : AllMissionNames()) {
        if (MissionNameText(chapter) == name) {
            engine::Log::Error("--test-chapter " + name + ": a player's chapter; use --mission " +
                               std::to_string(static_cast<int>(chapter)));
            return false;
        }
    }
    MissionManager* missions = MissionManager::Instance();
    AssetBundleManager* bundles = AssetBundleManager::Existing();
    if (!missions || !bundles)
        return false;
    auto templ = std::dynamic_pointer_cast<engine::Template>(
        bundles->LoadAsset(AssetBundleNames::prefabs, name, engine::AssetKind::Template));
    // Checked before anything is changed, so a wrong name leaves the running chapter and its save
    // data as they were.
    if (!templ) {
        engine::Log::Error("--test-chapter " + name + ": the prefabs bundle has no template \"" + name +
                           "\"");
        return false;
    }
    // The save data is switched before the bag reset and the chapter's Init, so both work on the
    // test chapter's data.
    GameDataManager::OpenSandboxMissionData(name);
    if (WindowManager* windows = WindowManager::Instance()) {
        if (windows->FindWindow(WindowName::Window_Start))
            windows->CloseWindow(WindowName::Window_Start);
        windows->OpenWindow<Window_Bag>(WindowName::Window_Bag);
    }
    if (Window_Bag* bag = OperationBase::Bag())
        bag->ResetBagInfo();
    if (missions->m_MissionNow)
        missions->CloseMissionNow();
    engine::SceneObject* made = templ->Instantiate(missions->m_MissionPanel.Get());
    MissionBase* mission = made ? made->GetComponent<MissionBase>() : nullptr;
    if (!mission) {
        engine::Log::Error("--test-chapter " + name + ": the root of the template has no chapter component");
        if (made)
            engine::SceneObject::Destroy(made);
        return false;
    }
    // Kept out of the chapter list: a test chapter is never found under a player's chapter.
    mission->m_CloseDestroy = false;
    mission->Init(MissionName::Mission1);
    // Set before Open(), so code that runs while the chapter opens already finds it as the current
    // one.
    missions->m_MissionNow = mission;
    mission->Open();
    return true;
}
