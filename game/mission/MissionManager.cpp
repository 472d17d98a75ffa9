// See MissionManager.h.
#include "game/mission/MissionManager.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/platform/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/SceneObject.h"
#include "game/core/ApplicationObject.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/ChapterNavigation.h"
#include "game/core/LoadOperationBase.h"
#include "game/data/GameDataManager.h"
#include "game/mission/BagPopBase.h"
#include "game/mission/MissionBase.h"
#include "game/mission/PanelBase.h"
#include "game/mission/PopBase.h"
#include "game/mission/TestChapterRoute.h"
#include "game/shop/Window_FirstBuy.h"
#include "game/ui/StoryWait.h"
#include "game/ui/UIRoot.h"

// Switches chapters and drives the panels and popups above them. OpenMission closes the current
// chapter, reuses or builds the requested one and opens it; building takes a template from the
// preloaded map or loads it on the spot. Panels pass through a stack and popups through an ordered
// list, and after changes to that list RefreshFrame brings the UI root's frame in line. The maps
// hold references that may have gone empty, so lookups test them before use.
KEYHOLE_REGISTER(MissionManager) {}

namespace {

using engine::Log;

constexpr const char* kComingSoonText = "3500";  // "the next chapter is coming soon"

// The routine takes the operation by value, so its own frame keeps the load alive until the wait
// is over.
engine::Routine DriveLoad(std::shared_ptr<LoadAssetOperationBase> operation) {
    co_await operation;
}

// Tests readiness before the first wait, so the chapter starts without losing a frame when
// navigation is already ready; otherwise it asks again each frame.
engine::Routine WaitThenStart(int index) {
    for (;;) {
        if (ChapterNavigation::Ready())
            break;
        co_await engine::NextFrame{};
    }
    Log::Info("--mission " + std::to_string(index) + ": entering chapter " + std::to_string(index));
    ChapterNavigation::Start(index);
}

// An empty list means no fade; the size test has to come first because reading entry 0 of an empty
// list is undefined.
bool PanelUsesBlack(const PanelBase& panel) {
    return !panel.m_IsDrakOpenClose.empty() && panel.m_IsDrakOpenClose[0];
}

// An instance of `templ` under `parent` and its root's T; none (reported, nothing left behind)
// when the template is missing, does not instantiate or its root has no T.
template <class T>
T* Build(const std::shared_ptr<engine::Template>& templ, engine::SceneObject* parent, const std::string& what,
         const std::string& templateName, const char* component) {
    if (!templ) {
        Log::Error(what + " cannot open: the prefabs bundle has no template \"" + templateName + "\"");
        return nullptr;
    }
    engine::SceneObject* made = templ->Instantiate(parent);
    if (!made) {
        Log::Error(what + " cannot open: its template did not instantiate");
        return nullptr;
    }
    T* root = made->GetComponent<T>();
    if (!root) {
        Log::Error(what + " cannot open: the root of its template has no " + component + " component");
        engine::SceneObject::Destroy(made);
    }
    return root;
}

}  // namespace

// Adding the component runs the constructor, which sets s_Instance, so later calls return the same
// object. Without an application object the result is null, and callers must check for it.
MissionManager* MissionManager::Instance() {
    if (s_Instance)
        return s_Instance;
    engine::SceneObject* host = ApplicationObject::Get();
    return host ? host->AddComponent<MissionManager>() : nullptr;
}

// The first manager made stays the registered one. The destructor clears the pointer only if it
// refers to itself, so destroying a second manager does not unregister the first.
MissionManager::MissionManager() {
    if (!s_Instance)
        s_Instance = this;
}

MissionManager::~MissionManager() {
    if (s_Instance == this)
        s_Instance = nullptr;
}

std::shared_ptr<engine::Template> MissionManager::LoadTemplate(const std::string& name) {
    if (TemplateLoader)
        return TemplateLoader(name);
    AssetBundleManager* bundles = AssetBundleManager::Existing();
    if (!bundles)
        return nullptr;
    // An asset of another type casts to null and is then treated like a missing template.
    return std::dynamic_pointer_cast<engine::Template>(
        bundles->LoadAsset(AssetBundleNames::prefabs, name, engine::AssetKind::Template));
}

