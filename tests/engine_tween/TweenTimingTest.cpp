// Frame-exact timing, loops, delays, time modes and the value shortcuts.
#include <cctype>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "TweenFixture.h"

using namespace engine;
using namespace tween_test;

namespace {

// Test names from each case's `name`, so failures read "Cases/one_second", not object bytes.
struct CaseName {
    // A template, because GoogleTest passes a different info type for each parameter struct; any
    // struct with a `name` member works.
    template <typename Info>
    std::string operator()(const Info& info) const {
        std::string n = info.param.name;
        // GoogleTest allows only letters, digits and underscores in these names, so "half-second
        // delay" becomes "half_second_delay". Names that differ only in replaced characters would
        // clash. The cast is needed because isalnum is undefined for negative char values.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    }
};

// For a tween with some length, completeFrame is (delay + duration * loops) * 60. With the
// half-second delay that gives (0.5 + 1) * 60 = 90.
struct TimingCase {
    const char* name;
    float duration, delay;
    int loops;
    LoopType type;
    int completeFrame;  // the frame OnComplete fires on
    float endValue;     // tween of 0 -> 10
};

// GoogleTest finds this overload through the argument's namespace, so it must stay beside the
// struct.
void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenTiming : public TweenFixture, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TweenTiming, CompletesOnTheExactFrameAndEndsWhereItShould) {
    const TimingCase& c = GetParam();
    float value = 0.f;
    int completions = 0;
    int frameOfCompletion = -1;
    Tween t = Tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 10.f, c.duration);
    t.SetEase(Ease::Linear).SetDelay(c.delay).SetLoops(c.loops, c.type).OnComplete([&] {
        ++completions;
        // Comparing this with completeFrame relies on the frame count beginning at zero for each
        // case.
        frameOfCompletion = static_cast<int>(Time::FrameCount());
    });
    // Stops one frame short, so a completion that comes too early fails here and one that comes
    // too late fails after the next frame.
    Frames(c.completeFrame - 1);
    EXPECT_EQ(completions, 0) << c.name;
    Frames(1);
    EXPECT_EQ(frameOfCompletion, c.completeFrame) << c.name;
    EXPECT_FLOAT_EQ(value, c.endValue) << c.name;
    // Further frames would reveal a second completion or a tween that was not removed.
    Frames(30);
    EXPECT_EQ(completions, 1) << c.name;
    EXPECT_FALSE(t.IsActive()) << c.name << ": auto-killed";
}

// An even number of yoyo loops ends at the start value and an odd number at the end value: three
// loops of 15 frames finish on frame 45 at 10. A zero-length tween still needs one frame to
// complete.
INSTANTIATE_TEST_SUITE_P(
    Cases, TweenTiming,
    ::testing::Values(TimingCase{"one second", 1.f, 0.f, 1, LoopType::Restart, 60, 10.f},
                      TimingCase{"half-second delay", 1.f, 0.5f, 1, LoopType::Restart, 90, 10.f},
                      TimingCase{"two restart loops", 0.5f, 0.f, 2, LoopType::Restart, 60, 10.f},
                      TimingCase{"yoyo of four ends at the start", 0.25f, 0.f, 4, LoopType::Yoyo, 60, 0.f},
                      TimingCase{"yoyo of three ends at the end", 0.25f, 0.f, 3, LoopType::Yoyo, 45, 10.f},
                      TimingCase{"zero length", 0.f, 0.f, 1, LoopType::Restart, 1, 10.f}),
    CaseName());

using TweenBasics = TweenFixture;

TEST_F(TweenBasics, YoyoRunsBackOnOddLoops) {
    float value = 0.f;
    Tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 10.f, 1.f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo);
    Frames(90);  // half way back
    EXPECT_NEAR(value, 5.f, 1e-3f);
}

TEST_F(TweenBasics, EndlessLoopNeverCompletes) {
    float value = 0.f;
    int completions = 0;
    Tween t = Tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.f, 0.5f);
    t.SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    Frames(1000);
    // An endless tween has no end to jump to, so the call is refused and the tween goes on
    // playing.
    EXPECT_FALSE(t.Complete());
    Frames(10);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(t.Duration(), std::numeric_limits<float>::infinity());
}

