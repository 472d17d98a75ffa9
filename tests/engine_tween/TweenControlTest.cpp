// Control calls, sequences, targets and lifetimes: the semantics the screens rely on.
#include <string>
#include <vector>

#include "TweenFixture.h"

using namespace engine;
using namespace tween_test;

namespace {

using TweenControl = TweenFixture;

// Holds `value` by reference in both getter and setter, so the float must stay alive as long as
// the tween can be stepped or controlled. The linear ease lets the tests work out values from time
// alone: half the duration is half the way.
Tween FloatTween(float& value, float to, float seconds) {
    return Tween::To<float>([&value] { return value; }, [&value](float v) { value = v; }, to, seconds)
        .SetEase(Ease::Linear);
}

TEST_F(TweenControl, CompletingARunningFadeJumpsToItsEndAndFiresOnce) {
    struct Case {
        bool autoKill;
        bool killWithComplete;
    };
    // The first two cases end the fade through Complete(), with and without auto-kill; the third
    // ends it through Kill(true), which must also apply the end value and fire the callback.
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
        float alpha = 0.f;
        int completions = 0;
        Tween fade = FloatTween(alpha, 1.f, 1.f);
        fade.SetAutoKill(c.autoKill).OnComplete([&] { ++completions; });
        // Twenty of sixty frames leave alpha near 0.33, so the jump to 1 cannot be mistaken for
        // normal progress.
        Frames(20);
        if (c.killWithComplete)
            fade.Kill(true);
        else
            EXPECT_TRUE(fade.Complete());
        EXPECT_EQ(alpha, 1.f);
        EXPECT_EQ(completions, 1);
        // Neither a killed tween nor a kept one already at its end may announce completion a
        // second time.
        fade.Complete();
        Frames(60);
        EXPECT_EQ(completions, 1);
        // Only the second case stays active: the tween is complete but was told not to be removed.
        EXPECT_EQ(fade.IsActive(), !c.autoKill && !c.killWithComplete);
    }
}

TEST_F(TweenControl, RestartOfAKeptTweenReplaysFromItsStart) {
    float value = 2.f;
    int completions = 0;
    Tween t = FloatTween(value, 10.f, 1.f);
    t.SetAutoKill(false).OnComplete([&] { ++completions; });
    Frames(60);
    ASSERT_EQ(value, 10.f);
    t.Restart();
    EXPECT_EQ(value, 2.f) << "restart shows the start value at once";
    Frames(30);
    // Half of the way from 2 to 10: 2 + 8 * 0.5 = 6. The replay uses the start recorded in the
    // first run, not the 10 it had reached.
    EXPECT_NEAR(value, 6.f, 1e-3f);
    Frames(30);
    EXPECT_EQ(value, 10.f);
    // One completion per run, at frame 60 and again 60 frames after the restart.
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenControl, RewindReturnsToTheStartPausedAndFiresRewind) {
    float value = 0.f;
    int rewinds = 0;
    Tween t = FloatTween(value, 4.f, 1.f);
    t.SetAutoKill(false).OnRewind([&] { ++rewinds; });
    Frames(30);
    t.Rewind();
    EXPECT_EQ(value, 0.f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(rewinds, 1);
    // Half a second of play would bring the value to 2, so staying at 0 shows that the rewind left
    // the tween paused.
    Frames(30);
    EXPECT_EQ(value, 0.f);
}

// The black cover: completed at once, it remembers its opaque start; backwards goes to black,
// forwards to clear, and each end is announced.
TEST_F(TweenControl, KeptTweenPlaysBackwardsAndForwardsBetweenItsEnds) {
    float alpha = 1.f;
    int completions = 0, rewinds = 0;
    Tween fade = FloatTween(alpha, 0.f, 1.f);
    fade.SetAutoKill(false).OnComplete([&] { ++completions; }).OnRewind([&] { ++rewinds; });
    // No frame has run yet, so the start value 1 must be recorded during this call; otherwise
    // there would be nothing to play back to.
    fade.Complete();
    EXPECT_EQ(alpha, 0.f);
    alpha = 0.f;
    fade.PlayBackwards();
    // Playing back takes the same second as playing forward, and arriving at the start fires
    // OnRewind and stops the tween.
    EXPECT_EQ(FramesUntil([&] { return rewinds == 1; }), 60);
    EXPECT_EQ(alpha, 1.f);
    EXPECT_FALSE(fade.IsPlaying());
    fade.PlayForward();
    // The first completion came from the Complete() call above, so this run brings the second.
    EXPECT_EQ(FramesUntil([&] { return completions == 2; }), 60);
    EXPECT_EQ(alpha, 0.f);
    fade.PlayForward();  // already at the end: nothing to play
    EXPECT_FALSE(fade.IsPlaying());
}

TEST_F(TweenControl, PlayAndPauseCallbacksFollowTheState) {
    std::vector<std::string> events;
    float value = 0.f;
    Tween icon = FloatTween(value, -360.f, 2.f);
    icon.SetAutoKill(false).SetLoops(-1).OnPlay([&] { events.push_back("play"); }).OnPause([&] {
        events.push_back("pause");
    });
    icon.SetPaused();
    icon.Restart();
    Frames(5);
    icon.Pause();
    icon.Pause();
    icon.Play();
    // SetPaused gives the first "pause" and Restart the first "play". The second Pause changes
    // nothing and so logs nothing; the last Play logs again.
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "play", "pause", "play"}));
}

