// Delayed actions and named timed tasks on both hosts: one frame, half a game second
// (following the time scale), replacement under one name, stopping, and the hosts themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/core/ApplicationObject.h"
#include "game/core/CoroutineManager.h"
#include "game/core/DelayCallAction.h"

namespace {
// Steps a scene by hand at a fixed 1/60 s and counts, frame by frame, when delayed actions and
// named tasks run. Instance() hands out the manager belonging to the current scene, which is the
// fixture's own except where a test makes a second one. Work given to a host moves on only when
// Frames steps the scene, so the expected frame counts follow from the durations: 0.5 s is 30
// frames.
constexpr float kFrame = 1.f / 60;

// Never ends by itself, so only replacing, removing or stopping it ends the ticks. The tag is
// taken by value because a coroutine keeps its own copy across suspensions; out is a reference and
// must outlive the routine.
engine::Routine Ticker(std::vector<std::string>& out, std::string tag) {
    for (;;) {
        out.push_back(tag);
        co_await engine::NextFrame{};
    }
}

struct TimedTasksTest : ::testing::Test {
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kFrame);
    }
    engine::Scene scene;
    std::vector<std::string> calls;
};

TEST_F(TimedTasksTest, ManagersLiveOnTheirHostObjects) {
    CoroutineManager* tasks = CoroutineManager::Instance();
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(tasks->Owner().Name(), "GameManager");
    EXPECT_EQ(&tasks->Owner(), ApplicationObject::Get());
    EXPECT_EQ(CoroutineManager::Instance(), tasks);

    DelayCallAction* sdkTasks = DelayCallAction::Instance();
    ASSERT_NE(sdkTasks, nullptr);
    EXPECT_EQ(sdkTasks->Owner().Name(), "VeltrixSDK");
    EXPECT_EQ(scene.Find("VeltrixSDK"), &sdkTasks->Owner());
}

TEST_F(TimedTasksTest, OneFrameDelayRunsOnTheNextFrame) {
    for (TimedTaskHost* host : {static_cast<TimedTaskHost*>(CoroutineManager::Instance()),
                                static_cast<TimedTaskHost*>(DelayCallAction::Instance())}) {
        int fired = 0;
        // The int 1 means one frame, while the float 0.5f in the next test means seconds, so the
        // type of the literal matters.
        host->DelayStart(1, [&fired] { ++fired; });
        EXPECT_EQ(fired, 0);  // never inside the call
        Frames(1);
        EXPECT_EQ(fired, 1);
        Frames(3);
        EXPECT_EQ(fired, 1);
    }
}

TEST_F(TimedTasksTest, SecondsDelayCountsGameTime) {
    struct Case {
        float timeScale;
        int framesBefore;  // the action has not run after these frames
    };
    // At scale 1 the half second takes 30 frames, so 29 leave it waiting. At scale 0.5 a frame
    // adds only 1/120 s of game time, so it takes 60 and 59 leave it waiting.
    for (const Case& c : {Case{1.f, 29}, Case{0.5f, 59}}) {
        engine::Time::SetTimeScale(c.timeScale);
        int fired = 0;
        CoroutineManager::Instance()->DelayStart(0.5f, [&fired] { ++fired; });
        Frames(c.framesBefore);
        EXPECT_EQ(fired, 0) << "scale " << c.timeScale;
        Frames(1);
        EXPECT_EQ(fired, 1) << "scale " << c.timeScale;
    }
    // The scale is set through Time and not on this test's scene, so it goes back to 1 before
    // another test counts frames.
    engine::Time::SetTimeScale(1.f);
}

TEST_F(TimedTasksTest, DelayActionIsTheSecondsDelayOfTheSdkHost) {
    int fired = 0;
    DelayCallAction::Instance()->DelayAction(0.1f, [&fired] { ++fired; });
    // 0.1 s is six frames; five give only about 0.083 s.
    Frames(5);
    EXPECT_EQ(fired, 0);
    Frames(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimedTasksTest, DelayRoutineRunsOnWhoeverStartsItAndStopsWithIt) {
    engine::SceneObject* other = scene.CreateRoot("Window");
    auto* host = other->AddComponent<CoroutineManager>();  // any component can host the routine
    int fired = 0;
    engine::RoutineHandle handle =
        engine::StartRoutine(*host, TimedTaskHost::Delay(1.f, [&fired] { ++fired; }));
    EXPECT_TRUE(handle.IsRunning());
    Frames(30);
    other->SetActive(false);  // stopped before the wait ended: the action never runs
    // 30 + 60 frames is 1.5 s in total, well past the 1 s delay, so a routine that had survived
    // would have fired by now.
    Frames(60);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TimedTasksTest, NamedTaskReplacementAndRemoval) {
    CoroutineManager* tasks = CoroutineManager::Instance();
    tasks->RemoveCoroutine("never-used");  // nothing happens

    tasks->AddCoroutine("FloatingText", Ticker(calls, "first"));
    Frames(1);
    tasks->AddCoroutine("FloatingText", Ticker(calls, "second"));
    tasks->AddCoroutine("Other", Ticker(calls, "other"));
    // Drops what was recorded up to here, including ticks of the replaced routine, so the next
    // check sees only the two live tasks in their start order.
    calls.clear();
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "other", "second", "other"}));

    tasks->RemoveCoroutine("FloatingText");
    EXPECT_FALSE(tasks->IsCoroutineRunning("FloatingText"));
    EXPECT_EQ(tasks->m_Coroutines.count("FloatingText"), 0u);
    calls.clear();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"other"}));
}

TEST_F(TimedTasksTest, AnEndedTaskStaysNamedUntilReusedOrRemoved) {
    CoroutineManager* tasks = CoroutineManager::Instance();
    int fired = 0;
    tasks->AddCoroutine("Once", TimedTaskHost::Delay(1, [&fired] { ++fired; }));
    Frames(2);
    EXPECT_EQ(fired, 1);
    // An entry in m_Coroutines does not prove that the task still runs; IsCoroutineRunning tells
    // the two apart.
    EXPECT_EQ(tasks->m_Coroutines.count("Once"), 1u);
    EXPECT_FALSE(tasks->IsCoroutineRunning("Once"));
    tasks->RemoveCoroutine("Once");  // stopping an ended task does nothing
    EXPECT_EQ(tasks->m_Coroutines.count("Once"), 0u);
}

TEST_F(TimedTasksTest, ANewSceneGetsNewManagers) {
    CoroutineManager* first = CoroutineManager::Instance();
    ASSERT_NE(first, nullptr);
    {
        engine::Scene next;  // becomes current; the old managers are not reused there
        CoroutineManager* second = CoroutineManager::Instance();
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->Owner().GetScene(), &next);
    }
}

}  // namespace
