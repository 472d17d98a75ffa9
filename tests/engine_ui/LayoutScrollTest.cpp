// Layout groups place children; scroll views clamp, pull back and report their position.
#include "UiFixture.h"
#include "engine/input/PointerEventData.h"
#include "engine/scene/Time.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"

using engine::Vec2;

namespace uitest {
namespace {

// World-space top-left corner of an object's rectangle.
Vec2 TopLeft(const engine::SceneObject* o) {
    return o->Rect().WorldCorners()[1];
}

TEST_F(UiFixture, VerticalGroupStacksWithPaddingSpacingAndAlignment) {
    auto* group = Child(root, "Column", {0, 0}, {300, 400});
    auto* v = group->AddComponent<engine::VerticalLayoutGroup>();
    // The order is left, right, top, bottom, as the expected corners show: 10 in from either side,
    // 20 down from the top and nothing at the bottom.
    v->m_Padding = {10, 10, 20, 0};
    v->m_Spacing = 5;
    // The odd starting position must be overwritten by the group.
    auto* a = Child(group, "A", {77, 77}, {100, 50});
    auto* b = Child(group, "B", {0, 0}, {200, 30});
    auto* ignored = Child(group, "Ignored", {40, 40}, {10, 10});
    ignored->AddComponent<engine::LayoutElement>()->m_IgnoreLayout = true;
    // Inactive children take no room; at 999 units tall, this one would push C far down if it were
    // counted.
    auto* hidden = Child(group, "Hidden", {0, 0}, {10, 999});
    hidden->SetActive(false);
    auto* c = Child(group, "C", {0, 0}, {100, 40});
    // A LayoutElement with nothing set must leave C at its own 100 x 40.
    c->AddComponent<engine::LayoutElement>();
    engine::LayoutRebuilder::Rebuild(*group);
    // Group top-left is (-150, 200).
    EXPECT_EQ(TopLeft(a), (Vec2{-140, 180}));
    // A's top at 180, less its height 50 and the spacing 5, gives 125; from there B's 30 and
    // another 5 give 90 for C.
    EXPECT_EQ(TopLeft(b), (Vec2{-140, 125}));
    EXPECT_EQ(TopLeft(c), (Vec2{-140, 90}));
    EXPECT_EQ(ignored->Rect().AnchoredPosition(), (Vec2{40, 40}));
    // The width is the widest child, 200, plus 20 of padding. The height adds the top padding,
    // three children and two gaps; the ignored and hidden ones are left out.
    EXPECT_EQ(v->PreferredSize(), (Vec2{220, 20 + 50 + 30 + 40 + 10}));

    v->m_ChildAlignment = engine::TextAnchor::LowerRight;
    engine::LayoutRebuilder::Rebuild(*group);
    // Block height 130 sits at the bottom; each child aligns right inside the padding.
    EXPECT_EQ(TopLeft(c), (Vec2{150 - 10 - 100, -200 + 40}));
    EXPECT_EQ(TopLeft(b), (Vec2{150 - 10 - 200, -200 + 40 + 5 + 30}));

    v->m_ChildControlWidth = true;
    v->m_ChildForceExpandWidth = true;
    engine::LayoutRebuilder::Rebuild(*group);
    // Control and expansion together replace A's own width of 100 with the group's 300 less 10 on
    // each side.
    EXPECT_EQ(a->Rect().Size().x, 280);
}

TEST_F(UiFixture, HorizontalGroupUsesLayoutElementSizesWhenControllingThem) {
    auto* group = Child(root, "Row", {0, 0}, {500, 100});
    auto* h = group->AddComponent<engine::HorizontalLayoutGroup>();
    h->m_Spacing = 10;
    h->m_ChildControlWidth = true;
    h->m_ChildAlignment = engine::TextAnchor::MiddleCenter;
    auto* a = Child(group, "A", {0, 0}, {50, 50});
    auto* b = Child(group, "B", {0, 0}, {50, 20});
    // The preferred width takes the place of B's own 50, while A, without a LayoutElement, keeps
    // its size. Heights are not controlled, so the tops lie at half of 50 and half of 20.
    b->AddComponent<engine::LayoutElement>()->m_PreferredWidth = 120;
    engine::LayoutRebuilder::Rebuild(*group);
    // Row 50 + 10 + 120 = 180 wide, centred in 500: starts at -90.
    EXPECT_EQ(TopLeft(a), (Vec2{-90, 25}));
    EXPECT_EQ(TopLeft(b), (Vec2{-30, 10}));
    EXPECT_EQ(b->Rect().Size(), (Vec2{120, 20}));
}

TEST_F(UiFixture, GridFillsRowsFromTheTopLeft) {
    auto* group = Child(root, "Grid", {0, 0}, {330, 300});
    auto* g = group->AddComponent<engine::GridLayoutGroup>();
    g->m_CellSize = {100, 50};
    g->m_Spacing = {10, 5};
    std::vector<engine::SceneObject*> cells;
    // The 1 x 1 size is a dummy that the grid must replace with its cell size.
    for (int i = 0; i < 7; ++i) cells.push_back(Child(group, "Cell", {0, 0}, {1, 1}));
    engine::LayoutRebuilder::Rebuild(*group);
    EXPECT_EQ(g->ColumnCount(7), 3);  // (330 + 10) / 110
    EXPECT_EQ(TopLeft(cells[0]), (Vec2{-165, 150}));
    EXPECT_EQ(TopLeft(cells[2]), (Vec2{-165 + 220, 150}));
    // A row step is the cell height 50 plus the spacing 5, so cell 3 opens the second row and cell
    // 6 stands alone in the third.
    EXPECT_EQ(TopLeft(cells[3]), (Vec2{-165, 150 - 55}));
    EXPECT_EQ(TopLeft(cells[6]), (Vec2{-165, 150 - 110}));
    EXPECT_EQ(cells[4]->Rect().Size(), (Vec2{100, 50}));
    g->m_Constraint = engine::GridConstraint::FixedColumnCount;
    g->m_ConstraintCount = 2;
    // Seven cells in two fixed columns need four rows. The width is 2 x 100 + 10, whatever the
    // group's actual width of 330.
    EXPECT_EQ(g->PreferredSize(), (Vec2{210, 4 * 50 + 3 * 5}));
}

class ScrollTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A 200x300 viewport with a column of ten 60-unit slots (content grows to 600).
        view = Child(root, "Scroll", {0, 0}, {200, 300});
        scroll = view->AddComponent<engine::ScrollRect>();
        content = Child(view, "Content", {0, 0}, {200, 0});
        // Anchored to the viewport's top edge with its pivot there too, the content has position 0
        // at the top, and a growing y means scrolled further down. The checks below depend on
        // that.
        content->Rect().SetAnchors({0, 1}, {1, 1});
        content->Rect().SetPivot({0.5f, 1});
        content->Rect().SetSizeDelta({0, 0});
        content->AddComponent<engine::VerticalLayoutGroup>();
        content->AddComponent<engine::ContentSizeFitter>()->m_VerticalFit = engine::FitMode::PreferredSize;
        for (int i = 0; i < 10; ++i) Child(content, "Slot", {0, 0}, {200, 60});
        // The rebuild gives the content its height of 10 x 60 = 600, which sets how far the view
        // can scroll: 600 - 300 = 300.
        engine::LayoutRebuilder::Rebuild(*view);
        scroll->m_Content = content;
        scroll->m_Horizontal = false;
    }