TEST_F(TweenControl, GoToSeeksWithoutCallbacks) {
    float value = 0.f;
    int completions = 0;
    Tween t = FloatTween(value, 10.f, 1.f);
    t.SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
    // 1.5 s is half way through the second loop, which runs back from 10 to 0, so the value is 5
    // with one loop done. Without the second argument the seek leaves the tween paused.
    t.GoTo(1.5f);
    EXPECT_NEAR(value, 5.f, 1e-3f);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(t.CompletedLoops(), 1);
    t.GoTo(0.25f, true);
    // From 0.25 s there are 1.75 s left of the two loops, which is 105 frames. The yoyo ends where
    // it began, at 0.
    Frames(105);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 0.f);
}

TEST_F(TweenControl, SequenceInsertsReachEachPieceEndAtTheRightTime) {
    SceneObject& a = Object("A");
    SceneObject& b = Object("B");
    SceneObject& c = Object("C");
    int completions = 0;
    Sequence s = Sequence::Create();
    s.Insert(0.f, ObjectTweens::MoveAnchoredX(a, 100.f, 1.f))
        .Insert(1.f, ObjectTweens::MoveAnchoredX(b, 100.f, 1.f))
        .Insert(2.f, ObjectTweens::MoveAnchoredX(c, 100.f, 1.f));
    s.OnComplete([&] { ++completions; });
    // The length is the latest end among the pieces: 2 + 1 = 3 seconds.
    EXPECT_FLOAT_EQ(s.Duration(), 3.f);
    struct Check {
        int frame;
        float a, b, c;
    };
    // Frames already stepped, so that each check advances by the difference: 60, 60, 59 and 1.
    int done = 0;
    // A negative `c` asks only for a value below 100. One frame before the end the eased move is
    // already very close, so no exact figure is given.
    for (const Check& k : {Check{60, 100.f, 0.f, 0.f}, Check{120, 100.f, 100.f, 0.f},
                           Check{179, 100.f, 100.f, -1.f}, Check{180, 100.f, 100.f, 100.f}}) {
        Frames(k.frame - done);
        done = k.frame;
        // Sixty float frames sum to a hair over one second, so the next piece may have begun by 1e-5.
        EXPECT_NEAR(a.Rect().AnchoredPosition().x, k.a, 1e-3f) << k.frame;
        EXPECT_NEAR(b.Rect().AnchoredPosition().x, k.b, 1e-3f) << k.frame;
        if (k.c >= 0.f)
            EXPECT_NEAR(c.Rect().AnchoredPosition().x, k.c, 1e-3f) << k.frame;
        else
            EXPECT_LT(c.Rect().AnchoredPosition().x, 100.f) << k.frame;
        EXPECT_EQ(completions, k.frame == 180 ? 1 : 0) << k.frame;
    }
}

