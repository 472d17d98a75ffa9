// The navigator inside a chapter: owns the chapter on screen, keeps every chapter object, popup
// and item popup it made (each built once), and runs the chapter screen's three stacks: panels
// (last in, first out, optionally behind the black fade), popups (a list whose last element is
// on top, shown in the UI root's popup frame) and item popups built from templates named after
// bag items. Lives on the application object; main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/reflect/Template.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/mission/MissionName.h"

class BagPopBase;
class MissionBase;
class PanelBase;
class PopBase;

class MissionManager : public engine::Component {
    KEYHOLE_COMPONENT(MissionManager)

public:
    // ---- the one manager ----
    static MissionManager* Instance();  // made on the application object on first use
    static MissionManager* Existing() { return s_Instance; }
    MissionManager();
    ~MissionManager() override;

    // ---- seam ----
    // A template of the prefabs bundle by name, loaded at once; unset: the asset bundle manager.
    static inline std::function<std::shared_ptr<engine::Template>(const std::string& name)> TemplateLoader;
    // A chapter that cannot be built (no template yet); replaceable by tests. Unset: back to the
    // title with the "coming soon" notice.
    static inline std::function<void(MissionName Name)> MissionMissing;

    // ---- start-up ----
    void Init();  // panels from the UI root, chapter templates start loading, the --mission flag
    void OnTemplateLoaded(const std::shared_ptr<engine::Template>& templ);  // keeps the first of a name

    // ---- chapters ----
    void OpenMission(MissionName Name);
    void CloseMissionNow();  // a chapter whose template sets m_CloseDestroy is destroyed with its popups

    // ---- panels ----
    void OpenPanel(PanelBase* panel);
    void ClosePanel();     // an empty stack: nothing
    void CloseAllPanel();  // top first, never behind the black fade

    // ---- popups ----
    void OpenPop(PopBase* pop);
    void OpenBagPop(const std::string& BagPopName);
    void ClosePop();                              // an empty list: nothing
    void CloseAllPop();                           // first to last
    void DestroyBagPop(const std::string& Name);  // an unknown name: nothing

    // ---- deleting saved games ----
    void ClearAll();

    // ---- state ----
    engine::Ref<engine::SceneObject> m_MissionPanel;
    engine::Ref<engine::SceneObject> m_PopPanel;
    engine::Ref<MissionBase> m_MissionNow;
    std::map<std::string, engine::Ref<BagPopBase>> m_BagPopDic;
    std::map<std::string, engine::Ref<PopBase>> m_PopDic;
    std::map<MissionName, engine::Ref<MissionBase>> m_MissionDic;
    std::map<std::string, std::shared_ptr<engine::Template>>
        m_MissionPrefabDic;  // guarded by m_MissionPrefabLock
    std::mutex m_MissionPrefabLock;
    std::vector<engine::Ref<PanelBase>> m_PanelCloseStacks;  // back = top
    std::vector<engine::Ref<PopBase>> m_OpenedPops;          // back = on top

private:
    static std::shared_ptr<engine::Template> LoadTemplate(const std::string& name);
    MissionBase* CreateMission(MissionName Name);
    void DestroyMission(MissionBase& mission);  // with the popups and item popups it made
    void ShowTopPop(PopBase& pop);              // steps 2 to 5 of opening a popup
    void RefreshFrame();                        // the popup frame for the list as it is
    void StartFromFlag();                       // --mission N, once start-up is done

    static inline MissionManager* s_Instance = nullptr;
};
