// The UI root's screen fit and overlays, run headless in game time (1/60 s per frame).
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "tests/game_ui/UIRootTestTree.h"

namespace {

using engine::Vec2;

// Runs UIRoot on a small tree built in code, with no bundles involved. SetUp already calls Init,
// so each test starts from the resting state; a test that needs another screen size sets it and
// calls Init again or lets a frame pass.
class UIRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::Platform::Reset();
        engine::Platform::SetScreenSize({1136.f, 640.f});
        m_Scene = std::make_unique<engine::Scene>();
        m_Root = BuildTestUIRoot(*m_Scene);
        m_Scene->Frame(1.f / 60.f);
        m_Root->Init();
    }
    void TearDown() override {
        m_Scene.reset();
        engine::Platform::Reset();
    }
    void Frames(int count) {
        // Time moves only through these fixed steps, so 60 frames are one second however fast the
        // test runs.
        for (int i = 0; i < count; ++i) m_Scene->Frame(1.f / 60.f);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
    // Visibility and input blocking are separate states of the same cover, and they do not always
    // change together: HideBlack lets input through while the cover is still fading.
    float CoverAlpha() const { return m_Root->m_LoadingBg->GetAlpha(); }
    bool CoverBlocks() const { return m_Root->m_LoadingBg->GetRaycastTarget(); }

    std::unique_ptr<engine::Scene> m_Scene;
    UIRoot* m_Root = nullptr;
};

// The dividing line is the reference aspect, 1136 / 640 = 1.775. Narrower screens give match 0;
// equal or wider ones give match 1.
TEST(UIRootScreenFit, NarrowScreensMatchWidthWideScreensMatchHeightAndWiden) {
    // The scale is the larger aspect divided by the smaller. For 1024x768 that is 1.775 / 1.3333 =
    // 1.33125, giving 1136 x 852 with the width kept by the canvas; for 2000x1000 it is 2 / 1.775
    // = 1.12676, giving 1280 x 721.127.
    const struct {
        Vec2 screen;
        float match;
        float d;
        Vec2 size;
    } cases[] = {
        {{1024.f, 768.f}, 0.f, 1.33125f, {1136.f, 852.f}},      // 4:3: as tall as the canvas
        {{1280.f, 960.f}, 0.f, 1.33125f, {1136.f, 852.f}},      // 4:3, other pixels
        {{600.f, 1000.f}, 0.f, 2.95833f, {1136.f, 1893.33f}},   // portrait
        {{2000.f, 1000.f}, 1.f, 1.12676f, {1280.f, 721.127f}},  // 2:1
        {{1136.f, 640.f}, 1.f, 1.f, {1136.f, 640.f}},           // the reference itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        const UIRoot::ScreenFit fit = UIRoot::FitScreen({1136.f, 640.f}, c.screen);
        EXPECT_EQ(fit.match, c.match);
        EXPECT_NEAR(fit.fullScreenScale.x, c.d, 1e-4);
        EXPECT_NEAR(fit.fullScreenScale.y, c.d, 1e-4);
        EXPECT_NEAR(fit.fullScreenSize.x, c.size.x, 0.01);
        EXPECT_NEAR(fit.fullScreenSize.y, c.size.y, 0.01);
    }
}

TEST_F(UIRootTest, InitFitsTheCanvasAndTheCoversToTheScreen) {
    engine::Platform::SetScreenSize({2000.f, 1000.f});
    // SetUp's Init has already run, so the log is cleared to make sure the lines found below come
    // from this call.
    engine::Log::Clear();
    m_Root->Init();
    EXPECT_EQ(UIRoot::Instance, m_Root);
    EXPECT_EQ(m_Root->m_Canvas->GetMatchWidthOrHeight(), 1.f);
    EXPECT_FLOAT_EQ(m_Root->m_ScreenAspect, 2.f);
    EXPECT_NEAR(m_Root->m_LoadingBg->Owner().Rect().Size().x, 1280.f, 0.01);
    EXPECT_NEAR(m_Root->m_PopCloseMask->Owner().Rect().Size().y, 721.127f, 0.01);
    EXPECT_TRUE(engine::Log::Contains("屏幕宽度:2000"));
    EXPECT_TRUE(engine::Log::Contains("屏幕高度:1000"));
    EXPECT_TRUE(engine::Log::Contains("屏幕宽高比:2"));

    engine::Platform::SetScreenSize({1024.f, 768.f});
    // Init must be repeatable on the same root: the match goes from 1 back to 0 and the
    // full-screen size is worked out anew.
    m_Root->Init();
    EXPECT_EQ(m_Root->m_Canvas->GetMatchWidthOrHeight(), 0.f);
    EXPECT_EQ(m_Root->m_FullScreenSize.x, 1136.f);
    EXPECT_NEAR(m_Root->m_FullScreenSize.y, 852.f, 0.01);
}