void MissionManager::Init() {
    if (UIRoot* root = UIRoot::Instance) {
        m_MissionPanel = root->m_MissionPanel;
        m_PopPanel = root->m_PopPanel;
    }
    // Looks the manager up at call time instead of capturing this, so the handler does nothing
    // once the manager is gone.
    UIRoot::ClosePopHandler = [] {
        if (MissionManager* missions = MissionManager::Existing())
            missions->ClosePop();
    };
    // With a loader set, nothing is preloaded; CreateMission then fetches each template when its
    // chapter is first built.
    if (!TemplateLoader) {
        if (AssetBundleManager* bundles = AssetBundleManager::Existing()) {
            for (MissionName name : AllMissionNames()) {
                auto operation = bundles->LoadAssetAsync(
                    AssetBundleNames::prefabs, MissionNameText(name), engine::AssetKind::Template,
                    [this](std::shared_ptr<engine::Asset> asset) {
                        OnTemplateLoaded(std::dynamic_pointer_cast<engine::Template>(asset));
                    });
                if (operation)
                    engine::StartRoutine(*this, DriveLoad(std::move(operation)));
            }
        }
    }
    StartFromFlag();
}

// The test-chapter flag wins over the mission flag. A mission value that is not a number or has no
// table row is logged and ignored: with five rows indexed 0 to 4, a value of 5 gives an empty name
// and start-up goes on as usual.
void MissionManager::StartFromFlag() {
    engine::App* app = engine::App::Current();
    if (!app)
        return;
    if (const std::optional<std::string> test = app->Flag("test-chapter")) {
        TestChapterRoute::Start(*this, *test);
        return;
    }
    const std::optional<std::string> text = app->Flag("mission");
    if (!text)
        return;
    const std::optional<int> index = app->IntFlag("mission");
    if (!index || MissionNameText(static_cast<MissionName>(*index)).empty()) {
        Log::Error("--mission " + *text + ": there is no such chapter; chapters are 0 to " +
                   std::to_string(ChapterTable::Count() - 1) + ". Starting normally.");
        return;
    }
    engine::StartRoutine(*this, WaitThenStart(*index));
}

void MissionManager::OnTemplateLoaded(const std::shared_ptr<engine::Template>& templ) {
    if (!templ)
        return;  // not in the bundle; OpenMission reports it
    std::lock_guard<std::mutex> lock(m_MissionPrefabLock);
    m_MissionPrefabDic.emplace(templ->Name(), templ);  // an entry made by OpenMission stays
}

// Builds the chapter, initialises it and only then files it under its name, so a failed build
// leaves no entry and the next attempt starts afresh.
MissionBase* MissionManager::CreateMission(MissionName Name) {
    const std::string name = MissionNameText(Name);
    std::shared_ptr<engine::Template> templ;
    {
        // The lock stays held while LoadTemplate runs, so a preload finishing on another thread
        // cannot insert between the search and the insertion. The mutex is not recursive: a loader
        // must not call OnTemplateLoaded on this thread from inside that call.
        std::lock_guard<std::mutex> lock(m_MissionPrefabLock);
        auto found = m_MissionPrefabDic.find(name);
        if (found != m_MissionPrefabDic.end()) {
            templ = found->second;
        } else if ((templ = LoadTemplate(name))) {
            m_MissionPrefabDic.emplace(name, templ);
        }
    }
    MissionBase* mission =
        Build<MissionBase>(templ, m_MissionPanel.Get(), "chapter " + name, name, "chapter");
    if (!mission)
        return nullptr;
    mission->Init(Name);
    m_MissionDic[Name] = mission;
    return mission;
}

// Closes the old chapter before looking up the new one, because closing may destroy it and remove
// its entry. Reopening the current chapter therefore either reuses its hidden object or builds a
// new one, depending on m_CloseDestroy.
void MissionManager::OpenMission(MissionName Name) {
    if (UIRoot::Instance)
        UIRoot::Instance->ShowLoading(true);
    if (m_MissionNow)
        CloseMissionNow();
    MissionBase* mission = nullptr;
    auto found = m_MissionDic.find(Name);
    // An entry can outlive its object; an empty reference falls through to CreateMission, which
    // overwrites it.
    if (found != m_MissionDic.end() && found->second)
        mission = found->second.Get();
    if (!mission)
        mission = CreateMission(Name);
    if (!mission) {
        // Nothing to show: lift the cover so the player is not left in front of a black screen.
        if (UIRoot::Instance)
            UIRoot::Instance->CloseLoading(false);
        if (MissionMissing) {
            MissionMissing(Name);
        } else {
            ChapterNavigation::BackToTitle();
            if (UIRoot::Instance)
                UIRoot::Instance->ShowTop(kComingSoonText);
        }
        return;
    }
    // Set before Open, so code running during Open already finds this chapter as the current one.
    m_MissionNow = mission;
    mission->Open();
    // The flag is cleared as it is used, so later chapter openings skip this block until something
    // sets it again.
    if (GameDataManager::IsShowBuyOne) {
        GameDataManager::IsShowBuyOne = false;
        GameDataManager::SaveSetting("GoInGameCount", "0");
        StoryWait::OpenAfterStory([] { Window_FirstBuy::OpenWindow(); });
    }
}

