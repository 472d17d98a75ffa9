// Animation clips: events fire once at their keyframe, tracks interpolate, active tracks toggle,
// and broken clips are refused with the field named.
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClipValidator.h"
#include "engine/assets/ContentSet.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Receives the clip's events and records them, so a test can tell how often, on which frame and in
// which order they arrived.
class EventProbe : public Component {
    KEYHOLE_COMPONENT(EventProbe)
public:
    void Anim1() {
        ++calls;
        // Keeps the frame number of each call, so a test can require the exact frame and not just
        // the count.
        frames.push_back(Time::FrameCount());
    }
    // Appends instead of replacing, so both the order and any repeat of the events show up in one
    // string.
    void Say(const std::string& text) { said += text; }
    int calls = 0;
    std::vector<std::int64_t> frames;
    std::string said;
};

}  // namespace

// Makes the methods reachable by name. The clip's events carry the strings "Anim1" and "Say", so
// these names must match them exactly.
KEYHOLE_REGISTER(EventProbe) {
    type.Method("Anim1", &EventProbe::Anim1);
    type.Method("Say", &EventProbe::Say);
}

namespace {

// The clip under test. Paths start from the object that holds the Animation, so "" is that object
// itself. The events are deliberately out of time order: "a" at 0 is listed after Anim1 at 1. The
// rotation track has a single key at 1, which shows what happens before a first key.
constexpr const char* kClip = R"({
  // comments are allowed, like every other content file
  "length": 2,
  "tracks": [
    {"path": "Boy", "property": "anchoredPosition", "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [100, -50]}]},
    {"path": "Boy", "property": "alpha", "keys": [{"t": 0, "v": 0}, {"t": 2, "v": 1}]},
    {"path": "Boy/Hat", "property": "active", "keys": [{"t": 0, "v": false}, {"t": 0.5, "v": true}, {"t": 1.5, "v": false}]},
    {"path": "", "property": "rotation", "keys": [{"t": 1, "v": -90}]}
  ],
  "events": [{"t": 1, "method": "Anim1"}, {"t": 0, "method": "Say", "arg": "a"}, {"t": 2, "method": "Say", "arg": "b"}]
})";

class AnimationTest : public ::testing::Test {
protected:
    // Builds the tree that the clip's paths name: Boy under the root and Hat under Boy. Boy needs
    // an Image because the alpha track is checked through it.
    void SetUp() override {
        Log::SetEcho(false);
        root = scene.CreateRoot("Anim1");
        boy = root->CreateChild("Boy");
        image = boy->AddComponent<Image>();
        hat = boy->CreateChild("Hat");
        probe = root->AddComponent<EventProbe>();
        std::string error;
        clip = AnimationClip::Parse("Anim1", kClip, error);
        // Stops the set-up with the parser's message when the clip is refused; the tests have
        // nothing to play without it.
        ASSERT_TRUE(clip) << error;
        anim = root->AddComponent<Animation>();
        // Playback is left to each test's own Play call, so the frame counts below start from a
        // known point.
        anim->m_PlayOnEnable = false;
        anim->SetClip(clip);
    }
    // Steps the scene by n frames of 1/60 second, so 60 frames are one second of clip time at
    // normal speed.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.f / 60.f);
    }

    Scene scene;
    SceneObject* root = nullptr;
    SceneObject* boy = nullptr;
    SceneObject* hat = nullptr;
    Image* image = nullptr;
    EventProbe* probe = nullptr;
    Animation* anim = nullptr;
    std::shared_ptr<const AnimationClip> clip;
};