TEST_F(TweenControl, SequencePlayedBackwardsReturnsEveryPieceToItsStart) {
    SceneObject& box = Object("Box");
    SceneObject& stone = Object("Stone");
    box.Rect().SetAnchoredPosition({-342.f, 192.f});
    stone.Rect().SetAnchoredPosition({-342.f, 250.f});
    float alpha = 1.f;
    int rewinds = 0;
    Sequence s = Sequence::Create();
    // Append starts a piece at the current end and Join starts it together with the piece appended
    // before it. The stone moves over 0 to 0.25 s, alpha jumps at 0.25, the box moves over 0.25 to
    // 0.75 while turning until 0.5, then moves again until 1.25, with the inserted turn over 1.0
    // to 1.1.
    s.Append(ObjectTweens::MoveAnchored(stone, {-342.f, 185.f}, 0.25f))
        .Append(FloatTween(alpha, 0.f, 0.f))
        .Append(ObjectTweens::MoveAnchored(box, {-272.f, -16.5f}, 0.5f))
        .Join(ObjectTweens::Rotate(box, -55.f, 0.25f))
        .Append(ObjectTweens::MoveAnchored(box, {-108.f, -123.f}, 0.5f))  // the same piece moved twice
        .Insert(1.f, ObjectTweens::Rotate(box, -20.f, 0.1f));
    // Paused before the first frame, so nothing moves until PlayForward is called.
    s.SetAutoKill(false).SetPaused().OnRewind([&] { ++rewinds; });
    s.PlayForward();
    // The sequence lasts 1.25 s, or 75 frames; the other five are slack.
    Frames(80);
    EXPECT_EQ(box.Rect().AnchoredPosition(), (Vec2{-108.f, -123.f}));
    // The inserted turn runs after the joined one, so its -20 replaces -55.
    EXPECT_FLOAT_EQ(box.Rect().LocalRotation(), -20.f);
    EXPECT_EQ(alpha, 0.f);
    s.PlayBackwards();
    Frames(80);
    EXPECT_EQ(rewinds, 1);
    // Two pieces move the box, so the pieces must be undone in reverse: back to (-272, -16.5)
    // first, then to the position held before the sequence.
    EXPECT_EQ(box.Rect().AnchoredPosition(), (Vec2{-342.f, 192.f}));
    EXPECT_FLOAT_EQ(box.Rect().LocalRotation(), 0.f);
    EXPECT_EQ(stone.Rect().AnchoredPosition(), (Vec2{-342.f, 250.f}));
    // The zero-length piece must be undone too when the playhead passes back over it.
    EXPECT_EQ(alpha, 1.f);
    s.PlayForward();  // and forwards once more, from the same starts
    Frames(80);
    EXPECT_EQ(box.Rect().AnchoredPosition(), (Vec2{-108.f, -123.f}));
    EXPECT_EQ(alpha, 0.f);
}

TEST_F(TweenControl, EndlessRestartingSequenceStartsEachLoopFromTheFirstState) {
    SceneObject& insect = Object("Insect");
    Sequence s = Sequence::Create();
    // RotateMode::Add turns by -90 from the angle at which the piece starts, so the result depends
    // on each loop resetting the object first.
    s.Insert(0.f, ObjectTweens::MoveAnchoredX(insect, 50.f, 1.f))
        .Insert(1.f, ObjectTweens::Rotate(insect, -90.f, 0.1f, RotateMode::Add))
        .Insert(1.f, ObjectTweens::MoveAnchoredY(insect, 150.f, 1.f));
    s.SetLoops(-1).SetAutoKill(false);
    Frames(120);
    // Frame 120 is exactly the end of the 2 s loop, and the end state is shown there, not the
    // start of the next loop.
    EXPECT_EQ(insect.Rect().AnchoredPosition(), (Vec2{50.f, 150.f}));
    EXPECT_FLOAT_EQ(insect.Rect().LocalRotation(), -90.f);
    Frames(1);  // into the second loop: back at the start, then a frame of the first move
    EXPECT_NEAR(insect.Rect().AnchoredPosition().y, 0.f, 1e-4f);
    EXPECT_FLOAT_EQ(insect.Rect().LocalRotation(), 0.f);
    // Frame 240 ends the second loop. Without the reset the angle would now be -180.
    Frames(119);
    EXPECT_FLOAT_EQ(insect.Rect().LocalRotation(), -90.f) << "turns do not pile up across loops";
}