    // Plays a whole drag by calling the handlers in the order of a real one, with the full
    // distance in a single OnDrag. Starting from the origin makes the end position equal to the
    // distance.
    void DragBy(Vec2 delta) {
        engine::PointerEventData e;
        e.position = {0, 0};
        scroll->OnInitializePotentialDrag(e);
        scroll->OnBeginDrag(e);
        e.position = delta;
        scroll->OnDrag(e);
        scroll->OnEndDrag(e);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Frame(1.f / 60.f);
    }

    engine::SceneObject* view = nullptr;
    engine::SceneObject* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, ClampedContentStopsAtBothEnds) {
    scroll->SetMovementType(engine::MovementType::Clamped);
    EXPECT_EQ(content->Rect().Size().y, 600);
    DragBy({0, 100});
    EXPECT_EQ(scroll->GetContentPosition().y, 100);
    // The content already stands at 100, so 1000 more would give 1100 and is held at 300.
    // Normalized y runs the other way: 1 at the top, 0 at the bottom.
    DragBy({0, 1000});
    EXPECT_EQ(scroll->GetContentPosition().y, 300);  // 600 content - 300 view
    EXPECT_NEAR(scroll->GetNormalizedPosition().y, 0.f, 1e-4f);
    DragBy({0, -5000});
    EXPECT_EQ(scroll->GetContentPosition().y, 0);
    EXPECT_NEAR(scroll->GetNormalizedPosition().y, 1.f, 1e-4f);
    // Moved past the end by code, the next frame brings it back.
    scroll->SetContentPosition({0, 450});
    Frames(1);
    EXPECT_EQ(scroll->GetContentPosition().y, 300);
}

TEST_F(ScrollTest, ElasticContentOverstretchesLessThanTheDragAndSpringsBack) {
    // With inertia off, no speed is left over from the drag, so the movement after release comes
    // from the spring alone. The movement type is not set here, so the test relies on elastic
    // being the default.
    scroll->m_Inertia = false;
    DragBy({0, -100});  // pull down past the top
    const float y = scroll->GetContentPosition().y;
    EXPECT_LT(y, 0.f);
    EXPECT_GT(y, -100.f);
    // Sixty frames give the spring one second. It approaches the end gradually, hence the
    // half-unit tolerance.
    Frames(60);
    EXPECT_NEAR(scroll->GetContentPosition().y, 0.f, 0.5f);
}

TEST_F(ScrollTest, NormalizedPositionAndHorizontalLock) {
    // Half of the 300-unit scroll range is 150.
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(scroll->GetContentPosition().y, 150.f, 1e-3f);
    scroll->SetMovementType(engine::MovementType::Clamped);
    DragBy({80, 0});
    EXPECT_EQ(scroll->GetContentPosition().x, 0.f);  // horizontal scrolling is off
}

}  // namespace
}  // namespace uitest
