// The small UI components and helpers, headless in game time: flip-book frame orders for both
// play types, fades that finish a running fade first, the bobbing pointer freezing while
// disabled, the heat-haze and clip-rectangle material values, and template access by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/ui/ComponentCursorMove.h"
#include "game/ui/ComponentFloatingText.h"
#include "game/ui/ExtendClass.h"
#include "game/ui/Extension.h"
#include "game/ui/HotAir.h"
#include "game/ui/ParticleMask.h"
#include "game/ui/PlayFrameBySprites.h"

namespace {
// Steps a scene at 1/60 s and reads back what small UI components leave on images, rectangles and
// materials. Components that act on being enabled get their fields first, either on an object not
// yet in the scene, which AddRoot then brings in, or on an inactive one that is then switched on.
// Frames moves their routines and tweens along, so the expected values follow from durations and
// frame counts: 0.5 s is 30 frames.
constexpr float kFrame = 1.f / 60;

struct UiHelpersTest : ::testing::Test {
    void SetUp() override {
        engine::Log::SetEcho(false);
        // Log is reached through static calls, so a message left by an earlier test could
        // otherwise satisfy a Contains check.
        engine::Log::Clear();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kFrame);
    }
    engine::Scene scene;
};

// ---- PlayFrameBySprites ----

struct FrameCase {
    // Becomes the suffix of the test name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    PlayFrameType type;
    // Number of passes through the list; 0 ends without showing a sprite and -1 repeats without
    // end.
    int repeat;
    int frames;  // sprites in the list
    // Sprite indices in order, with a sprite held over several frames listed once. Empty means no
    // sprite is ever set; for an endless case this is only the beginning of the sequence.
    std::vector<int> shown;
    bool ends;  // reaches its end (here: deactivates)
};

class FrameOrderTest : public UiHelpersTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameOrderTest, ShowsFramesInOrderThenEnds) {
    const FrameCase& c = GetParam();
    // Built outside the scene so that the sprites, play type and end type are in place before
    // enabling starts playback.
    auto object = std::make_unique<engine::SceneObject>("Flip");
    auto* image = object->AddComponent<engine::Image>();
    auto* flip = object->AddComponent<PlayFrameBySprites>();
    for (int i = 0; i < c.frames; ++i) {
        // The sprite's name is its index as text, which sample() turns back into a number.
        auto sprite = std::make_shared<engine::Sprite>(std::to_string(i), nullptr, engine::Rect{0, 0, 1, 1});
        flip->m_SpriteList.emplace_back("textures", std::to_string(i), sprite);
    }
    flip->m_PlayType = c.type;
    flip->m_RepeatTime = c.repeat;
    flip->m_PlaySpd = 0.05f;  // three frames each
    flip->m_EndType = PlayFrameEndType::Disable;
    engine::SceneObject* added = scene.AddRoot(std::move(object));  // enabled: plays at once

    std::vector<int> shown;
    // Records changes only: a sprite held for three frames adds one entry. The same merging means
    // that a sprite followed by itself cannot be told from one held longer.
    auto sample = [&] {
        if (!image->GetSprite())
            return;
        const int index = std::stoi(image->GetSprite()->Name());
        if (shown.empty() || shown.back() != index)
            shown.push_back(index);
    };
    // Taken before any frame runs, so that a first sprite set during enabling is not missed.
    sample();
    // Three frames per expected entry plus 12 spare, so a book that should end has time to do so.
    // PingPongTwice has 5 entries: 27 frames allowed, about 15 needed.
    const int limit = static_cast<int>(c.shown.size()) * 3 + 12;
    for (int i = 0; i < limit && added->ActiveSelf(); ++i) {
        Frames(1);
        sample();
    }
    // An endless book plays on through the spare frames, so the surplus is cut off. The min keeps
    // resize from padding a list that is too short with zeros, which could hide a missing frame.
    if (!c.ends)
        shown.resize(std::min(shown.size(), c.shown.size()));
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(!added->ActiveSelf(), c.ends);
}