TEST_F(TweenControl, SequenceCallbacksIntervalsAndNestingFireOnceInOrder) {
    std::vector<std::string> log;
    float inner = 0.f;
    Sequence nested = Sequence::Create();
    nested.Append(FloatTween(inner, 1.f, 0.5f)).AppendCallback([&] { log.push_back("nested end"); });
    Sequence s = Sequence::Create();
    // The resulting timeline is "start" at 0, "half" at 0.5, the nested sequence from 0.5 to 1.0
    // with "0.75" in its middle, and "nested end" at 1.0, just ahead of the outer completion.
    s.AppendCallback([&] { log.push_back("start"); })
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("half"); })
        .Append(nested)
        .InsertCallback(0.75f, [&] { log.push_back("0.75"); });
    s.OnComplete([&] { log.push_back("complete"); });
    // Callbacks take no time, so only the interval and the nested sequence count: 0.5 + 0.5.
    EXPECT_FLOAT_EQ(s.Duration(), 1.f);
    // Thirty frames more than needed, so a callback that fired twice would show in the log.
    Frames(90);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "half", "0.75", "nested end", "complete"}));
    EXPECT_EQ(inner, 1.f);
    nested.Play();  // a piece is driven by its sequence only
    EXPECT_FALSE(nested.IsPlaying());
}

TEST_F(TweenControl, CompletingASequenceAtOnceAppliesEveryPiece) {
    SceneObject& effect = Object("Effect");
    float alpha = 1.f;
    Sequence s = Sequence::Create();
    // Beyond360 keeps the full turn; taken as a shortest way, -360 would be no turn at all. The
    // two inserted pieces end with it: 0.1 + 0.4 = 0.5.
    s.Append(ObjectTweens::Rotate(effect, -360.f, 0.5f, RotateMode::Beyond360))
        .Insert(0.1f, ObjectTweens::Scale(effect, 0.f, 0.4f))
        .Insert(0.1f, FloatTween(alpha, 0.f, 0.4f));
    s.SetAutoKill(false);
    // Called before any frame, so the pieces have to record their starts on the way to their ends.
    // The Restart below depends on those starts.
    s.Complete();
    EXPECT_FLOAT_EQ(effect.Rect().LocalRotation(), -360.f);
    EXPECT_EQ(effect.Rect().LocalScale(), (Vec2{0.f, 0.f}));
    EXPECT_EQ(alpha, 0.f);
    s.Restart();
    EXPECT_FLOAT_EQ(effect.Rect().LocalRotation(), 0.f);
    EXPECT_EQ(effect.Rect().LocalScale(), (Vec2{1.f, 1.f}));
    EXPECT_EQ(alpha, 1.f);
}