TEST_F(TweenBasics, PausedTweenDoesNotAdvanceAndResumesWhereItStopped) {
    float value = 0.f;
    Tween t = Tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 10.f, 1.f);
    t.SetEase(Ease::Linear).SetPaused();
    Frames(30);
    EXPECT_EQ(value, 0.f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Frames(30);
    EXPECT_NEAR(value, 5.f, 1e-3f);
    t.Pause();
    Frames(30);
    EXPECT_NEAR(value, 5.f, 1e-3f);
    // Of the 90 frames stepped only the middle 30 were played, so just 0.5 s has elapsed.
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-4f);
}

TEST_F(TweenBasics, RealTimeIgnoresTheTimeScale) {
    float game = 0.f, real = 0.f;
    Tween::To<float>([&] { return game; }, [&](float v) { game = v; }, 1.f, 1.f).SetEase(Ease::Linear);
    Tween::To<float>([&] { return real; }, [&](float v) { real = v; }, 1.f, 1.f)
        .SetEase(Ease::Linear)
        .SetTimeMode(TimeMode::Real);
    // A scale of 0 stops game time, while the tween in Real mode still gets its full second in 60
    // frames.
    Time::SetTimeScale(0.f);
    Frames(60);
    EXPECT_EQ(game, 0.f);
    EXPECT_FLOAT_EQ(real, 1.f);
    Time::SetTimeScale(2.f);
    // At double scale 30 frames make one second of game time, enough for the whole tween that had
    // been held at 0.
    Frames(30);
    EXPECT_FLOAT_EQ(game, 1.f);
}

TEST_F(TweenBasics, TweenMadeDuringAFrameStartsWithTheNextOne) {
    float value = 0.f;
    Tween made;
    // Zero length, so it completes in the first frame; its setter does nothing because only the
    // callback matters.
    Tween starter = Tween::To<float>([] { return 0.f; }, [](float) {}, 1.f, 0.f);
    starter.OnComplete(
        [&] { made = Tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f); });
    Frames(1);  // the starter completes in frame 1 and makes the second tween
    ASSERT_TRUE(made.IsActive());
    EXPECT_EQ(value, 0.f);
    const int frame = FramesUntil([&] { return !made.IsActive(); });
    // The frame that created the tween does not count towards its second, so it takes 60 full
    // frames from here.
    EXPECT_EQ(frame, 60);
}

TEST_F(TweenBasics, RelativeAndFromModes) {
    float a = 5.f, b = 5.f;
    // SetRelative turns the target into an offset from the start: 5 + 3 = 8.
    Tween::To<float>([&] { return a; }, [&](float v) { a = v; }, 3.f, 1.f).SetRelative();
    // From swaps the ends: the given 0 becomes the start and the current 5 the end.
    Tween::To<float>([&] { return b; }, [&](float v) { b = v; }, 0.f, 1.f).From();
    EXPECT_EQ(b, 0.f) << "a from-tween shows its start at once";
    Frames(60);
    EXPECT_FLOAT_EQ(a, 8.f);
    EXPECT_FLOAT_EQ(b, 5.f);
}

TEST_F(TweenBasics, IntVectorAndColourValues) {
    int i = 0;
    Vec2 v{};
    Color c = Color::Black();
    Tween::To<int>([&] { return i; }, [&](int x) { i = x; }, 7, 1.f);
    Tween::To<Vec2>([&] { return v; }, [&](Vec2 x) { v = x; }, Vec2{4.f, -2.f}, 1.f);
    Tween::To<Color>([&] { return c; }, [&](Color x) { c = x; }, Color::White(), 1.f);
    Frames(60);
    // These comparisons are exact, so the last step must land on the target itself and not on a
    // rounded interpolation.
    EXPECT_EQ(i, 7);
    EXPECT_EQ(v, (Vec2{4.f, -2.f}));
    EXPECT_EQ(c, Color::White());
}

TEST(EaseCurves, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the curves by number, so it covers them all only while the enum runs without gaps from
    // Linear to InOutBounce.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_EQ(EvaluateEase(static_cast<Ease>(e), 0.f), 0.f) << e;
        EXPECT_EQ(EvaluateEase(static_cast<Ease>(e), 1.f), 1.f) << e;
    }
    EXPECT_GT(EvaluateEase(Ease::OutQuad, 0.5f), 0.5f);  // the default decelerates
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1.f);   // the pop-in overshoots
}

