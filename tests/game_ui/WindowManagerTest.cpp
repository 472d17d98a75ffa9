// Windows made once from their template and reopened, layered by depth, found and closed by
// name, and the error for a window whose template is missing. Templates here are stand-ins
// whose instantiation builds the window in code, so the rules are tested apart from the loader.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/RawAsset.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Template.h"
#include "engine/scene/Scene.h"
#include "game/core/ApplicationObject.h"
#include "game/ui/WindowManager.h"
#include "tests/game_ui/UIRootTestTree.h"

namespace {

// Exercises the window manager's rules for creating, reusing, layering and finding windows.
// Templates are handed over through OnTemplateLoaded, and OpenWindow then turns one into a window
// through the static Instantiator, which the fixture replaces with a lambda that builds a
// CountingWindow in code. That class counts its Init and Open calls, so a test can tell a reopened
// window from a newly made one. The last test removes the replacement to go through the engine's
// own template builder.
class CountingWindow : public WindowBase {
public:
    std::string_view TypeName() const override { return "CountingWindow"; }
    void Init(WindowName Name) override {
        // The base runs first because it does the real work, and the counter merely records that
        // the call happened.
        WindowBase::Init(Name);
        ++inits;
    }
    void Open() override {
        WindowBase::Open();
        ++opens;
    }
    int inits = 0;
    int opens = 0;
};

// A window class that no template here produces, used to ask for a window by the wrong type.
class OtherWindow : public WindowBase {};

class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        m_Scene = std::make_unique<engine::Scene>();
        m_Root = BuildTestUIRoot(*m_Scene);
        m_Scene->Frame(1.f / 60.f);
        m_Root->Init();
        m_Windows = WindowManager::Instance();
        // Stands in for the template builder and counts its uses. It captures the fixture, so
        // TearDown has to remove it from the static member.
        WindowManager::Instantiator = [this](const engine::Asset& templ, engine::SceneObject& parent) {
            ++m_Instantiations;
            engine::SceneObject* made = parent.CreateChild(templ.Name());
            auto* window = made->AddComponent<CountingWindow>();
            // The depth is set before the window is returned, since the manager chooses the panel
            // by it. Chat goes to the top panel and the others to the middle one.
            window->m_Depth = templ.Name() == "Window_Chat" ? Depth::Top : Depth::Mid;
            return made;
        };
        for (const char* name : {"Window_Tips", "Window_Store", "Window_Chat"}) AddTemplate(name);
        engine::Log::Clear();  // the UI root's screen lines
    }
    void TearDown() override {
        WindowManager::Instantiator = nullptr;
        m_Scene.reset();
    }
    void AddTemplate(const std::string& name) {
        // The asset carries a name and the template kind but no content, which is enough while the
        // lambda above reads nothing but the name.
        m_Windows->OnTemplateLoaded(std::make_shared<engine::RawAsset>(
            name, engine::AssetKind::Template, std::vector<std::uint8_t>{}, nlohmann::json::object()));
    }

    std::unique_ptr<engine::Scene> m_Scene;
    UIRoot* m_Root = nullptr;
    WindowManager* m_Windows = nullptr;
    int m_Instantiations = 0;
};

TEST_F(WindowManagerTest, LivesOnTheApplicationObject) {
    EXPECT_EQ(&m_Windows->Owner(), ApplicationObject::Existing());
    EXPECT_EQ(WindowManager::Instance(), m_Windows);
}

// Closing hides a window but keeps the object, so the second open must return the same pointer,
// with one Init, two Opens and one instantiation.
TEST_F(WindowManagerTest, AWindowIsMadeOnceAndOpenedTwice) {
    auto* first = m_Windows->OpenWindow<CountingWindow>(WindowName::Window_Tips);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_WindowName, WindowName::Window_Tips);
    EXPECT_EQ(first->Owner().Parent(), m_Root->WindowPanel(Depth::Mid));

    m_Windows->CloseWindow(WindowName::Window_Tips);
    EXPECT_FALSE(first->Owner().ActiveSelf());
    EXPECT_EQ(m_Windows->GetWindow<CountingWindow>(WindowName::Window_Tips), first);  // closed but kept

    auto* second = m_Windows->OpenWindow<CountingWindow>(WindowName::Window_Tips);
    EXPECT_EQ(second, first);
    EXPECT_TRUE(first->Owner().ActiveInHierarchy());
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(first->opens, 2);
    EXPECT_EQ(m_Instantiations, 1);

    m_Windows->CloseWindow(WindowName::Window_Tips);
    m_Windows->CloseWindow(WindowName::Window_Tips);  // closing a closed window does nothing
    EXPECT_FALSE(first->Owner().ActiveSelf());
    // The log was emptied at the end of SetUp, so anything in it now was logged by these opens and
    // closes, and even a warning counts as a failure.
    for (const auto& entry : engine::Log::Entries()) ADD_FAILURE() << entry.text;
}

