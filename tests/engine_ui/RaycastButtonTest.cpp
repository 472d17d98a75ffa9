// Pointer hits through masks and flags, and buttons reacting to the event system.
#include "UiFixture.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Raycast.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using engine::Vec2;

namespace uitest {
namespace {

// Small element trees on the fixture's canvas are checked against fixed lists of hits, click
// counts and tints. The first test calls the raycast directly on overlapping boxes. The second
// hands the same raycast to the scene's event system and drives a button with pointer calls, each
// followed by Process before a result is read. No frame is drawn in either test.
TEST_F(UiFixture, RaycastListsHitsFrontToBackAndHonoursFlagsAndMasks) {
    auto* back = Box(root, "Back", {0, 0}, {400, 400});
    auto* front = Box(root, "Front", {0, 0}, {100, 100});
    auto* noHits = Box(root, "Decor", {0, 0}, {100, 100});
    noHits->SetRaycastTarget(false);
    auto* disabled = Box(root, "Disabled", {0, 0}, {100, 100});
    disabled->SetEnabled(false);
    auto* inactive = Box(root, "Inactive", {0, 0}, {100, 100});
    inactive->Owner().SetActive(false);
    // The masked child is 200 square inside a mask of 50, so it sticks out on all sides and only
    // the part within the mask may be hit.
    auto* maskObj = Child(root, "Mask", {150, 0}, {50, 50});
    maskObj->AddComponent<engine::RectMask>();
    auto* masked = Box(maskObj, "Masked", {0, 0}, {200, 200});
    auto* invisible = Box(root, "Invisible", {-150, 0}, {50, 50});
    invisible->SetAlpha(0.f);  // transparent click catchers still catch

    using Hits = std::vector<engine::SceneObject*>;
    // Later siblings lie in front, so Front comes before Back. Decor, Disabled and Inactive cover
    // this point too and must all drop out.
    EXPECT_EQ(engine::RaycastAll({0, 0}), (Hits{&front->Owner(), &back->Owner()}));
    EXPECT_EQ(engine::RaycastAll({150, 0}), (Hits{&masked->Owner(), &back->Owner()}));
    EXPECT_EQ(engine::RaycastAll({150, 100}), (Hits{&back->Owner()}));  // masked away
    EXPECT_EQ(engine::RaycastAll({-150, 0}), (Hits{&invisible->Owner(), &back->Owner()}));
    EXPECT_TRUE(engine::RaycastAll({500, 0}).empty());
    root->SetActive(false);
    EXPECT_TRUE(engine::RaycastAll({0, 0}).empty());
}

TEST_F(UiFixture, ButtonClicksOnReleaseInsideAndNotWhenDisabledOrDragged) {
    auto* img = Box(root, "Button", {0, 0}, {200, 80});
    auto* button = img->Owner().AddComponent<engine::Button>();
    auto* label = Child(&img->Owner(), "Label", {0, 0}, {200, 80})->AddComponent<engine::Text>();
    label->SetText("OK");
    // The label covers the whole button, so it must not take the hits itself.
    label->SetRaycastTarget(false);
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    auto& events = engine::EventSystem::Of(*scene);
    events.SetRaycaster([](Vec2 p) { return engine::RaycastAll(p); });
    auto click = [&](Vec2 down, Vec2 up) {
        events.PointerDown(-1, down);
        events.Process();
        events.PointerUp(-1, up);
        events.Process();
    };
    click({10, 10}, {12, 10});
    EXPECT_EQ(clicks, 1);
    // The button reaches only 40 units up from its centre, so y = 200 is well outside.
    click({10, 10}, {10, 200});  // released elsewhere
    EXPECT_EQ(clicks, 1);
    // Press and release are split here so that the tint can be read in between; the release still
    // counts as the second click.
    events.PointerDown(-1, {0, 0});
    events.Process();
    EXPECT_EQ(img->GetTint(), button->m_PressedColor);  // pressed tint while held
    events.PointerUp(-1, {0, 0});
    events.Process();
    EXPECT_EQ(img->GetTint(), button->m_NormalColor);
    EXPECT_EQ(clicks, 2);
    button->SetInteractable(false);
    // The disabled tint is expected at once, with no Process call in between.
    EXPECT_EQ(img->GetTint(), button->m_DisabledColor);
    EXPECT_EQ(img->GetColor(), engine::Color::White());  // tint never touches the colour
    click({0, 0}, {0, 0});
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace uitest