struct RotateCase {
    const char* name;
    float start, degrees;
    RotateMode mode;
    float middle, end;
};

void PrintTo(const RotateCase& c, std::ostream* os) {
    *os << c.name;
}

class RotateModes : public TweenFixture, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateModes, TurnAsAsked) {
    const RotateCase& c = GetParam();
    SceneObject& o = Object("Turner");
    o.Rect().SetLocalRotation(c.start);
    // Linear, so `middle` lies half way between start and end: adding -90 to 30 gives -15 after 30
    // frames and -60 after 60.
    ObjectTweens::Rotate(o, c.degrees, 1.f, c.mode).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(o.Rect().LocalRotation(), c.middle, 1e-3f) << c.name;
    Frames(30);
    EXPECT_NEAR(o.Rect().LocalRotation(), c.end, 1e-3f) << c.name;
}

// Shortest reads 270 from 0 as -90, the smaller turn. The other modes do not wrap, so the last
// case goes from -300 to -390 and the stored angle may exceed a full turn.
INSTANTIATE_TEST_SUITE_P(
    Cases, RotateModes,
    ::testing::Values(RotateCase{"shortest way", 0.f, 270.f, RotateMode::Shortest, -45.f, -90.f},
                      RotateCase{"full turn kept", 0.f, -360.f, RotateMode::Beyond360, -180.f, -360.f},
                      RotateCase{"added to current", 30.f, -90.f, RotateMode::Add, -15.f, -60.f},
                      RotateCase{"added beyond a turn", -300.f, -90.f, RotateMode::Add, -345.f, -390.f}),
    CaseName());

TEST_F(TweenBasics, ObjectShortcutsReachTheirEnds) {
    SceneObject& o = Object("Piece");
    ObjectTweens::MoveAnchoredX(o, 50.f, 0.5f);
    // X and Y are moved by separate tweens, so each must write its own coordinate and leave the
    // other alone. The delay makes this one begin when the X move ends.
    ObjectTweens::MoveAnchoredY(o, 150.f, 0.5f).SetDelay(0.5f);
    ObjectTweens::Scale(o, 0.6f, 1.f);
    ObjectTweens::Resize(o, Vec2{87.f, 250.f}, 1.f).SetLoops(2, LoopType::Yoyo);
    // Two seconds, the length of the longest tween here: the resize goes out for one second and
    // back for one.
    Frames(120);
    EXPECT_EQ(o.Rect().AnchoredPosition(), (Vec2{50.f, 150.f}));
    EXPECT_EQ(o.Rect().LocalScale(), (Vec2{0.6f, 0.6f}));
    EXPECT_EQ(o.Rect().SizeDelta(), (Vec2{100.f, 100.f})) << "yoyo of two comes back";
    ObjectTweens::MoveWorld(o, Vec2{-20.f, 30.f}, 0.25f);
    // A quarter of a second is 15 frames.
    Frames(15);
    EXPECT_NEAR(o.Rect().WorldPosition().x, -20.f, 1e-3f);
    EXPECT_NEAR(o.Rect().WorldPosition().y, 30.f, 1e-3f);
}

TEST_F(TweenBasics, ShakeMovesAroundAndReturnsToItsStart) {
    SceneObject& o = Object("Fish");
    o.Rect().SetLocalRotation(10.f);
    ObjectTweens::ShakeRotation(o, 1.f, 3.f, 50, 90.f, true);
    float widest = 0.f;
    // Covers all but the last frame of the one-second shake. At each step the angle may stray at
    // most 3 degrees from the starting 10.
    for (int i = 0; i < 59; ++i) {
        Frames(1);
        widest = std::max(widest, std::abs(o.Rect().LocalRotation() - 10.f));
        EXPECT_LE(std::abs(o.Rect().LocalRotation() - 10.f), 3.f + 1e-3f);
    }
    // Without this check a shake that did not move at all would pass the bound above.
    EXPECT_GT(widest, 0.5f);
    // The 60th frame ends the shake and must restore the starting angle, not leave the last offset
    // in place.
    Frames(1);
    EXPECT_FLOAT_EQ(o.Rect().LocalRotation(), 10.f);
}

}  // namespace