void MissionManager::CloseMissionNow() {
    MissionBase* mission = m_MissionNow.Get();
    // Cleared before Close runs, so code called from there sees no current chapter; the local
    // pointer still carries the object through closing and possible destruction.
    m_MissionNow.Reset();
    if (!mission)
        return;
    mission->Close();
    if (mission->m_CloseDestroy)
        DestroyMission(*mission);
}

// Expects Close to have run, which has already emptied the panel stack and popup list. The map
// entry is erased before the object is destroyed because its key is read from the mission itself.
void MissionManager::DestroyMission(MissionBase& mission) {
    // Its popups were moved into the popup frame and its item popups were built for it: they go
    // with it, so that what only this chapter drew is released; re-entering builds them again.
    for (auto& [name, pop] : m_PopDic)
        if (pop)
            engine::SceneObject::Destroy(&pop->Owner());
    m_PopDic.clear();
    for (auto& [name, pop] : m_BagPopDic)
        if (pop)
            engine::SceneObject::Destroy(&pop->Owner());
    m_BagPopDic.clear();
    m_MissionDic.erase(mission.GetMissionName());
    engine::SceneObject::Destroy(&mission.Owner());
}

void MissionManager::OpenPanel(PanelBase* panel) {
    if (!panel)
        return;
    // Pushed before Open runs, directly or from the fade callback, so the panel already counts as
    // the top one in the meantime.
    m_PanelCloseStacks.emplace_back(panel);
    UIRoot* root = UIRoot::Instance;
    if (!PanelUsesBlack(*panel) || !root) {
        panel->Open();
        return;
    }
    // The callback holds a reference rather than the raw pointer, as the panel may be destroyed
    // before it runs. HideBlack is called even then, or the screen would stay covered.
    engine::Ref<PanelBase> target(panel);
    root->ShowBlack(false, [target] {
        if (PanelBase* p = target.Get())
            p->Open();
        if (UIRoot::Instance)
            UIRoot::Instance->HideBlack(false, nullptr);
    });
}

// Discards destroyed panels from the top first, so the entry taken next can be dereferenced. With
// A below a destroyed panel, one call drops the dead entry and closes A.
void MissionManager::ClosePanel() {
    while (!m_PanelCloseStacks.empty() && !m_PanelCloseStacks.back()) m_PanelCloseStacks.pop_back();
    if (m_PanelCloseStacks.empty())
        return;
    engine::Ref<PanelBase> target = m_PanelCloseStacks.back();
    m_PanelCloseStacks.pop_back();
    UIRoot* root = UIRoot::Instance;
    if (!PanelUsesBlack(*target) || !root) {
        target->Close();
        return;
    }
    root->ShowBlack(false, [target] {
        if (PanelBase* p = target.Get())
            p->Close();
        if (UIRoot::Instance)
            UIRoot::Instance->HideBlack(false, nullptr);
    });
}

// Each entry is popped before its panel closes, so a nested call made from Close cannot reach the
// same entry again.
void MissionManager::CloseAllPanel() {
    while (!m_PanelCloseStacks.empty()) {
        engine::Ref<PanelBase> top = m_PanelCloseStacks.back();
        m_PanelCloseStacks.pop_back();
        if (PanelBase* p = top.Get())
            p->Close();
    }
}

// Popups are keyed by object name. Only the first opening under a name moves the popup into the
// popup frame; later ones go straight to ShowTopPop.
void MissionManager::OpenPop(PopBase* pop) {
    if (!pop)
        return;
    const std::string& name = pop->Owner().Name();
    if (m_PopDic.find(name) == m_PopDic.end()) {
        m_PopDic.emplace(name, pop);
        if (m_PopPanel)
            pop->Owner().SetParent(m_PopPanel.Get(), false);
    }
    ShowTopPop(*pop);
}

