// Timed routines: waits in game and real time, carried leftover time, stopping and
// auto-stop with the host, waiting on other routines and on polled operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"

using namespace engine;

namespace {
// Every test steps the scene by this amount, and the expected frame numbers follow from it: 0.5 s
// of game time at normal scale is 30 frames, 0.1 s is 6.
constexpr float kFrame = 1.f / 60;

class Host : public Component {};

struct RoutineFixture : ::testing::Test {
    void SetUp() override { Log::SetEcho(false); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kFrame);
    }
    // Declared before object and host because their initializers use it, and members are built in
    // declaration order.
    Scene scene;
    SceneObject* object = scene.CreateRoot("Host");
    Host* host = object->AddComponent<Host>();
    std::vector<std::string> calls;
};

// The tag and the inner routine are taken by value so that they live in the coroutine frame across
// the wait; out is a reference and must outlive the routine. The tag is written only if inner runs
// to its end, so a stopped routine leaves no trace here.
Routine Record(std::vector<std::string>& out, std::string tag, Routine inner) {
    co_await std::move(inner);
    out.push_back(tag);
}

Routine AfterGameSeconds(float s, std::vector<std::string>& out) {
    out.push_back("begin");
    co_await WaitForSeconds{s};
    out.push_back("game@" + std::to_string(Time::FrameCount()));
}

Routine AfterRealSeconds(float s, std::vector<std::string>& out) {
    co_await WaitForRealSeconds{s};
    out.push_back("real@" + std::to_string(Time::FrameCount()));
}

// Ends only by being stopped or destroyed, since the loop has no exit. The count goes up after
// each wait, so it equals the number of finished waits. It is held by reference: no frame may run
// the routine once the caller's variable is gone.
Routine Ticker(float period, int& count) {
    for (;;) {
        co_await WaitForSeconds{period};
        ++count;
    }
}

// Can be awaited because it offers IsDone(). The answer changes with the number of calls, so asked
// also reveals how often the scheduler polled: calls 1 and 2 return false, call 3 returns true.
struct FakeLoad {
    int asked = 0;
    int doneAtAsk = 3;
    bool IsDone() { return ++asked >= doneAtAsk; }
};
}  // namespace

TEST_F(RoutineFixture, RunsAtOnceUpToFirstWaitThenNextFrame) {
    auto body = [](std::vector<std::string>& out) -> Routine {
        out.push_back("a@" + std::to_string(Time::FrameCount()));
        co_await NextFrame{};
        out.push_back("b@" + std::to_string(Time::FrameCount()));
        co_await NextFrame{};
        out.push_back("c@" + std::to_string(Time::FrameCount()));
    };
    RoutineHandle h = StartRoutine(*host, body(calls));
    EXPECT_EQ(calls, (std::vector<std::string>{"a@0"}));
    // Frame 1 resumes after the first wait and frame 2 after the second, which ends the routine.
    // The third frame checks that nothing more is written.
    Frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a@0", "b@1", "c@2"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineFixture, GameSecondsFollowTimeScaleRealSecondsDoNot) {
    // At half scale a frame brings 1/120 s of game time, so one game second takes 120 frames while
    // one real second still takes 60. Real time here is the unscaled step given to Frame. Running
    // 130 frames leaves a margin past the later one.
    Time::SetTimeScale(0.5f);
    StartRoutine(*host, AfterGameSeconds(1.f, calls));
    StartRoutine(*host, AfterRealSeconds(1.f, calls));
    Frames(130);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "real@60", "game@120"}));
}

TEST_F(RoutineFixture, StartedMidFrameDoesNotCountThatFrame) {
    struct Starter : Component {
        std::vector<std::string>* out = nullptr;
        Starter() { SetWantsUpdate(true); }
        void OnUpdate() override {
            // The wait begins inside frame 5 and needs 30 frames, so it counts frames 6 to 35. If
            // frame 5 counted as well, the result would be game@34.
            if (Time::FrameCount() == 5)
                StartRoutine(*this, AfterGameSeconds(0.5f, *out));
        }
    };
    object->AddComponent<Starter>()->out = &calls;
    Frames(40);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "game@35"}));
}

