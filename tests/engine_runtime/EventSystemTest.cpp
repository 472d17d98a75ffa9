// Pointer dispatch: handlers up the parent chain, click versus drag, positions and deltas.
// The raycast is a stand-in: every active object whose rectangle holds the point, front first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
// Shared by all handlers below, so the tests can compare the order of calls across objects as well
// as their content.
std::vector<std::string> g_Events;

// The casts cut off fractions, so the tests use whole coordinates.
std::string Pos(Vec2 v) {
    return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y));
}

// Records the press and release positions with the click, since a click carries both.
class Clickable : public Component,
                  public PointerClickHandler,
                  public PointerDownHandler,
                  public PointerUpHandler {
public:
    void OnPointerClick(const PointerEventData& e) override {
        g_Events.push_back(Owner().Name() + ".click " + Pos(e.pressPosition) + " " + Pos(e.position));
    }
    void OnPointerDown(const PointerEventData&) override { g_Events.push_back(Owner().Name() + ".down"); }
    void OnPointerUp(const PointerEventData&) override { g_Events.push_back(Owner().Name() + ".up"); }
};

// Takes clicks alone, which keeps presses and releases out of the record where a test does not
// care about them.
class ClickOnly : public Component, public PointerClickHandler {
public:
    void OnPointerClick(const PointerEventData&) override { g_Events.push_back(Owner().Name() + ".click"); }
};

// Records a different part of the event at each stage: begin gives the press and current
// positions, drag gives the step since the last move, and end gives the release position.
class Draggable : public Component,
                  public InitializePotentialDragHandler,
                  public BeginDragHandler,
                  public DragHandler,
                  public EndDragHandler {
public:
    void OnInitializePotentialDrag(PointerEventData&) override {
        g_Events.push_back(Owner().Name() + ".init");
    }
    void OnBeginDrag(const PointerEventData& e) override {
        g_Events.push_back(Owner().Name() + ".begin " + Pos(e.pressPosition) + " " + Pos(e.position));
    }
    void OnDrag(const PointerEventData& e) override {
        g_Events.push_back(Owner().Name() + ".drag d=" + Pos(e.delta));
    }
    void OnEndDrag(const PointerEventData& e) override {
        g_Events.push_back(Owner().Name() + ".end " + Pos(e.position));
    }
};

// Adds hits front to back: children before their parent, and later siblings before earlier ones.
// For a label inside a button the order is label, button, canvas. An inactive object hides its
// whole subtree, while a child reaching outside its parent's rectangle is still found.
void Collect(SceneObject* o, Vec2 p, std::vector<SceneObject*>& out) {
    if (!o->ActiveSelf())
        return;
    for (std::size_t i = o->ChildCount(); i-- > 0;)
        Collect(o->Child(i), p, out);  // later children are in front
    if (o->Rect().ContainsWorldPoint(p))
        out.push_back(o);
}

struct EventFixture : ::testing::Test {
    EventFixture() {
        // The record is global, so what the previous test left must go.
        g_Events.clear();
        canvas->Rect().SetSizeDelta({1136, 640});
        events.SetRaycaster([this](Vec2 p) {
            std::vector<SceneObject*> hits;
            Collect(canvas, p, hits);
            return hits;
        });
    }
    SceneObject* Box(SceneObject* parent, const char* name, Vec2 pos, Vec2 size) {
        SceneObject* o = parent->CreateChild(name);
        o->Rect().SetAnchoredPosition(pos);
        o->Rect().SetSizeDelta(size);
        return o;
    }
    // Presses at the first point, releases at the last and moves through those between; two points
    // therefore make no move at all. The list must not be empty. The loop tests i + 1 < size so
    // that no unsigned subtraction can wrap.
    void Gesture(std::vector<Vec2> points, int pointer = -1) {
        events.PointerDown(pointer, points.front());
        for (std::size_t i = 1; i + 1 < points.size(); ++i) events.PointerMove(pointer, points[i]);
        events.PointerUp(pointer, points.back());
        scene.Frame(1.f / 60);
    }
    // The order of these members matters: canvas and events are both made from scene, so it must
    // be declared first.
    Scene scene;
    SceneObject* canvas = scene.CreateRoot("Canvas");
    EventSystem& events = EventSystem::Of(scene);
};
}  // namespace

TEST_F(EventFixture, HandlerIsFoundUpTheParentChainWithPressAndReleasePositions) {
    SceneObject* button = Box(canvas, "Button", {100, 0}, {200, 80});
    button->AddComponent<Clickable>();
    // The label is the front hit at the press point, yet the expected events all name Button.
    Box(button, "Label", {0, 0}, {100, 40});  // a child without handlers, in front
    Gesture({{90, 5}, {91, 6}, {93, 7}});
    EXPECT_EQ(g_Events, (std::vector<std::string>{"Button.down", "Button.up", "Button.click 90,5 93,7"}));
}