void MissionManager::OpenBagPop(const std::string& BagPopName) {
    BagPopBase* pop = nullptr;
    auto found = m_BagPopDic.find(BagPopName);
    if (found != m_BagPopDic.end())
        pop = found->second.Get();
    if (!pop) {
        pop = Build<BagPopBase>(LoadTemplate(BagPopName), m_PopPanel.Get(), "item popup " + BagPopName,
                                BagPopName, "item popup");
        if (!pop)
            return;
        // Init runs only for a newly built popup; a kept one is just shown again.
        m_BagPopDic[BagPopName] = pop;
        pop->Init({BagPopName});
    }
    ShowTopPop(*pop);
}

// Removing the popup before appending it keeps it in the list once and moves it to the top:
// showing A while A and B are open gives B, A. The frame is updated before the popup's own Open.
void MissionManager::ShowTopPop(PopBase& pop) {
    std::erase_if(m_OpenedPops, [&pop](const engine::Ref<PopBase>& p) { return !p || p.Get() == &pop; });
    m_OpenedPops.emplace_back(&pop);
    RefreshFrame();
    pop.Open();
}

void MissionManager::RefreshFrame() {
    UIRoot* root = UIRoot::Instance;
    if (!root)
        return;
    std::erase_if(m_OpenedPops, [](const engine::Ref<PopBase>& p) { return !p; });
    if (m_OpenedPops.empty()) {
        root->HidePops();
        return;
    }
    // One popup wanting the frame is enough to show it, but the size comes from the top popup:
    // with A wanting it and B on top without, the frame appears at B's size. Empty references were
    // removed above, so the dereferences hold.
    const bool frame = std::any_of(m_OpenedPops.begin(), m_OpenedPops.end(),
                                   [](const engine::Ref<PopBase>& p) { return p->m_ShowFg; });
    root->ShowPops(frame, m_OpenedPops.back()->Owner().Rect().Size());
}

void MissionManager::ClosePop() {
    std::erase_if(m_OpenedPops, [](const engine::Ref<PopBase>& p) { return !p; });
    if (m_OpenedPops.empty())
        return;
    engine::Ref<PopBase> top = m_OpenedPops.back();
    // Taken off the list before Close, so RefreshFrame afterwards fits the frame to the popup now
    // on top, or hides it when none is left.
    m_OpenedPops.pop_back();
    top->Close();
    RefreshFrame();
}

void MissionManager::CloseAllPop() {
    std::vector<engine::Ref<PopBase>> open;
    // Swapping empties the member list first, so a popup that changes it from Close does not
    // disturb this loop.
    open.swap(m_OpenedPops);
    for (const auto& p : open) {
        if (PopBase* pop = p.Get())
            pop->Close();
    }
    if (UIRoot::Instance)
        UIRoot::Instance->HidePops();
}

void MissionManager::DestroyBagPop(const std::string& Name) {
    auto found = m_BagPopDic.find(Name);
    if (found == m_BagPopDic.end())
        return;
    BagPopBase* pop = found->second.Get();
    m_BagPopDic.erase(found);
    if (!pop)
        return;
    // Taken out of the open list before destruction, which also clears out references that are
    // already empty.
    std::erase_if(m_OpenedPops, [pop](const engine::Ref<PopBase>& p) { return !p || p.Get() == pop; });
    engine::SceneObject::Destroy(&pop->Owner());
}

// Loaded templates are kept, so a chapter entered afterwards is instantiated without loading
// again. The new object starts with no restore stages applied and so takes its state from the save
// data as it is then.
void MissionManager::ClearAll() {
    for (auto& [name, pop] : m_BagPopDic) {
        if (pop)
            engine::SceneObject::Destroy(&pop->Owner());
    }
    for (auto& [name, mission] : m_MissionDic) {
        if (mission)
            engine::SceneObject::Destroy(&mission->Owner());
    }
    for (auto& [name, pop] : m_PopDic) {
        if (pop)
            engine::SceneObject::Destroy(&pop->Owner());
    }
    m_BagPopDic.clear();
    m_MissionDic.clear();
    m_PopDic.clear();
}