TEST_F(RoutineFixture, LeftoverTimeIsCarriedIntoTheNextWait) {
    // 0.025 s is a frame and a half: without the carry every wait would take two frames (30 ticks).
    int count = 0;
    StartRoutine(*host, Ticker(0.025f, count));
    Frames(60);
    // Two waits fit into three frames: the first ends in frame 2 with about 0.0083 s left over, so
    // the second needs only one more frame. Sixty frames therefore give 40 ticks.
    EXPECT_EQ(count, 40);
}

TEST_F(RoutineFixture, StopOneOrAllAndTheRestNeverRuns) {
    int a = 0, b = 0, c = 0;
    RoutineHandle ha = StartRoutine(*host, Ticker(kFrame, a));
    StartRoutine(*host, Ticker(kFrame, b));
    Host* other = object->AddComponent<Host>();
    StartRoutine(*other, Ticker(kFrame, c));
    Frames(2);
    ha.Stop();
    EXPECT_FALSE(ha.IsRunning());
    Frames(2);
    // Stops by component, not by object: other sits on the same object and its routine goes on.
    // Hence a has 2 ticks from before its own stop, b has 4, and c has all 6.
    StopAllRoutines(*host);
    Frames(2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(c, 6);
    EXPECT_EQ(RoutineScheduler::Of(scene).RunningCount(), 1u);
}

TEST_F(RoutineFixture, HostDisabledDeactivatedOrDestroyedStopsItsRoutines) {
    struct Case {
        const char* name;
        void (*stop)(SceneObject&, Host&);
    };
    const Case cases[] = {
        {"component disabled", [](SceneObject&, Host& h) { h.SetEnabled(false); }},
        {"object deactivated", [](SceneObject& o, Host&) { o.SetActive(false); }},
        {"parent deactivated", [](SceneObject& o, Host&) { o.Parent()->SetActive(false); }},
        {"component destroyed", [](SceneObject& o, Host& h) { o.DestroyComponent(&h); }},
        {"object destroyed", [](SceneObject& o, Host&) { SceneObject::Destroy(&o); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, because some cases destroy the host or its object.
        SceneObject* parent = scene.CreateRoot("Parent");
        SceneObject* child = parent->CreateChild("Child");
        Host* h = child->AddComponent<Host>();
        int count = 0;
        RoutineHandle handle = StartRoutine(*h, Ticker(kFrame, count));
        Frames(1);
        // Taken before the stop, because h and child may dangle afterwards. The Refs test false
        // once their target is destroyed, which lets the code below re-enable only what still
        // exists.
        const Ref<Host> hostRef(h);
        const Ref<SceneObject> childRef(child);
        c.stop(*child, *h);
        Frames(1);  // destruction waits for the end of the frame, and so does the stop
        EXPECT_FALSE(handle.IsRunning());
        const int stoppedAt = count;
        // One tick comes from the frame before the stop, and at most one more from the frame at
        // whose end a destruction takes effect.
        EXPECT_LE(stoppedAt, 2);
        Frames(3);
        EXPECT_EQ(count, stoppedAt);
        // Bringing the host back does not bring a stopped routine back.
        if (!parent->ActiveSelf())
            parent->SetActive(true);
        if (hostRef && !hostRef->Enabled())
            hostRef->SetEnabled(true);
        if (childRef && !childRef->ActiveSelf())
            childRef->SetActive(true);
        Frames(2);
        EXPECT_EQ(count, stoppedAt);
        // Clears the scene for the next case. The extra frame lets the destruction happen while
        // count, which the routine refers to, is still in scope.
        SceneObject::Destroy(parent);
        Frames(1);
    }
}

TEST_F(RoutineFixture, InactiveHostIsRefused) {
    object->SetActive(false);
    int count = 0;
    // A refused start gives a handle that tests false and leaves a log line. The routine is not
    // kept for later either: activating the object below leaves count at 0.
    EXPECT_FALSE(StartRoutine(*host, Ticker(kFrame, count)));
    EXPECT_TRUE(Log::Contains("routine not started"));
    object->SetActive(true);
    Frames(2);
    EXPECT_EQ(count, 0);
}

TEST_F(RoutineFixture, RoutineThatDisablesItsOwnHostStopsCleanly) {
    auto body = [](Host& h, std::vector<std::string>& out) -> Routine {
        co_await NextFrame{};
        out.push_back("before");
        h.SetEnabled(false);  // stops this very routine while it runs
        // A running coroutine can be left only at a suspension point, so the stop takes hold at
        // the next co_await. Freeing its frame inside SetEnabled would pull h and out away from
        // under this line.
        out.push_back("until the next wait");
        co_await NextFrame{};
        out.push_back("never");
    };
    StartRoutine(*host, body(*host, calls));
    Frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "until the next wait"}));
}

