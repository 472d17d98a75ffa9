// Lifecycle order, deferred destruction and references that turn empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

using namespace engine;

namespace {
// Log shared by the probes and the tests: every Probe hook appends "tag.event" in call order. It
// is a global, so entries outlive a test's scene, and the tests also clear it midway to compare
// just the calls that follow.
std::vector<std::string> g_Calls;

class Probe : public Component {
public:
    // Updates are opt-in. With the default false a probe still gets create, enable and start, but
    // no update, as "b" shows in the first test.
    explicit Probe(std::string tag, bool updates = false) : m_Tag(std::move(tag)) { SetWantsUpdate(updates); }

protected:
    void OnCreate() override { g_Calls.push_back(m_Tag + ".create"); }
    void OnEnable() override { g_Calls.push_back(m_Tag + ".enable"); }
    void OnStart() override { g_Calls.push_back(m_Tag + ".start"); }
    void OnUpdate() override { g_Calls.push_back(m_Tag + ".update"); }
    void OnDisable() override { g_Calls.push_back(m_Tag + ".disable"); }
    void OnDestroy() override { g_Calls.push_back(m_Tag + ".destroy"); }

private:
    std::string m_Tag;
};

class LifecycleTest : public ::testing::Test {
protected:
    // The log is not part of the fixture, so entries left by an earlier test would otherwise break
    // the exact comparisons.
    void SetUp() override { g_Calls.clear(); }
    Scene scene;
};
}  // namespace

TEST_F(LifecycleTest, CreateEnableStartUpdateInOrder) {
    SceneObject* root = scene.CreateRoot("Root");
    root->AddComponent<Probe>("a", true);
    SceneObject* child = root->CreateChild("Child");
    child->AddComponent<Probe>("b");
    // Create and enable run inside AddComponent, before any frame has been stepped; start has to
    // wait for the frame.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
    g_Calls.clear();
    scene.Frame(1.f / 60);
    scene.Frame(1.f / 60);
    // Both starts come before the first update, and the second frame adds no further start.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.start", "b.start", "a.update", "a.update"}));
}

TEST_F(LifecycleTest, DeactivationWalksParentThenChildrenAndReactivationDoesNotRecreate) {
    SceneObject* root = scene.CreateRoot("Root");
    root->AddComponent<Probe>("a");
    root->CreateChild("Child")->AddComponent<Probe>("b");
    scene.Frame(1.f / 60);
    g_Calls.clear();
    root->SetActive(false);
    // Both components have started by now, so switching back on may repeat enable but neither
    // create nor start.
    root->SetActive(true);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.disable", "b.disable", "a.enable", "b.enable"}));
}

TEST_F(LifecycleTest, InactiveObjectIsNotCreatedUntilActivated) {
    SceneObject* root = scene.CreateRoot("Root");
    // The object is inactive before the component is added, so even OnCreate is held back.
    // Activation then runs create and enable, and the next frame adds start and update.
    root->SetActive(false);
    root->AddComponent<Probe>("a", true);
    scene.Frame(1.f / 60);
    EXPECT_TRUE(g_Calls.empty());
    root->SetActive(true);
    scene.Frame(1.f / 60);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.update"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredAndRefsTurnEmpty) {
    SceneObject* root = scene.CreateRoot("Root");
    SceneObject* child = root->CreateChild("Child");
    Probe* probe = child->AddComponent<Probe>("b", true);
    Ref<SceneObject> childRef(child);
    // Only the root is destroyed below, so this reference must empty through two steps: root to
    // child, then child to component.
    Ref<Probe> probeRef(probe);
    scene.Frame(1.f / 60);
    g_Calls.clear();
    SceneObject::Destroy(root);
    EXPECT_TRUE(childRef);  // still there until the frame ends
    // Runs the pending destruction without stepping a frame. The raw pointers dangle from here on,
    // so only the Refs may still be asked.
    scene.FlushDestroyed();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"b.disable", "b.destroy"}));
    scene.Frame(1.f / 60);  // the destroyed updater must not be called
    EXPECT_EQ(g_Calls.size(), 2u);
}

