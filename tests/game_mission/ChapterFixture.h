// A chapter screen in one test scene: a fresh save folder, a small item table, the UI root
// built in code, the mission manager and a bag window made from a slot template, with game
// time advanced in whole frames (1/60 s). Shared by the chapter framework and bag tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/reflect/Template.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/bag/Window_Bag.h"
#include "game/core/ApplicationObject.h"
#include "game/data/FileUtils.h"
#include "game/data/GameDataManager.h"
#include "game/mission/MissionManager.h"
#include "game/ui/WindowManager.h"
#include "tests/game_ui/UIRootTestTree.h"

// SetUp serves this text for the table name BagItems and nothing for any other name. The tests
// look items up by the names used here. With 18 rows of slots 100 high and 10 apart, a full bag is
// 1970 high, far more than the 650 high view, so scrolling has room to happen.
inline const char* kTestItems = R"({"Infos":[
{"Texts":["Knife","Knife","0",""]},
{"Texts":["Rag","Rag","0",""]},
{"Texts":["Note","Note","2","NoteBig"]},
{"Texts":["Box","Box","1",""]},
{"Texts":["Stick","Stick","3","StickBig"]},
{"Texts":["Rope","Rope","3","RopeBig"]},
{"Texts":["Stone","Stone","3","StoneBig"]},
{"Texts":["Hook","Hook","0",""]},
{"Texts":["Bundle","Bundle","4","BundleBig"]},
{"Texts":["Twig","Twig","0",""]},
{"Texts":["Leaf","Leaf","0",""]},
{"Texts":["A","A","0",""]},{"Texts":["B","B","0",""]},{"Texts":["C","C","0",""]},
{"Texts":["D","D","0",""]},{"Texts":["E","E","0",""]},{"Texts":["F","F","0",""]},{"Texts":["G","G","0",""]}
]})";

// One slot: 100 high; the column spaces slots by 10, so one scroll step is 110.
inline const char* kSlotTemplate = R"({"name": "BagSlot", "rect": {"size": [100, 100]},
  "components": [{"type": "BagItem", "m_Trigger": "@:Image", "m_Icon": "@Icon:Image", "m_Select": "@Select:Image"},
                 {"type": "Image"}],
  "children": [{"name": "Icon", "components": [{"type": "Image", "enabled": false}, {"type": "Outline", "enabled": false}]},
               {"name": "Select", "components": [{"type": "Image", "enabled": false}]}]})";