// A PingPong pass is one sweep in one direction, so two passes over three sprites give 0 1 2 1 0,
// with the turning sprite listed once. With a single sprite both passes collapse to {0}. An empty
// list ends at once even when the repeat is endless.
INSTANTIATE_TEST_SUITE_P(
    BothPlayTypes, FrameOrderTest,
    ::testing::Values(
        FrameCase{"ForwardOnce", PlayFrameType::Forward, 1, 3, {0, 1, 2}, true},
        FrameCase{"ForwardTwice", PlayFrameType::Forward, 2, 3, {0, 1, 2, 0, 1, 2}, true},
        FrameCase{"ForwardNever", PlayFrameType::Forward, 0, 3, {}, true},
        FrameCase{"ForwardForever", PlayFrameType::Forward, -1, 3, {0, 1, 2, 0, 1, 2, 0}, false},
        FrameCase{"PingPongOnce", PlayFrameType::PingPong, 1, 3, {0, 1, 2}, true},
        FrameCase{"PingPongTwice", PlayFrameType::PingPong, 2, 3, {0, 1, 2, 1, 0}, true},
        FrameCase{"PingPongNever", PlayFrameType::PingPong, 0, 3, {}, true},
        FrameCase{"PingPongForever", PlayFrameType::PingPong, -1, 3, {0, 1, 2, 1, 0, 1, 2, 1, 0}, false},
        FrameCase{"PingPongOneFrame", PlayFrameType::PingPong, 2, 1, {0}, true},
        FrameCase{"NoFrames", PlayFrameType::Forward, -1, 0, {}, true}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST_F(UiHelpersTest, FlipBookDelayHidesTheImageAndEndTypesApply) {
    engine::SceneObject* object = scene.CreateRoot("Flip");
    // Kept inactive while the fields are filled in, since enabling would start playback with the
    // defaults.
    object->SetActive(false);
    auto* image = object->AddComponent<engine::Image>();
    auto* flip = object->AddComponent<PlayFrameBySprites>();
    flip->m_SpriteList.emplace_back("textures", "a",
                                    std::make_shared<engine::Sprite>("a", nullptr, engine::Rect{0, 0, 1, 1}));
    flip->m_RepeatTime = 1;
    flip->m_PlaySpd = 0.1f;
    flip->m_Delay = 0.5f;
    flip->m_EndType = PlayFrameEndType::Destroy;
    object->SetActive(true);
    EXPECT_FALSE(image->Enabled());
    // The 0.5 s delay is 30 frames: the image is still hidden after 29 and appears on the next
    // one.
    Frames(29);
    EXPECT_FALSE(image->Enabled());
    Frames(1);
    EXPECT_TRUE(image->Enabled());
    // Ref turns false once the object is destroyed, where a plain pointer would dangle.
    engine::Ref<engine::SceneObject> ref = object;
    // One sprite at 0.1 s is six frames; the seventh leaves room for the destruction to take
    // effect.
    Frames(7);
    EXPECT_FALSE(ref);  // destroyed at the end
}

TEST_F(UiHelpersTest, FlipBookStopKeepsTheFrameAndPlayRestarts) {
    engine::SceneObject* object = scene.CreateRoot("Flip");
    auto* image = object->AddComponent<engine::Image>();
    auto* flip = object->AddComponent<PlayFrameBySprites>();
    for (const char* n : {"a", "b", "c"})
        flip->m_SpriteList.emplace_back(
            "textures", n, std::make_shared<engine::Sprite>(n, nullptr, engine::Rect{0, 0, 1, 1}));
    flip->m_PlaySpd = 0.05f;
    // The object was already active when the component and its sprites were added, so playback
    // with the full list is started by hand.
    flip->Play();
    // At 0.05 s a sprite lasts three frames, so the second one is now showing.
    Frames(3);
    ASSERT_EQ(image->GetSprite()->Name(), "b");
    flip->Stop();
    Frames(10);
    EXPECT_EQ(image->GetSprite()->Name(), "b");
    EXPECT_FALSE(flip->IsPlaying());
    flip->Play();
    flip->Play();  // one routine, not two interleaved
    EXPECT_EQ(image->GetSprite()->Name(), "a");
    // Three frames after the restart must give "b"; a second routine running alongside could have
    // moved the image at other times.
    Frames(3);
    EXPECT_EQ(image->GetSprite()->Name(), "b");
}

// ---- Extension and ExtendClass ----

TEST_F(UiHelpersTest, HideDuringShowJumpsToTheEndFirst) {
    engine::SceneObject* object = scene.CreateRoot("Panel");
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 0.f});
    Extension::Show(*image);
    Frames(30);
    // Checked as a range because the fade is only part way at 30 frames; this leaves the easing
    // curve open.
    EXPECT_GT(image->GetAlpha(), 0.3f);
    EXPECT_LT(image->GetAlpha(), 1.f);

    // Hide must bring the running show to its end before fading. Otherwise it would start from the
    // half-faded alpha and the two tweens would both write to the image.
    engine::Tween hide = Extension::Hide(*image, false);
    EXPECT_FLOAT_EQ(image->GetAlpha(), 1.f);  // the show finished at once
    // Raycasts go off straight away, while the image is still opaque, so a panel being hidden no
    // longer takes clicks.
    EXPECT_FALSE(image->GetRaycastTarget());
    Frames(30);
    EXPECT_GT(image->GetAlpha(), 0.f);
    EXPECT_LT(image->GetAlpha(), 1.f);
    Frames(30);
    EXPECT_FLOAT_EQ(image->GetAlpha(), 0.f);
    EXPECT_FALSE(hide.IsActive());
    EXPECT_FLOAT_EQ(image->GetColor().g, 0.4f);  // the colour is kept
}