TEST_F(UIRootTest, ASizeChangeRefitsTheCanvasAndEveryCoverStillAlive) {
    engine::Platform::SetScreenSize({1136.f, 640.f});
    m_Root->Init();
    engine::SceneObject* mask = m_Scene->CreateRoot("Mask");
    engine::SceneObject* gone = m_Scene->CreateRoot("Gone");
    // One cover for each way of covering. The scaled one is then destroyed, so the refits below
    // have to pass over an entry whose object is gone.
    m_Root->CoverScreen(*mask, UIRoot::CoverBy::SizeDelta);
    m_Root->CoverScreen(*gone, UIRoot::CoverBy::Scale);
    engine::SceneObject::Destroy(gone);
    Frames(1);

    // These are canvas sizes, not cover sizes. At match 1 the height stays 640 and the width is
    // 640 * 1900 / 600 = 2026.67; at match 0 the width stays 1136 and the height is 1136 * 600 /
    // 800 = 852.
    const struct {
        Vec2 screen;
        float match;
        Vec2 size;
    } cases[] = {
        {{1900.f, 600.f}, 1.f, {2026.67f, 640.f}},  // widened: the covers span the width
        {{800.f, 600.f}, 0.f, {1136.f, 852.f}},     // 4:3: ... and the height
        {{1136.f, 640.f}, 1.f, {1136.f, 640.f}},    // back to the start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        engine::Platform::SetScreenSize(c.screen);
        // No Init here: the root has to notice the new screen size by itself within one frame.
        Frames(1);
        EXPECT_EQ(m_Root->m_Canvas->GetMatchWidthOrHeight(), c.match);
        EXPECT_NEAR(m_Root->m_Canvas->Size().x, c.size.x, 0.05);
        EXPECT_NEAR(m_Root->m_Canvas->Size().y, c.size.y, 0.05);
        for (const engine::SceneObject* cover : {mask, &m_Root->m_PopCloseMask->Owner()}) {
            // At least as large, not equal: covers grow by the same factor both ways. On 1900x600
            // the factor is about 1.784, so a cover is about 1142 high over a canvas of 640.
            EXPECT_GE(cover->Rect().Size().x, c.size.x - 0.05f) << cover->Name();
            EXPECT_GE(cover->Rect().Size().y, c.size.y - 0.05f) << cover->Name();
        }
    }
}

TEST_F(UIRootTest, AfterInitTheCoverIsTransparentAndLetsInputThrough) {
    EXPECT_EQ(CoverAlpha(), 0.f);
    EXPECT_FALSE(CoverBlocks());
    // The cover object stays active and is hidden by alpha and raycast flag alone, unlike the
    // sign, which is switched off.
    EXPECT_TRUE(m_Root->m_LoadingBg->Owner().ActiveInHierarchy());
    EXPECT_FALSE(m_Root->m_LoadingSign->Owner().ActiveSelf());
    EXPECT_EQ(m_Root->m_FloatingBg->GetAlpha(), 0.f);  // no message yet
}