TEST_F(EventFixture, ClickNeedsReleaseOverThePressedElementAndNoDrag) {
    Box(canvas, "A", {-200, 0}, {100, 100})->AddComponent<Clickable>();
    Box(canvas, "B", {200, 0}, {100, 100})->AddComponent<Clickable>();
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        std::vector<std::string> expected;
    };
    // In the jitter row the single move goes to (-197, 2), about 3.6 from the press, and the click
    // survives. Moving 20 away cancels it even though the pointer comes back. In each row that
    // starts on A, A gets its release wherever the pointer ends.
    const std::vector<Case> cases = {
        {"still", {{-200, 0}, {-200, 0}}, {"A.down", "A.up", "A.click -200,0 -200,0"}},
        {"jitter under the threshold",
         {{-200, 0}, {-197, 2}, {-198, 1}},
         {"A.down", "A.up", "A.click -200,0 -198,1"}},
        {"moved past the threshold and back", {{-200, 0}, {-180, 0}, {-200, 0}}, {"A.down", "A.up"}},
        {"released over another element", {{-200, 0}, {200, 0}}, {"A.down", "A.up"}},
        {"released over nothing", {{-200, 0}, {0, 200}}, {"A.down", "A.up"}},
        {"pressed over nothing", {{0, 200}, {-200, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture clears the record once per test, so each row has to do it again.
        g_Events.clear();
        Gesture(c.points);
        EXPECT_EQ(g_Events, c.expected);
    }
}

TEST_F(EventFixture, DragBeginsPastTheThresholdWithDeltasAndCancelsTheClick) {
    SceneObject* piece = Box(canvas, "Piece", {0, 0}, {100, 100});
    piece->AddComponent<Draggable>();
    piece->AddComponent<ClickOnly>();
    // The move to (2, 0) is too short to start a drag and records nothing. The next move starts
    // it, and its delta is 8, measured from (2, 0) and not from the press at (0, 0). ClickOnly on
    // the same object must stay silent.
    Gesture({{0, 0}, {2, 0}, {10, 0}, {10, -30}, {10, -30}});
    EXPECT_EQ(g_Events, (std::vector<std::string>{"Piece.init", "Piece.begin 0,0 10,0", "Piece.drag d=8,0",
                                                  "Piece.drag d=0,-30", "Piece.end 10,-30"}));
}

TEST_F(EventFixture, DragHandledByAParentReleasesThePressedChildWithoutAClick) {
    SceneObject* scroll = Box(canvas, "Scroll", {0, 0}, {400, 400});
    scroll->AddComponent<Draggable>();
    Box(scroll, "Item", {0, 0}, {100, 100})->AddComponent<Clickable>();
    // Item takes the press and Scroll the drag. When the drag begins, Item is released first and
    // then Scroll starts; the real release later gives Item neither a second up nor a click.
    Gesture({{0, 0}, {0, 20}, {0, 20}});
    EXPECT_EQ(g_Events,
              (std::vector<std::string>{"Item.down", "Scroll.init", "Item.up", "Scroll.begin 0,0 0,20",
                                        "Scroll.drag d=0,20", "Scroll.end 0,20"}));
}

TEST_F(EventFixture, InactiveHandlersAreSkippedAndPointersAreIndependent) {
    SceneObject* outer = Box(canvas, "Outer", {0, 0}, {300, 300});
    outer->AddComponent<ClickOnly>();
    SceneObject* inner = Box(outer, "Inner", {0, 0}, {100, 100});
    // A disabled handler is passed over and the search goes on to the parent, so the press on
    // Inner counts as a click on Outer.
    inner->AddComponent<ClickOnly>()->SetEnabled(false);
    // A touch and the mouse at once: each finishes its own gesture.
    events.PointerDown(0, {0, 0});
    // The point (120, 120) is inside Outer but outside Inner. The mouse starts and ends while the
    // touch is still down, so state shared between pointers would show up here.
    events.PointerDown(-1, {120, 120});
    events.PointerUp(-1, {120, 120});
    events.PointerUp(0, {0, 0});
    scene.Frame(1.f / 60);
    EXPECT_EQ(g_Events, (std::vector<std::string>{"Outer.click", "Outer.click"}));
    EXPECT_FALSE(events.IsPointerDown(0));
}

TEST_F(EventFixture, TargetDestroyedMidGestureIsSafe) {
    SceneObject* piece = Box(canvas, "Piece", {0, 0}, {100, 100});
    piece->AddComponent<Draggable>();
    events.PointerDown(-1, {0, 0});
    events.PointerMove(-1, {0, 20});
    scene.Frame(1.f / 60);
    // The drag is still under way when its target goes. The later move and release must add
    // nothing, so the last record remains the drag step of 20 made before.
    SceneObject::Destroy(piece);
    scene.Frame(1.f / 60);
    events.PointerMove(-1, {0, 40});
    events.PointerUp(-1, {0, 40});
    scene.Frame(1.f / 60);
    EXPECT_EQ(g_Events.back(), "Piece.drag d=0,20");
}
