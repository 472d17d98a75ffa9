// UI shortcuts: typing keeps rich-text tags whole, a fade that completes the running one first,
// material values, and UI tweens stopping with their element.
#include "TweenFixture.h"
#include "engine/tween/RichTextTyping.h"
#include "engine/tween/UiTweens.h"

using namespace engine;
using namespace tween_test;

namespace {

TEST(RichTextTyping, PrefixesKeepTagsWholeAndCountCharacters) {
    // Three kinds of markup meet here: the colour and bold pairs are recognised and do not count,
    // while "<nope>" is not a known tag and so is typed out as ordinary text.
    const RichTextTyping typing("A<color=#FF0000>好的</color><b>!</b><nope>");
    EXPECT_EQ(typing.VisibleCount(), 10);  // A 好 的 ! and the six characters of the unknown "<nope>"
    struct Case {
        int n;
        const char* expected;
    };
    // Prefix(n) emits the recognised tags even when their text is still hidden, so at 0 both pairs
    // are already there, empty. At 2 the limit falls after 好, counted as one character though it
    // takes three UTF-8 bytes. At 5 it falls inside "<nope>", which may be cut because it is plain
    // text.
    for (const Case c :
         {Case{0, "<color=#FF0000></color><b></b>"}, Case{1, "A<color=#FF0000></color><b></b>"},
          Case{2, "A<color=#FF0000>好</color><b></b>"}, Case{4, "A<color=#FF0000>好的</color><b>!</b>"},
          Case{5, "A<color=#FF0000>好的</color><b>!</b><"}}) {
        EXPECT_EQ(typing.Prefix(c.n), c.expected) << c.n;
    }
}

using UiTweens_ = TweenFixture;

TEST_F(UiTweens_, TypingShowsOneCharacterMoreAlongTheTweenAndCompletesWhole) {
    Text* text = Object("Chat").AddComponent<Text>();
    const std::string line = "<color=#00FF00AA>Hello</color> there";
    // "Hello there" has 11 visible characters, so the duration gives each of them 0.05 s. Linear
    // easing keeps the count proportional to time, which the check after nine frames needs.
    Tween typing = UiTweens::Type(*text, line, 0.05f * 11.f).SetEase(Ease::Linear);
    Frames(9);  // 0.15 s: three characters
    EXPECT_EQ(text->GetText(), "<color=#00FF00AA>Hel</color>");
    typing.Complete();
    EXPECT_EQ(text->GetText(), line);
}

TEST_F(UiTweens_, FadeAfterCompletingTheRunningOneStartsFromItsEnd) {
    Image* image = Object("Picture").AddComponent<Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 0.f});
    UiTweens::Fade(*image, 1.f, 1.f);
    Frames(20);
    Tween::CompleteAll(image, true);  // what every fade helper does first
    EXPECT_EQ(image->GetAlpha(), 1.f);
    // Starting from 1, half of a one-second linear fade gives 0.5. Had the first fade been left a
    // third of the way, the start and so this halfway value would be lower.
    UiTweens::Fade(*image, 0.f, 1.f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(image->GetAlpha(), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(image->GetColor().r, 0.2f) << "a fade keeps the colour";
    // Four loops of 0.1 s last 0.4 s, or 24 frames, so the 30 frames below see the end. An even
    // number of yoyo loops finishes back at the start value.
    UiTweens::Colorize(*image, Color::Black(), 0.1f).SetLoops(4, LoopType::Yoyo);
    Frames(30);
    EXPECT_FLOAT_EQ(image->GetColor().r, 0.2f) << "a yoyo of four ends at its own colour";
    UiTweens::Fill(*image, 0.25f, 0.5f);
    Frames(30);
    EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.25f);
}

TEST_F(UiTweens_, MaterialTweensStopWhenTheMaterialGoes) {
    auto material = Material::Create("TutorialHole");
    ASSERT_TRUE(material);
    material->SetFloat("_Silder", 1136.f);
    UiTweens::MaterialFloat(material, "_Silder", 80.f, 0.5f);
    UiTweens::MaterialVector(material, "_Center", Vec4{10.f, 20.f, 0.f, 0.f}, 0.5f);
    Frames(30);
    EXPECT_FLOAT_EQ(material->GetFloat("_Silder"), 80.f);
    EXPECT_EQ(material->GetVector("_Center"), (Vec4{10.f, 20.f, 0.f, 0.f}));
    // Both half-second tweens above have ended after 30 frames, so this endless one is all that
    // KillAll finds on the material, hence the count of 1.
    Tween endless = UiTweens::MaterialFloat(material, "_Silder", 0.f, 1.f).SetLoops(-1);
    EXPECT_EQ(Tween::KillAll(material.get()), 1);
    Tween orphan = UiTweens::MaterialFloat(material, "_Silder", 5.f, 1.f);
    material.reset();
    // Five frames are about 0.08 s of a one-second tween, so it cannot have finished by itself: it
    // is inactive because its material went.
    Frames(5);
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(UiTweens_, DestroyedTextStopsItsTyping) {
    SceneObject& chat = Object("Chat");
    Text* text = chat.AddComponent<Text>();
    // Five seconds is far longer than the 20 frames run here, so inactive at the end means
    // stopped, not completed.
    Tween typing = UiTweens::Type(*text, "a long line that never finishes", 5.f);
    Frames(10);
    SceneObject::Destroy(&chat);
    Frames(10);
    EXPECT_FALSE(typing.IsActive());
}

}  // namespace