TEST_F(UIRootTest, ShowBlackRightNowCallsBackInTheSameCall) {
    int calls = 0;
    m_Root->ShowBlack(true, [&] { ++calls; });
    // No frame has passed yet, so the callback must have run inside ShowBlack.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(CoverAlpha(), 1.f);
    EXPECT_TRUE(CoverBlocks());
    Seconds(2.f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(CoverAlpha(), 1.f);  // stays black until HideBlack
}

TEST_F(UIRootTest, BlackFadesTakeOneSecondEachWayAndCallBackOnArrival) {
    int shown = 0, hidden = 0;
    m_Root->ShowBlack(false, [&] { ++shown; });
    EXPECT_TRUE(CoverBlocks());
    Frames(30);
    EXPECT_NEAR(CoverAlpha(), 0.5f, 0.02f);
    // 58 frames in all, two short of the full second, then 62: the callback has to fall between
    // the two.
    Frames(28);
    EXPECT_EQ(shown, 0);
    Frames(4);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(CoverAlpha(), 1.f);

    m_Root->HideBlack(false, [&] { ++hidden; });
    // Input is let through as soon as the fade-out starts, not when it ends.
    EXPECT_FALSE(CoverBlocks());
    Frames(58);
    EXPECT_EQ(hidden, 0);
    EXPECT_GT(CoverAlpha(), 0.f);
    Frames(4);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(CoverAlpha(), 0.f);
    Seconds(2.f);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

TEST_F(UIRootTest, HideBlackAfterShowBlackRightNowStillFadesAndCallsBack) {
    m_Root->ShowBlack(true, nullptr);
    int hidden = 0;
    m_Root->HideBlack(false, [&] { ++hidden; });
    // The immediate ShowBlack left the cover at full alpha, so this fade runs its whole second and
    // is halfway after 30 frames.
    Frames(30);
    EXPECT_NEAR(CoverAlpha(), 0.5f, 0.02f);
    Frames(32);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(CoverAlpha(), 0.f);
    // Already transparent: called back at once.
    m_Root->HideBlack(false, [&] { ++hidden; });
    // No frame runs between the call and this check, so the callback came from within HideBlack.
    EXPECT_EQ(hidden, 2);
}

TEST_F(UIRootTest, HideBlackDuringShowBlackOvertakesIt) {
    int shown = 0, hidden = 0;
    m_Root->ShowBlack(false, [&] { ++shown; });
    Frames(30);
    m_Root->HideBlack(false, [&] { ++hidden; });
    // The cover was only about half black, so fading back takes about 30 frames instead of 60. The
    // overtaken ShowBlack never reports arrival.
    Frames(34);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(CoverAlpha(), 0.f);
}

TEST_F(UIRootTest, LoadingCoverBlocksTurnsAndFadesOut) {
    m_Root->ShowLoading(true);
    EXPECT_EQ(CoverAlpha(), 1.f);
    EXPECT_TRUE(CoverBlocks());
    EXPECT_TRUE(m_Root->m_LoadingSign->Owner().ActiveSelf());
    Frames(30);
    EXPECT_NEAR(m_Root->m_LoadingSign->Owner().Rect().LocalRotation(), -90.f, 2.f);
    // 120 frames in all make one full turn of two seconds, so a tween that did not loop would have
    // stopped by now.
    Frames(90);  // past one full turn: still turning
    EXPECT_TRUE(m_Root->m_LoadingSignTweener.IsPlaying());

    m_Root->CloseLoading(true);
    EXPECT_FALSE(m_Root->m_LoadingSign->Owner().ActiveSelf());
    EXPECT_FALSE(CoverBlocks());
    Seconds(1.f);
    // Closing with a fade takes two seconds, twice as long as HideBlack, though the sign and the
    // input block are gone at once.
    EXPECT_NEAR(CoverAlpha(), 0.5f, 0.02f);
    Seconds(1.1f);
    EXPECT_EQ(CoverAlpha(), 0.f);

    m_Root->ShowTransLoading();
    EXPECT_FLOAT_EQ(CoverAlpha(), 0.4f);
    EXPECT_TRUE(CoverBlocks());
    m_Root->CloseLoading(false);
    EXPECT_EQ(CoverAlpha(), 0.f);
}

TEST_F(UIRootTest, ShowTopHidesThreeSecondsAfterTheLastCall) {
    m_Root->ShowTop("2011");
    EXPECT_TRUE(m_Root->m_TopMaskBg->Owner().ActiveSelf());
    EXPECT_TRUE(m_Root->m_TopText->Owner().ActiveSelf());
    Seconds(2.f);
    // Restarts the wait: the strip now goes at 2 + 3 = 5 s. The checks at 4.9 s and 5.1 s sit on
    // either side, and the first call's own limit of 3 s must have no effect.
    m_Root->ShowTop("2012");
    Seconds(2.9f);  // 4.9 s after the first call
    EXPECT_TRUE(m_Root->m_TopMaskBg->Owner().ActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(m_Root->m_TopMaskBg->Owner().ActiveSelf());
    EXPECT_FALSE(m_Root->m_TopText->Owner().ActiveSelf());
}

TEST_F(UIRootTest, FloatingTextRisesAndFadesAndChangesWithoutRestart) {
    m_Root->ShowFloatingText(std::string("Thanks!"), true);
    auto& plate = m_Root->m_FloatingBg->Owner().Rect();
    EXPECT_EQ(plate.AnchoredPosition().y, 60.f);
    EXPECT_EQ(m_Root->m_FloatingBg->GetAlpha(), 1.f);
    EXPECT_NEAR(plate.Size().x, m_Root->m_FloatingText->PreferredWidth() + 50.f, 0.01);
    EXPECT_NEAR(plate.Size().y, m_Root->m_FloatingText->PreferredHeight() + 50.f, 0.01);
    EXPECT_GT(m_Root->m_FloatingText->PreferredWidth(), 0.f);
    Seconds(1.5f);
    // Halfway through the three seconds: 60 + (200 - 60) / 2 = 130, with the alpha down to 0.5.
    EXPECT_NEAR(plate.AnchoredPosition().y, 130.f, 2.f);
    EXPECT_NEAR(m_Root->m_FloatingText->GetAlpha(), 0.5f, 0.02f);

    // With false only the text changes; position and fade carry on from where they are.
    m_Root->ShowFloatingText(std::string("Another message"), false);
    EXPECT_EQ(m_Root->m_FloatingText->GetText(), "Another message");
    EXPECT_NEAR(plate.AnchoredPosition().y, 130.f, 2.f);  // the rise goes on
    Seconds(1.6f);
    EXPECT_EQ(plate.AnchoredPosition().y, 200.f);
    EXPECT_EQ(m_Root->m_FloatingBg->GetAlpha(), 0.f);

    m_Root->ShowFloatingText(std::string("Again"), true);  // restart snaps back
    EXPECT_EQ(plate.AnchoredPosition().y, 60.f);
    EXPECT_EQ(m_Root->m_FloatingText->GetAlpha(), 1.f);
}

TEST_F(UIRootTest, PopInPlaysOnceUntilThePopupsAreHidden) {
    auto scale = [&] { return m_Root->m_PopScaleTrans->Rect().LocalScale().x; };
    // The resting scale after Init, from which the pop-in starts.
    EXPECT_FLOAT_EQ(scale(), 0.8f);
    m_Root->ShowPops(true, {600.f, 400.f});
    EXPECT_TRUE(m_Root->m_PopCloseMask->Owner().ActiveSelf());
    EXPECT_TRUE(m_Root->m_PopFg->Owner().ActiveSelf());
    EXPECT_TRUE(m_Root->m_PopCutOutMask->Enabled());
    EXPECT_EQ(m_Root->m_PopPanel->Rect().Size().x, 600.f);
    // The frame adds 95 to the width and 99 to the height: 600 becomes 695 and 400 becomes 499.
    EXPECT_EQ(m_Root->m_PopFg->Owner().Rect().Size().x, 695.f);
    EXPECT_EQ(m_Root->m_PopFg->Owner().Rect().Size().y, 499.f);
    Frames(12);
    // Taken in mid-animation, so that a restart by the second ShowPops would show up as a changed
    // scale.
    const float mid = scale();
    EXPECT_GT(mid, 0.8f);

    m_Root->ShowPops(false, {100.f, 100.f});  // a second popup over the first
    EXPECT_EQ(scale(), mid);                  // no second pop-in
    EXPECT_FALSE(m_Root->m_PopFg->Owner().ActiveSelf());
    EXPECT_FALSE(m_Root->m_PopCutOutMask->Enabled());
    EXPECT_EQ(m_Root->m_PopPanel->Rect().Size().x, 600.f);  // size kept without the frame
    // 22 frames since the first ShowPops: the original pop-in has run to its end in spite of the
    // second call.
    Frames(10);
    EXPECT_FLOAT_EQ(scale(), 1.f);

    m_Root->HidePops();
    EXPECT_FALSE(m_Root->m_PopCloseMask->Owner().ActiveSelf());
    m_Root->ShowPops(true, {600.f, 400.f});
    // Hidden again before a single frame has run: this must still switch the frame off and put the
    // scale back to 0.8, ready for the next pop-in.
    m_Root->HidePops();
    EXPECT_FALSE(m_Root->m_PopFg->Owner().ActiveSelf());  // no empty frame left behind
    EXPECT_FLOAT_EQ(scale(), 0.8f);
    m_Root->ShowPops(true, {600.f, 400.f});
    Frames(6);
    EXPECT_GT(scale(), 0.8f);  // pops in again
    EXPECT_LT(scale(), 1.2f);
}

}  // namespace