TEST_F(RoutineFixture, WaitsForAnotherRoutineAndForAChild) {
    RoutineHandle slow = StartRoutine(*host, AfterGameSeconds(0.1f, calls));
    auto waiter = [](RoutineHandle other, std::vector<std::string>& out) -> Routine {
        co_await other;
        out.push_back("after-other@" + std::to_string(Time::FrameCount()));
    };
    StartRoutine(*host, waiter(slow, calls));
    StartRoutine(*host, Record(calls, "after-child", AfterRealSeconds(0.05f, calls)));
    Frames(10);
    // Both first waits start inside StartRoutine, so "begin" comes first. 0.05 s ends in frame 3
    // and lets the parent go on; 0.1 s ends in frame 6, and the routine waiting on its handle
    // resumes in that same frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "real@3", "after-child", "game@6", "after-other@6"}));
}

TEST_F(RoutineFixture, StoppingAParentStopsTheChildItAwaits) {
    RoutineHandle parent = StartRoutine(*host, Record(calls, "parent", AfterGameSeconds(0.1f, calls)));
    Frames(1);
    parent.Stop();
    // Long enough for the child's 6-frame wait to end, so a child that outlived its parent would
    // show up as a game@ entry.
    Frames(10);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(RoutineScheduler::Of(scene).RunningCount(), 0u);
}

TEST_F(RoutineFixture, PolledOperationIsAskedOncePerFrameAndNeverAfterDone) {
    FakeLoad load;
    auto body = [](FakeLoad& op, std::vector<std::string>& out) -> Routine {
        co_await op;
        out.push_back("loaded@" + std::to_string(Time::FrameCount()));
    };
    StartRoutine(*host, body(load, calls));
    EXPECT_EQ(load.asked, 1);  // asked at once, like a nested routine's first step
    // The first ask came from StartRoutine, the second comes in frame 1 and the third, which
    // succeeds, in frame 2. Frames 3 to 6 must not ask again, so asked stays at 3.
    Frames(6);
    EXPECT_EQ(load.asked, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"loaded@2"}));
}

TEST_F(RoutineFixture, UnstartedRoutineAndSceneTeardownFreeFrames) {
    int count = 0;
    { Routine never = Ticker(kFrame, count); }  // destroyed without running
    auto scene2 = std::make_unique<Scene>();
    Host* h = scene2->CreateRoot("H")->AddComponent<Host>();
    RoutineHandle handle = StartRoutine(*h, Ticker(kFrame, count));
    scene2->Frame(kFrame);
    scene2.reset();  // routines die with the scene; the handle stays safe
    EXPECT_FALSE(handle.IsRunning());
    handle.Stop();
    // The single tick comes from scene2's one frame; the routine that was never started adds
    // nothing, since its body does not begin on creation.
    EXPECT_EQ(count, 1);
}

TEST_F(RoutineFixture, ExceptionEndsTheRoutineWithALogLine) {
    auto body = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    RoutineHandle h = StartRoutine(*host, body());
    // The first frame resumes the body, which throws. The exception must not escape from Frame: it
    // ends the routine and its text goes to the log.
    Frames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(Log::Contains("routine failed: boom"));
}