TEST_F(TweenControl, PiecesCannotJoinAfterTheSequenceStarted) {
    float x = 0.f;
    Sequence s = Sequence::Create();
    s.Append(FloatTween(x, 1.f, 1.f));
    // A single frame counts as started and closes the sequence to new pieces.
    Frames(1);
    Tween late = FloatTween(x, 5.f, 1.f);
    s.Append(late);
    // The fixture switches log echo off, but messages can still be searched.
    EXPECT_TRUE(engine::Log::Contains("only be added before it starts"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.f);
    EXPECT_TRUE(late.IsPlaying()) << "the refused tween runs on its own";
}

TEST_F(TweenControl, KillingATargetsTweensLeavesOthersRunning) {
    SceneObject& column = Object("Column");
    SceneObject& other = Object("Other");
    int killed = 0;
    ObjectTweens::MoveAnchoredY(column, 300.f, 1.f).OnKill([&] { ++killed; });
    ObjectTweens::Scale(column, 2.f, 1.f);
    Tween keep = ObjectTweens::MoveAnchoredY(other, 300.f, 1.f);
    Frames(10);
    EXPECT_EQ(Tween::CountAll(&column), 2);
    // Returns how many tweens were killed. Both are, but only the first has an OnKill callback, so
    // `killed` stays at 1.
    EXPECT_EQ(Tween::KillAll(&column), 2);
    EXPECT_EQ(killed, 1);
    const Vec2 frozen = column.Rect().AnchoredPosition();
    Frames(60);
    // A plain kill leaves the object where the tween had brought it and does not jump to the end.
    EXPECT_EQ(column.Rect().AnchoredPosition(), frozen);
    EXPECT_EQ(other.Rect().AnchoredPosition().y, 300.f);
    EXPECT_EQ(Tween::CountAll(&column), 0);
}

TEST_F(TweenControl, CompleteAllCanSkipPausedTweens) {
    SceneObject& cover = Object("Cover");
    Tween paused = ObjectTweens::MoveAnchoredX(cover, 10.f, 1.f).SetAutoKill(false).SetPaused();
    Tween running = ObjectTweens::Scale(cover, 2.f, 1.f);
    Frames(5);
    // The second argument skips paused tweens, so just the scale is completed and counted. It then
    // auto-kills, while the paused move stays at 0.
    EXPECT_EQ(Tween::CompleteAll(&cover, true), 1);
    EXPECT_EQ(cover.Rect().LocalScale(), (Vec2{2.f, 2.f}));
    EXPECT_EQ(cover.Rect().AnchoredPosition().x, 0.f);
    EXPECT_FALSE(running.IsActive());
    EXPECT_TRUE(paused.IsActive());
}

TEST_F(TweenControl, DestroyingATargetDuringATweenIsSafe) {
    SceneObject& doomed = Object("Doomed");
    SceneObject& survivor = Object("Survivor");
    int completions = 0;
    Tween alone = ObjectTweens::MoveAnchoredX(doomed, 100.f, 1.f).OnComplete([&] { ++completions; });
    Sequence s = Sequence::Create();
    // The lost object also has a piece inside a sequence, whose second piece belongs to the
    // survivor and must still run on time.
    s.Append(ObjectTweens::Scale(doomed, 3.f, 0.5f))
        .Append(ObjectTweens::MoveAnchoredX(survivor, 100.f, 0.5f));
    s.OnComplete([&] { ++completions; });
    Frames(10);
    SceneObject::Destroy(&doomed);
    // With the ten frames above this makes 90, past the 60 that the sequence lasts.
    Frames(80);
    EXPECT_FALSE(alone.IsActive());
    // These three calls reach a dead tween and must do nothing; Complete and Kill(true) would
    // otherwise raise the completion count to 2.
    alone.Complete();
    alone.Kill(true);
    alone.Restart();
    EXPECT_EQ(survivor.Rect().AnchoredPosition().x, 100.f) << "the sequence went on without the lost piece";
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenControl, HandlesStaySafeAfterAutoKillAndSceneEnd) {
    float value = 0.f;
    Tween t = FloatTween(value, 1.f, 0.1f);
    // The tween lasts six frames, so it has completed and removed itself by now.
    Frames(10);
    EXPECT_FALSE(t.IsActive());
    t.Play();
    t.Restart();
    t.GoTo(0.05f);
    // On a live tween GoTo(0.05f) would have set 0.5.
    EXPECT_EQ(value, 1.f);
    Tween empty;
    empty.Kill(true);
    EXPECT_FALSE(empty.Complete());
    Tween outlives;
    {
        Scene other;  // becomes current
        // A tween belongs to the scene that is current when it is made, so this one ends with
        // `other` although its handle lives on.
        outlives = FloatTween(value, 5.f, 1.f);
    }
    EXPECT_FALSE(outlives.IsActive());
}

TEST_F(TweenControl, CallbacksMayControlTheirOwnTween) {
    float value = 0.f;
    int completions = 0;
    Tween t = FloatTween(value, 1.f, 0.5f);
    t.OnComplete([&] {
        // Runs one and two restart, run three does not. A restart from inside the callback must
        // therefore win over auto-kill, which takes effect after the third run, at 90 of the 120
        // frames.
        if (++completions < 3)
            t.Restart();  // played again from its own completion
    });
    Frames(120);
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(t.IsActive());

    float other = 0.f;
    Tween self = FloatTween(other, 1.f, 1.f);
    // OnStep fires while the tween is being advanced, so the kill happens in the middle of its own
    // update. Two frames could move the value by about 0.03 at most.
    self.OnStep([&] { self.Kill(); });
    Frames(2);
    EXPECT_FALSE(self.IsActive());
    EXPECT_LT(other, 0.1f);
}

}  // namespace