TEST_F(AnimationTest, EventFiresOnceAtItsKeyframe) {
    anim->Play();
    // 59 frames are about 0.983 seconds, just short of the Anim1 key at 1; the next frame reaches
    // it.
    Frames(59);
    EXPECT_EQ(probe->calls, 0);
    Frames(1);
    ASSERT_EQ(probe->calls, 1) << anim->Elapsed() << " " << probe->said;
    // The event has to arrive during frame 60 itself, not one frame later.
    EXPECT_EQ(probe->frames.front(), 60);
    anim->Play();  // already playing: nothing restarts
    // 160 frames in all are about 2.67 seconds, past the clip's length of 2. Had the second Play
    // restarted the clip, these 100 frames would have crossed the key at 1 again and made calls 2.
    Frames(100);
    EXPECT_EQ(probe->calls, 1);
    // "a" comes from the event at 0 and "b" from the one at 2, so events on the very first and
    // last moment of the clip are both delivered, once each.
    EXPECT_EQ(probe->said, "ab");
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(AnimationTest, TracksInterpolateAndActiveToggles) {
    struct Check {
        int frame;
        Vec2 pos;
        float alpha;
        bool hatActive;
        float rotation;
    };
    anim->Play();
    int done = 0;
    // Frame 15 is 0.25 s: the position is a quarter of (100, -50) and alpha is 0.25 / 2 = 0.125.
    // Frames 30 and 90 land on the hat's keys at 0.5 and 1.5, where the new value already applies.
    // Frame 200 is past the end, where last values stay. Rotation is -90 from the first check on,
    // although its only key is at 1.
    for (const Check& c :
         {Check{15, {25.f, -12.5f}, 0.125f, false, -90.f}, Check{30, {50.f, -25.f}, 0.25f, true, -90.f},
          Check{90, {100.f, -50.f}, 0.75f, false, -90.f}, Check{200, {100.f, -50.f}, 1.f, false, -90.f}}) {
        // Check::frame counts from Play, so only the difference is stepped: 15, 15, 60 and then
        // 110 frames.
        Frames(c.frame - done);
        done = c.frame;
        // The tolerance absorbs the rounding that builds up from adding 1/60 many times.
        EXPECT_NEAR(boy->Rect().AnchoredPosition().x, c.pos.x, 1e-3f) << c.frame;
        EXPECT_NEAR(boy->Rect().AnchoredPosition().y, c.pos.y, 1e-3f) << c.frame;
        EXPECT_NEAR(image->GetAlpha(), c.alpha, 1e-3f) << c.frame;
        EXPECT_EQ(hat->ActiveSelf(), c.hatActive) << c.frame;
        EXPECT_FLOAT_EQ(root->Rect().LocalRotation(), c.rotation) << c.frame;
    }
}

TEST_F(AnimationTest, LoopingFiresEventsEveryPassAndSpeedScales) {
    anim->m_Loop = true;
    anim->m_Speed = 2.f;
    anim->Play();
    // 120 frames are 2 seconds, doubled by m_Speed to 4. With a length of 2 the Anim1 key is
    // crossed at clip times 1 and 3, hence two calls.
    Frames(120);  // four seconds of clip time: two passes
    EXPECT_EQ(probe->calls, 2);
    EXPECT_TRUE(anim->IsPlaying());
    anim->Stop();
    // At double speed these frames would cover one more whole pass, so a Stop that did not hold
    // would raise calls to 3.
    Frames(60);
    EXPECT_EQ(probe->calls, 2);
}

TEST_F(AnimationTest, AnimationIsATemplateComponent) {
    // Takes the route of a template: the component is made from its type name, handed over to an
    // object, and its fields are then set by name.
    auto created = reflect::CreateComponent("Animation");
    ASSERT_TRUE(created);
    Component* made = scene.CreateRoot("FromTemplate")->AddComponent(std::move(created));
    EXPECT_EQ(made->TypeName(), "Animation");
    EXPECT_TRUE(reflect::HasMethod(*made, "Play"));
    EXPECT_TRUE(reflect::Set(*made, "m_Loop", true));
    // The clip reference is given as bundle and asset; the name field keeps the part after the
    // slash.
    EXPECT_TRUE(reflect::Set(*made, "m_Clip", "prefabs/AnimClip_Anim1"));
    EXPECT_TRUE(static_cast<Animation&>(*made).m_Loop);
    EXPECT_EQ(static_cast<Animation&>(*made).m_Clip.name, "AnimClip_Anim1");
}

TEST(AnimationClipParse, BrokenClipsAreRefusedWithTheFieldNamed) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message is a fragment looked for inside the error, so the wording around it may change.
    // The fragments do pin the index of the failing track, key or event.
    for (const Case& c :
         {Case{"[1]", "not a JSON object"},
          Case{R"({"tracks": [{"property": "wobble", "keys": [{"t": 0, "v": 1}]}]})",
               "tracks[0]: unknown property"},
          Case{R"({"tracks": [{"property": "alpha", "keys": []}]})", "tracks[0]: needs at least one key"},
          Case{R"({"tracks": [{"property": "anchoredPosition", "keys": [{"t": 0, "v": 3}]}]})",
               "tracks[0].keys[0]"},
          Case{R"({"tracks": [{"property": "sprite", "keys": [{"t": 0, "v": "textures/Nowhere"}]}]})",
               "not found"},
          Case{R"({"events": [{"t": -1, "method": "Anim1"}]})", "events[0]"},
          Case{R"({"events": [{"t": 1, "method": "Anim1", "arg": [1]}]})", "\"arg\""}}) {
        std::string error;
        EXPECT_FALSE(AnimationClip::Parse("Bad", c.json, error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // The error must also quote the clip name given to Parse, since an index alone does not
        // say which clip is broken.
        EXPECT_NE(error.find("\"Bad\""), std::string::npos) << error;
    }
}

// The bundler refuses a broken clip naming its file and field; sprites are looked up in the
// content being built, not in open bundles; assets without the prefix are not clips.
TEST(AnimationClipParse, ContentCheckNamesFileAndFieldOfEachBrokenClip) {
    ContentSet content;
    std::vector<ContentError> errors;
    // Passing null for json adds an entry without JSON content, as for the sprite. Other entries
    // are parsed here, and hasJson is set with them.
    auto add = [&](std::string bundle, std::string name, AssetKind kind, std::string file, const char* json) {
        ContentEntry entry{std::move(bundle), std::move(name), kind, std::move(file)};
        if (json) {
            entry.json = nlohmann::json::parse(json);
            entry.hasJson = true;
        }
        content.Add(std::move(entry), errors);
    };
    add("textures", "Door", AssetKind::Sprite, "textures/Door.svg", nullptr);
    add("prefabs", "AnimClip_Good", AssetKind::Text, "prefabs/AnimClip_Good.json",
        R"({"tracks": [{"property": "sprite", "keys": [{"t": 0, "v": "textures/Door"}]}]})");
    add("prefabs", "AnimClip_BadKey", AssetKind::Text, "prefabs/AnimClip_BadKey.json",
        R"({"tracks": [{"property": "alpha", "keys": [{"t": 0, "v": 1}, {"t": 1, "v": "x"}]}]})");
    add("prefabs", "AnimClip_NoSprite", AssetKind::Text, "prefabs/AnimClip_NoSprite.json",
        R"({"tracks": [{"property": "sprite", "keys": [{"t": 0, "v": "textures/Window"}]}]})");
    // Has the clip prefix but is a Template, so it is reported for its kind.
    add("prefabs", "AnimClip_Template", AssetKind::Template, "prefabs/AnimClip_Template.json",
        R"({"name": "x"})");
    // "tracks": 5 would be refused in a clip; the name lacks the prefix, so no error may come from
    // it.
    add("prefabs", "Window_Bag", AssetKind::Template, "prefabs/Window_Bag.json", R"({"tracks": 5})");
    // Adding writes to the same error list, so it must be empty here for the later errors to
    // belong to the validator.
    ASSERT_TRUE(errors.empty());
    AnimationClipValidator::ValidateAll(content, errors);
    std::vector<std::string> found;
    for (const ContentError& e : errors) found.push_back(e.ToString());
    // Compares the whole list, which also proves that AnimClip_Good and Window_Bag add nothing.
    EXPECT_EQ(found,
              (std::vector<std::string>{
                  "prefabs/AnimClip_BadKey.json: tracks[0].keys[1]: alpha needs a number",
                  "prefabs/AnimClip_NoSprite.json: tracks[0].keys[0]: sprite \"textures/Window\" not found",
                  "prefabs/AnimClip_Template.json: an animation clip must be a JSON text asset",
              }));
}

TEST(AnimationClipParse, LengthCoversTheLastKeyOrEvent) {
    std::string error;
    // The stated length of 1 ends before the event at 3, so the clip is stretched to 3 and the
    // event can still be reached.
    auto clip = AnimationClip::Parse("L", R"({"length": 1, "events": [{"t": 3, "method": "X"}]})", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_FLOAT_EQ(clip->Length(), 3.f);
}

}  // namespace