TEST_F(UiHelpersTest, AtOnceChangesAreNotUndoneByAFadeStillRunning) {
    engine::SceneObject* object = scene.CreateRoot("Panel");
    auto* image = object->AddComponent<engine::Image>();
    Extension::Hide(*image);
    Frames(10);
    Extension::Visiable(*image);
    // Long enough for the interrupted fade to have finished; were it still alive, it would have
    // pulled the alpha back down to 0.
    Frames(60);
    EXPECT_FLOAT_EQ(image->GetAlpha(), 1.f);

    Extension::Show(*image);
    Frames(10);
    Extension::InVisiable(*image, false);
    Frames(60);
    EXPECT_FLOAT_EQ(image->GetAlpha(), 0.f);
}

TEST_F(UiHelpersTest, VisibilityAtOnceAndObjectSwitch) {
    engine::SceneObject* object = scene.CreateRoot("Panel");
    auto* image = object->AddComponent<engine::Image>();
    // Starts at half alpha, so that both 0 and 1 are real changes, and in red, so that a lost
    // colour would show.
    image->SetColor({1.f, 0.f, 0.f, 0.5f});
    Extension::InVisiable(*image, false);
    EXPECT_FLOAT_EQ(image->GetAlpha(), 0.f);
    EXPECT_FALSE(image->GetRaycastTarget());
    Extension::Visiable(*image, true);
    EXPECT_FLOAT_EQ(image->GetAlpha(), 1.f);
    EXPECT_TRUE(image->GetRaycastTarget());
    EXPECT_FLOAT_EQ(image->GetColor().r, 1.f);

    ExtendClass::SetActive(image, false);
    EXPECT_FALSE(object->ActiveSelf());
    ExtendClass::SetActive(image, true);
    EXPECT_TRUE(object->ActiveSelf());
    ExtendClass::SetActive(nullptr, false);  // nothing to switch
}

// ---- ComponentCursorMove ----