// SetUp builds from the bottom up: save folder, item data, platform, scene and UI root, mission
// manager, then the bag. A derived SetUp must call this one first. The scene holds the objects
// behind m_Root and m_Bag, so those pointers are good only until TearDown resets it.
class ChapterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test runs in parallel apart, and the suite and test names keep
        // tests of one process apart.
        m_Dir = std::filesystem::temp_directory_path() / ("keyhole-mission-" + std::to_string(::getpid()) +
                                                          "-" + info->test_suite_name() + "-" + info->name());
        // A process id can come round again, so leftovers of a run that never reached TearDown are
        // removed first.
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        FileUtils::SetPersistentDataPath(m_Dir.string());
        GameDataManager::ResetAll();
        // The reader is in place before InitBagItemDic asks for the items.
        GameDataManager::TableReader = [](const std::string& table) -> std::optional<std::string> {
            if (table == "BagItems")
                return std::string(kTestItems);
            return std::nullopt;
        };
        GameDataManager::InitBagItemDic();
        GameDataManager::GetMissionDatas(0);
        engine::Platform::Reset();
        engine::Platform::SetScreenSize({1136.f, 640.f});
        m_Scene = std::make_unique<engine::Scene>();
        m_Root = BuildTestUIRoot(*m_Scene);
        Frames(1);
        m_Root->Init();
        // The lookup happens at each call, so a test may add templates after SetUp. An unknown
        // name gives null, which is how the tests play a missing template. The lambda holds this,
        // so TearDown has to clear it.
        MissionManager::TemplateLoader =
            [this](const std::string& name) -> std::shared_ptr<engine::Template> {
            auto found = m_Templates.find(name);
            return found == m_Templates.end() ? nullptr : found->second;
        };
        m_Missions = MissionManager::Instance();
        m_Missions->Init();
        m_Bag = MakeBag();
        // The bag opens the chapter's popups as the start-up wiring connects them.
        Window_Bag::OpenChapterBagPop = [this](const std::string& name) { m_Missions->OpenBagPop(name); };
        Window_Bag::CloseChapterPop = [this] { m_Missions->ClosePop(); };
    }
    void TearDown() override {
        // The bag callbacks also hold this and are dropped before the scene and the fixture go.
        Window_Bag::OpenChapterBagPop = nullptr;
        Window_Bag::CloseChapterPop = nullptr;
        // The scene goes while the item data and the save folder are still set, so anything its
        // components do on destruction still finds them.
        m_Scene.reset();
        ApplicationObject::Set(nullptr);
        MissionManager::TemplateLoader = nullptr;
        GameDataManager::ResetAll();
        GameDataManager::TableReader = nullptr;
        // The path is cleared before the folder is deleted, so later saves can't land in it.
        FileUtils::SetPersistentDataPath("");
        std::filesystem::remove_all(m_Dir);
        engine::Platform::Reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) m_Scene->Frame(1.f / 60.f);
    }
    // The added half rounds to the nearest frame, so a product just under a whole number loses
    // none: 0.6 s gives 36.5, cut to 36 frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.f + 0.5f)); }

    // A bad text fails the test with the parser's message but still returns null, because the
    // ASSERT macros can't be used in a function that returns a value.
    static std::shared_ptr<engine::Template> Parse(const std::string& name, const std::string& text) {
        std::string error;
        auto t = engine::Template::Parse(name, text, error);
        EXPECT_TRUE(t) << error;
        return t;
    }
    // Adding a name again replaces its template. A text that failed to parse is stored as null,
    // which the loader returns just as for an unknown name.
    void AddTemplate(const std::string& name, const std::string& text) {
        m_Templates[name] = Parse(name, text);
    }

    // The bag window as its template would make it: scroll view, slot column, enlarged view.
    Window_Bag* MakeBag() {
        engine::SceneObject* object = m_Root->WindowPanel(Depth::Down)->CreateChild("Window_Bag");
        engine::SceneObject* view = object->CreateChild("Scroll");
        // The height holds exactly six slots: 6 * 100 plus 5 gaps of 10 is 650. A seventh makes
        // the column scroll.
        view->Rect().SetSizeDelta({120.f, 650.f});
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        engine::SceneObject* column = view->CreateChild("Column");
        // Anchors and pivot sit at the top centre, so the column grows downwards as the fitter
        // makes it taller.
        column->Rect().SetAnchorMin({0.5f, 1.f});
        column->Rect().SetAnchorMax({0.5f, 1.f});
        column->Rect().SetPivot({0.5f, 1.f});
        column->AddComponent<engine::VerticalLayoutGroup>()->m_Spacing = 10.f;
        column->AddComponent<engine::ContentSizeFitter>()->m_VerticalFit = engine::FitMode::PreferredSize;
        scroll->m_Content = column;
        scroll->m_Horizontal = false;
        engine::SceneObject* bg = object->CreateChild("CSBg");
        auto* csBg = bg->AddComponent<engine::Image>();
        csBg->SetEnabled(false);
        auto* csIcon = bg->CreateChild("CSIcon")->AddComponent<engine::Image>();
        csIcon->SetEnabled(false);
        auto* bag = object->AddComponent<Window_Bag>();
        bag->m_ScroolRect = scroll;
        bag->m_VerticalTrans = column;
        bag->m_CSBg = csBg;
        bag->m_CSIcon = csIcon;
        bag->m_BagItemPrefab =
            engine::AssetRef<engine::Template>("prefabs", "BagSlot", Parse("BagSlot", kSlotTemplate));
        // Entered by hand because no window template is loaded here; lookups through the window
        // manager then find this bag. Init comes last, once every reference above is set.
        WindowManager::Instance()->m_WindowDic[WindowName::Window_Bag] = bag;
        bag->Init(WindowName::Window_Bag);
        return bag;
    }

    std::filesystem::path m_Dir;
    std::unique_ptr<engine::Scene> m_Scene;
    UIRoot* m_Root = nullptr;
    MissionManager* m_Missions = nullptr;
    Window_Bag* m_Bag = nullptr;
    std::map<std::string, std::shared_ptr<engine::Template>> m_Templates;
};
