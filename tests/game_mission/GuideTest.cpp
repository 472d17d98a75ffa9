// The tutorial overlay on the UI root, driven through the event system with the real raycast:
// the hole's rim, the marker walk past unmarked objects, the callback before the click, the
// hole closing in, a replaced step, and a drag step forwarded to a scroll view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/ui/Raycast.h"
#include "engine/ui/ScrollRect.h"
#include "game/mission/Guide.h"
#include "game/mission/GuideStep.h"
#include "tests/game_mission/ChapterFixture.h"

inline std::vector<std::string> g_GuideEvents;

class GuideClickProbe : public engine::Component, public engine::PointerClickHandler {
    KEYHOLE_COMPONENT(GuideClickProbe)

public:
    void OnPointerClick(const engine::PointerEventData&) override { g_GuideEvents.push_back(Owner().Name()); }
};
KEYHOLE_REGISTER(GuideClickProbe) {}

namespace {

class GuideTest : public ChapterFixture {
protected:
    void SetUp() override {
        ChapterFixture::SetUp();
        g_GuideEvents.clear();
        m_Root->m_PopFg->Owner().SetActive(false);  // hidden until a popup opens, as in the template
        Events().SetRaycaster([](engine::Vec2 p) { return engine::RaycastAll(p); });
        engine::SceneObject* overlay = m_Root->Owner().CreateChild("Guide");
        overlay->AddComponent<engine::Image>()->SetColor({0.f, 0.f, 0.f, 0.6f});
        m_Guide = overlay->AddComponent<Guide>();
        engine::SceneObject* finger = overlay->CreateChild("Finger");
        finger->AddComponent<engine::Image>()->SetRaycastTarget(false);
        m_Guide->m_FingerTrans = finger;
        overlay->SetSiblingIndex(1);  // its layer: below the messages made after it
        m_Guide->Init();
    }
    engine::EventSystem& Events() { return engine::EventSystem::Of(*m_Scene); }
    engine::SceneObject* Target(const char* name, engine::Vec2 pos, engine::Vec2 size, const char* step) {
        engine::SceneObject* object = m_Root->m_MissionPanel->CreateChild(name);
        object->Rect().SetAnchoredPosition(pos);
        object->Rect().SetSizeDelta(size);
        object->AddComponent<engine::Image>();
        object->AddComponent<GuideClickProbe>();
        if (step)
            object->AddComponent<GuideStep>()->StepID = {"Other", step};
        return object;
    }
    void Tap(engine::Vec2 p) {
        Events().PointerDown(-1, p);
        Events().PointerUp(-1, p);
        Frames(1);
    }
    void Start(const std::string& step, engine::Vec2 pos, int type = 0) {
        m_Guide->InitClick(
            pos, 60.f, step, [step] { g_GuideEvents.push_back("done " + step); }, type);
    }
    Guide* m_Guide = nullptr;
};

TEST_F(GuideTest, PressOnTheRimPassesAndTheCallbackRunsBeforeTheClick) {
    EXPECT_FALSE(m_Guide->Owner().ActiveSelf());
    Target("Button", {200.f, 0.f}, {300.f, 100.f}, "Guide1");
    Start("Guide1", {200.f, 0.f});
    EXPECT_TRUE(m_Guide->Owner().ActiveInHierarchy());
    Tap({261.f, 0.f});  // one unit outside the hole: swallowed
    EXPECT_TRUE(g_GuideEvents.empty());
    EXPECT_TRUE(m_Guide->IsActiveStep());
    Tap({260.f, 0.f});  // on the rim
    EXPECT_EQ(g_GuideEvents, (std::vector<std::string>{"done Guide1", "Button"}));
    EXPECT_FALSE(m_Guide->Owner().ActiveSelf());
    Tap({200.f, 0.f});  // the overlay is gone: the button takes clicks directly again
    EXPECT_EQ(g_GuideEvents.back(), "Button");
}

TEST_F(GuideTest, MarkerOnADeeperHitWinsAndAnUnmarkedHitIsSwallowed) {
    Target("Marked", {0.f, 0.f}, {200.f, 100.f}, "Guide2");
    Target("Unmarked", {0.f, 0.f}, {80.f, 80.f}, nullptr);  // drawn above the marked one
    Target("Elsewhere", {0.f, 0.f}, {40.f, 40.f}, "Guide9");
    Start("Guide2", {0.f, 0.f});
    Tap({0.f, 0.f});
    EXPECT_EQ(g_GuideEvents, (std::vector<std::string>{"done Guide2", "Marked"}));

    // A step whose name no object under the hole carries stays.
    g_GuideEvents.clear();
    Start("Guide7", {0.f, 0.f});
    Tap({0.f, 0.f});
    EXPECT_TRUE(g_GuideEvents.empty());
    EXPECT_TRUE(m_Guide->IsActiveStep());
}

TEST_F(GuideTest, HoleClosesInFromScreenWidthAndANewStepReplacesTheOldOne) {
    Target("Button", {0.f, 0.f}, {100.f, 100.f}, "Guide3");
    const auto& material = m_Guide->GetComponent<engine::Image>()->GetMaterial();
    ASSERT_TRUE(material);
    Start("Guide1", {300.f, 100.f});
    Frames(1);
    EXPECT_GT(material->GetFloat("_Silder"), 1000.f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Silder"), 60.f);
    engine::Log::Clear();
    Start("Guide3", {0.f, 0.f});
    EXPECT_TRUE(engine::Log::Contains("replaced"));
    EXPECT_FLOAT_EQ(material->GetFloat("_Silder"), Guide::kOpenRadius);
    EXPECT_EQ(material->GetVector("_Center"), (engine::Vec4{0.f, 0.f, 0.f, 0.f}));
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Silder"), 60.f);
    // The overlay kept its layer in the UI root instead of jumping above the messages.
    EXPECT_EQ(m_Root->Owner().Child(1), &m_Guide->Owner());
    Tap({0.f, 0.f});
    EXPECT_EQ(g_GuideEvents, (std::vector<std::string>{"done Guide3", "Button"}));
}

TEST_F(GuideTest, DragStepForwardsToTheScrollViewBeneathAndCompletesOnlyAfterIt) {
    engine::SceneObject* view = m_Root->m_MissionPanel->CreateChild("View");
    view->Rect().SetSizeDelta({300.f, 300.f});
    view->AddComponent<engine::Image>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    engine::SceneObject* content = view->CreateChild("Content");
    content->Rect().SetSizeDelta({300.f, 900.f});
    scroll->m_Content = content;
    scroll->m_Horizontal = false;
    scroll->m_MovementType = engine::MovementType::Unrestricted;
    scroll->m_Inertia = false;
    // A marked object in the list under the hole: a tap on it would complete a click step.
    engine::SceneObject* marked = content->CreateChild("Marked");
    marked->Rect().SetSizeDelta({60.f, 60.f});
    marked->AddComponent<engine::Image>();
    marked->AddComponent<GuideClickProbe>();
    marked->AddComponent<GuideStep>()->StepID = {"Other", "Guide5"};
    Start("Guide5", {0.f, 0.f}, 1);
    Tap({0.f, 0.f});  // clicks do nothing on a drag step, even on the marked object
    EXPECT_TRUE(m_Guide->IsActiveStep());
    EXPECT_TRUE(g_GuideEvents.empty());

    auto drag = [&](engine::Vec2 from, engine::Vec2 to) {
        Events().PointerDown(-1, from);
        Frames(1);
        for (int i = 1; i <= 10; ++i) {
            Events().PointerMove(-1, from + (to - from) * (static_cast<float>(i) / 10.f));
            Frames(1);
        }
        Events().PointerUp(-1, to);
        Frames(1);
    };
    drag({100.f, -100.f}, {100.f, 0.f});  // begun outside the hole: no scroll taken, no completion
    EXPECT_TRUE(m_Guide->IsActiveStep());
    EXPECT_FLOAT_EQ(content->Rect().AnchoredPosition().y, 0.f);
    drag({0.f, -20.f}, {0.f, 80.f});
    EXPECT_EQ(g_GuideEvents, (std::vector<std::string>{"done Guide5"}));
    EXPECT_GT(content->Rect().AnchoredPosition().y, 50.f);
}

}  // namespace