TEST_F(WindowManagerTest, TheLastOpenedWindowOfADepthIsInFront) {
    auto* tips = m_Windows->OpenWindow<CountingWindow>(WindowName::Window_Tips);
    auto* store = m_Windows->OpenWindow<CountingWindow>(WindowName::Window_Store);
    auto* chat = m_Windows->OpenWindow<CountingWindow>(WindowName::Window_Chat);
    engine::SceneObject* mid = m_Root->WindowPanel(Depth::Mid);
    EXPECT_EQ(chat->Owner().Parent(), m_Root->WindowPanel(Depth::Top));
    // The last child is drawn last and so lies in front. Store was opened after Tips and takes
    // that place.
    EXPECT_EQ(mid->Child(mid->ChildCount() - 1), &store->Owner());

    // Reopening a window that was never closed must still move it to the end of its panel.
    m_Windows->OpenWindow<CountingWindow>(WindowName::Window_Tips);  // open again: to the front
    EXPECT_EQ(mid->Child(mid->ChildCount() - 1), &tips->Owner());
    EXPECT_EQ(chat->Owner().SiblingIndex(), 0);  // other depths untouched
}

TEST_F(WindowManagerTest, NeverMadeWindowsOnlyWarn) {
    // Asking for a window must not create it as a side effect, which the instantiation count at
    // the end confirms.
    EXPECT_EQ(m_Windows->GetWindow<CountingWindow>(WindowName::Window_Bag), nullptr);
    EXPECT_TRUE(engine::Log::Contains("不存在已打开窗口：Window_Bag"));
    m_Windows->CloseWindow(WindowName::Window_Pause);
    EXPECT_TRUE(engine::Log::Contains("不存在可关闭窗口：Window_Pause"));
    EXPECT_EQ(m_Instantiations, 0);
}

TEST_F(WindowManagerTest, AMissingTemplateIsAnErrorNamingTheWindowAndNoWindow) {
    EXPECT_EQ(m_Windows->OpenWindow<CountingWindow>(WindowName::Window_Permission), nullptr);
    EXPECT_TRUE(engine::Log::Contains("window Window_Permission cannot open"));
    // The failed open must leave no empty entry behind that a later lookup would take for a
    // window.
    EXPECT_EQ(m_Windows->FindWindow(WindowName::Window_Permission), nullptr);
    // The game goes on: other windows still open.
    EXPECT_NE(m_Windows->OpenWindow<CountingWindow>(WindowName::Window_Tips), nullptr);
}

TEST_F(WindowManagerTest, ALaterPreloadOfAStoredTemplateChangesNothing) {
    // A copy of the stored pointer keeps the first template alive, so its address cannot be reused
    // and the comparison below is reliable.
    const auto stored = m_Windows->m_WindowPrefabDic.at("Window_Tips");
    AddTemplate("Window_Tips");
    EXPECT_EQ(m_Windows->m_WindowPrefabDic.at("Window_Tips"), stored);
}

TEST_F(WindowManagerTest, AskingForTheWrongClassGivesNoneWithAnError) {
    m_Windows->OpenWindow<CountingWindow>(WindowName::Window_Store);
    engine::Log::Clear();
    // The window exists, so null here comes from the type check. The error names the real class,
    // taken from TypeName.
    EXPECT_EQ(m_Windows->GetWindow<OtherWindow>(WindowName::Window_Store), nullptr);
    EXPECT_TRUE(engine::Log::Contains("window Window_Store is a CountingWindow"));
}

// Without a stand-in the engine's template builder makes the window, with the depth it sets.
TEST_F(WindowManagerTest, RealTemplatesAreBuiltByTheEngineAndPlacedByTheirDepth) {
    // With no replacement set, opening a window falls back to the engine's builder.
    WindowManager::Instantiator = nullptr;
    std::string error;
    auto templ = engine::Template::Parse(
        "Window_Link", R"({"name": "Window_Link", "components": [{"type": "WindowBase", "m_Depth": "Top"}]})",
        error);
    ASSERT_NE(templ, nullptr) << error;
    m_Windows->OnTemplateLoaded(templ);
    // The untyped form is used because the template makes a plain WindowBase. Its depth comes from
    // the template text, so it must land in the top panel.
    WindowBase* window = m_Windows->OpenWindowBase(WindowName::Window_Link);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Owner().Parent(), m_Root->WindowPanel(Depth::Top));
    EXPECT_EQ(window->m_WindowName, WindowName::Window_Link);
    EXPECT_TRUE(window->Owner().ActiveInHierarchy());

    // Something that is not an object template gives no window and an error naming it.
    AddTemplate("Window_Aprise");
    EXPECT_EQ(m_Windows->OpenWindowBase(WindowName::Window_Aprise), nullptr);
    EXPECT_TRUE(engine::Log::Contains("\"Window_Aprise\" is not an object template"));
}

}  // namespace