TEST_F(UiHelpersTest, CursorBobsInItsDirectionAndFreezesWhileDisabled) {
    struct Case {
        CursorDirection direction;
        // Position at the far end of the swing: the start (10, 0) moved 15 units in the direction.
        // Left gives 10 - 15 = -5 and Down gives 0 - 15 = -15.
        engine::Vec2 end;
    };
    for (const Case& c : {Case{CursorDirection::Down, {10, -15}}, Case{CursorDirection::Up, {10, 15}},
                          Case{CursorDirection::Left, {-5, 0}}, Case{CursorDirection::Right, {25, 0}}}) {
        auto made = std::make_unique<engine::SceneObject>("Finger");
        made->Rect().SetAnchoredPosition({10, 0});
        made->AddComponent<ComponentCursorMove>()->m_Direction = c.direction;
        engine::SceneObject* finger = scene.AddRoot(std::move(made));
        Frames(30);  // half a second: at the far end
        EXPECT_NEAR(finger->Rect().AnchoredPosition().x, c.end.x, 1e-3f);
        EXPECT_NEAR(finger->Rect().AnchoredPosition().y, c.end.y, 1e-3f);
        Frames(30);  // and back
        EXPECT_NEAR(finger->Rect().AnchoredPosition().x, 10.f, 1e-3f);
        EXPECT_NEAR(finger->Rect().AnchoredPosition().y, 0.f, 1e-3f);
        engine::SceneObject::Destroy(finger);
        Frames(1);
    }

    auto made = std::make_unique<engine::SceneObject>("Finger");
    made->AddComponent<ComponentCursorMove>()->m_Direction = CursorDirection::Up;  // set before creation
    engine::SceneObject* finger = scene.AddRoot(std::move(made));
    // 10 of the 30 frames to the far end, so the pointer is caught in mid-swing, away from its
    // start.
    Frames(10);
    finger->SetActive(false);
    const float frozen = finger->Rect().AnchoredPosition().y;
    EXPECT_GT(frozen, 0.f);
    Frames(40);
    EXPECT_FLOAT_EQ(finger->Rect().AnchoredPosition().y, frozen);
    finger->SetActive(true);
    Frames(5);
    // Asks only that movement goes on after enabling, not whether the swing resumes or starts
    // over.
    EXPECT_NE(finger->Rect().AnchoredPosition().y, frozen);
}

// ---- HotAir and ParticleMask ----

TEST_F(UiHelpersTest, HeatHazeScrollsWhileEnabled) {
    engine::SceneObject* object = scene.CreateRoot("Haze");
    object->SetActive(false);
    auto* image = object->AddComponent<engine::Image>();
    image->SetMaterialShader("HeatHaze");
    auto* haze = object->AddComponent<HotAir>();
    haze->m_XOffset = 1.f;
    haze->m_YOffset = 2.f;
    haze->m_Time = 1.f;
    haze->m_Power = 0.3f;
    object->SetActive(true);
    const auto material = image->GetMaterial();
    // The component must write to the very material the image draws with; values set on a copy
    // would not show.
    ASSERT_EQ(haze->m_Material, material);
    EXPECT_FLOAT_EQ(material->GetFloat("_DistortionPower"), 0.3f);
    Frames(30);
    // One second per cycle, so 30 frames give half of each offset: 0.5 of 1 and 1.0 of 2.
    EXPECT_NEAR(material->GetFloat("_DistortionScrollX"), 0.5f, 1e-3f);  // linear
    EXPECT_NEAR(material->GetFloat("_DistortionScrollY"), 1.0f, 1e-3f);
    Frames(45);
    // 75 frames in total are 1.25 s, so X is a quarter of the way through its second cycle.
    EXPECT_NEAR(material->GetFloat("_DistortionScrollX"), 0.25f, 1e-3f);  // restarted from 0
    object->SetActive(false);
    // Disabling must end the tweens aimed at the material, as they would otherwise go on scrolling
    // it while the object is hidden.
    EXPECT_EQ(engine::Tween::CountAll(material.get()), 0);
    const float x = material->GetFloat("_DistortionScrollX");
    Frames(10);
    EXPECT_FLOAT_EQ(material->GetFloat("_DistortionScrollX"), x);
}