TEST_F(LifecycleTest, ReparentKeepsWorldPositionOrLocalValues) {
    SceneObject* a = scene.CreateRoot("A");
    a->Rect().SetAnchoredPosition({100, 50});
    SceneObject* b = scene.CreateRoot("B");
    b->Rect().SetAnchoredPosition({-30, 10});
    SceneObject* c = a->CreateChild("C");
    c->Rect().SetAnchoredPosition({5, 5});
    c->AddComponent<Probe>("c");
    g_Calls.clear();

    // With true the world position is kept: 100 + 5 = 105 and 50 + 5 = 55. Under B at (-30, 10)
    // the anchored position therefore becomes (135, 45).
    c->SetParent(b, true);
    EXPECT_EQ(c->Parent(), b);
    EXPECT_FLOAT_EQ(c->Rect().WorldPosition().x, 105);
    EXPECT_FLOAT_EQ(c->Rect().WorldPosition().y, 55);
    EXPECT_TRUE(g_Calls.empty());  // a move inside one active scene is not a disable

    // With false the local values are kept instead, so the 135 worked out under B carries over
    // unchanged and the object moves in the world.
    c->SetParent(a, false);
    EXPECT_FLOAT_EQ(c->Rect().AnchoredPosition().x, 135);
    EXPECT_EQ(a->Find("C"), c);
    // Scene lookup takes a path that begins with the root's name, the same form Path() returns.
    EXPECT_EQ(scene.Find("A/C"), c);
    EXPECT_EQ(c->Path(), "A/C");
}

TEST_F(LifecycleTest, ReparentUnderInactiveParentDisables) {
    SceneObject* a = scene.CreateRoot("A");
    SceneObject* hidden = scene.CreateRoot("Hidden");
    hidden->SetActive(false);
    SceneObject* c = a->CreateChild("C");
    c->AddComponent<Probe>("c");
    g_Calls.clear();
    // The object's own active flag is untouched; the inactive parent alone causes the disable. Its
    // component is not destroyed.
    c->SetParent(hidden);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"c.disable"}));
}

TEST(RectTransformTest, AnchorsPivotAndCorners) {
    Scene scene;
    SceneObject* canvas = scene.CreateRoot("Canvas");
    // The canvas is centred on the origin, so its top right corner lies at half its size, (568,
    // 320).
    canvas->Rect().SetSizeDelta({1136, 640});
    SceneObject* panel = canvas->CreateChild("Panel");
    panel->Rect().Stretch();
    EXPECT_FLOAT_EQ(panel->Rect().Size().x, 1136);
    SceneObject* corner = panel->CreateChild("Corner");
    // Anchors and pivot at (1, 1) pin this object's top right corner to the panel's. With a size
    // of 100 x 40 its lower left corner is then (468, 280).
    corner->Rect().SetAnchors({1, 1}, {1, 1});
    corner->Rect().SetPivot({1, 1});
    corner->Rect().SetSizeDelta({100, 40});
    auto corners = corner->Rect().WorldCorners();
    // Index 2 is the top right corner and index 0 the lower left.
    EXPECT_FLOAT_EQ(corners[2].x, 568);
    EXPECT_FLOAT_EQ(corners[2].y, 320);
    EXPECT_FLOAT_EQ(corners[0].x, 468);
    EXPECT_FLOAT_EQ(corners[0].y, 280);
    corner->Rect().SetLocalRotation(90);
    // The round trip is made under a quarter turn, so both directions must apply the rotation
    // consistently; the tolerance absorbs rounding in the trigonometry.
    const Vec2 local = corner->Rect().WorldToLocal(corner->Rect().LocalToWorld({-10, -20}));
    EXPECT_NEAR(local.x, -10, 1e-3);
    EXPECT_NEAR(local.y, -20, 1e-3);
}

namespace {
// A service that records which watched components stopped; the routine scheduler relies on it.
class StopListener : public SceneService {
public:
    // The scene passes itself in when Service first creates the listener; this one has no use for
    // it.
    explicit StopListener(Scene&) {}
    std::vector<std::string> stopped;
    // Copies the owner's name, not the component's address, so the list can still be read after
    // the objects are destroyed.
    void OnComponentStopped(Component& c) override { stopped.push_back(c.Owner().Name()); }
};
}  // namespace

TEST_F(LifecycleTest, WatchedComponentsReportEveryStopToServices) {
    StopListener& listener = scene.Service<StopListener>();
    EXPECT_EQ(&scene.Service<StopListener>(), &listener);  // one per scene
    SceneObject* a = scene.CreateRoot("A");
    Probe* watched = a->AddComponent<Probe>("a");
    scene.Watch(*watched);
    SceneObject* b = a->CreateChild("B");
    b->AddComponent<Probe>("b");  // not watched: never reported
    a->SetActive(false);          // stop 1
    a->SetActive(true);
    watched->SetEnabled(false);  // stop 2
    watched->SetEnabled(true);
    SceneObject::Destroy(a);
    scene.FlushDestroyed();  // stop 3 (disable) and the destroy pass
    // A lower bound, because the destroy pass may report the component again after its disable.
    ASSERT_GE(listener.stopped.size(), 3u);
    // The probe on B also stops whenever its parent does, so a "B" here would mean that an
    // unwatched component was reported.
    for (const auto& name : listener.stopped) EXPECT_EQ(name, "A");
}