TEST_F(UiHelpersTest, ClipRectangleFollowsTheSize) {
    auto made = std::make_unique<engine::SceneObject>("Clip");
    made->Rect().SetSizeDelta({100, 50});
    made->Rect().SetAnchoredPosition({10, 20});
    auto* mask = made->AddComponent<ParticleMask>();
    // Set by name before the object joins the scene, so the mask has a material to write its
    // bounds into from the start.
    ASSERT_TRUE(engine::reflect::Set(*mask, "m_Material", "ParticleClip"));
    engine::SceneObject* object = scene.AddRoot(std::move(made));
    // Keeps hold of the material itself, so the later checks also need the mask to update this one
    // and not swap in another.
    const auto& m = *mask->m_Material;
    // The edges are the position plus or minus half the size: X is 10 - 50 = -40 to 10 + 50 = 60,
    // and Y is 20 - 25 = -5 to 20 + 25 = 45.
    EXPECT_FLOAT_EQ(m.GetFloat("_MinX"), -40.f);
    EXPECT_FLOAT_EQ(m.GetFloat("_MinY"), -5.f);
    EXPECT_FLOAT_EQ(m.GetFloat("_MaxX"), 60.f);
    EXPECT_FLOAT_EQ(m.GetFloat("_MaxY"), 45.f);
    object->Rect().SetSizeDelta({200, 50});
    // A size change reaches the material while a frame runs. The half width is now 100, so X spans
    // -90 to 110.
    Frames(1);
    EXPECT_FLOAT_EQ(m.GetFloat("_MinX"), -90.f);
    EXPECT_FLOAT_EQ(m.GetFloat("_MaxX"), 110.f);
}

TEST_F(UiHelpersTest, ParticlesBelowTheMaskClipToItsRectangle) {
    auto made = std::make_unique<engine::SceneObject>("Clip");
    made->Rect().SetSizeDelta({100, 50});
    auto* mask = made->AddComponent<ParticleMask>();
    ASSERT_TRUE(engine::reflect::Set(*mask, "m_Material", "ParticleClip"));
    auto* spark =
        made->AddChild(std::make_unique<engine::SceneObject>("Spark"))->AddComponent<engine::Image>();
    spark->SetMaterialShader("ParticleClip");
    auto* plain =
        made->AddChild(std::make_unique<engine::SceneObject>("Plain"))->AddComponent<engine::Image>();
    engine::SceneObject* object = scene.AddRoot(std::move(made));
    // The child holds the mask's own material and not a copy, so one update of the bounds reaches
    // every image sharing it.
    EXPECT_EQ(spark->GetMaterial(), mask->m_Material);
    EXPECT_FLOAT_EQ(spark->GetMaterial()->GetFloat("_MaxX"), 50.f);
    EXPECT_EQ(plain->GetMaterial(), nullptr);  // only clip-shader images take the mask
    // A particle spawned later clips too.
    auto* late =
        object->AddChild(std::make_unique<engine::SceneObject>("Late"))->AddComponent<engine::Image>();
    late->SetMaterialShader("ParticleClip");
    // A child added to a live mask is picked up during a frame, so its material is checked only
    // after one has run.
    Frames(1);
    EXPECT_EQ(late->GetMaterial(), mask->m_Material);
}

// ---- templates and clicks ----

TEST_F(UiHelpersTest, TemplatesSetTheFieldsByName) {
    engine::SceneObject* object = scene.CreateRoot("Parts");
    // Inactive, so that setting fields one at a time does not start a half-configured component.
    object->SetActive(false);
    auto* flip = object->AddComponent<PlayFrameBySprites>();
    // Enum fields take the name of the value as text, so renaming an enumerator breaks templates
    // that use the old name.
    EXPECT_TRUE(engine::reflect::Set(*flip, "m_PlayType", "PingPong"));
    EXPECT_TRUE(engine::reflect::Set(*flip, "m_EndType", "Destroy"));
    EXPECT_TRUE(engine::reflect::Set(*flip, "m_RepeatTime", 2));
    EXPECT_EQ(flip->m_PlayType, PlayFrameType::PingPong);
    EXPECT_EQ(flip->m_EndType, PlayFrameEndType::Destroy);
    EXPECT_EQ(flip->m_RepeatTime, 2);
    auto* cursor = object->AddComponent<ComponentCursorMove>();
    EXPECT_TRUE(engine::reflect::Set(*cursor, "m_Direction", "Left"));
    EXPECT_EQ(cursor->m_Direction, CursorDirection::Left);
    auto* area = object->AddComponent<ComponentFloatingText>();
    EXPECT_TRUE(engine::reflect::Set(*area, "m_TextId", "301"));
    // Called directly, without a real pointer event, so the handler runs even though the object is
    // inactive.
    area->OnPointerClick({});  // no UI root yet: a warning, no crash
    EXPECT_TRUE(engine::Log::Contains("no UI root to show text 301"));
}

}  // namespace
