// See Mission2.h.
#include "game/chapters/Mission2.h"

#include <string>
#include <string_view>

#include "engine/platform/Log.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/UiTweens.h"
#include "game/audio/SoundManager.h"
#include "game/core/RandomSource.h"
#include "game/data/GameDataManager.h"
#include "game/mission/ChapterFlags.h"
#include "game/mission/PanelBase.h"
#include "game/ui/ComponentFloatingText.h"
#include "game/ui/Extension.h"
#include "game/ui/WindowHooks.h"
#include "game/ui/Window_Anim.h"

namespace {
// ---- declared flags and hooks (checked against the templates by FlagContentValidator) ----
constexpr std::string_view kRecords[] = {"SetM2Lollipop", "SetM2BirdFood", "GetM2Plate2",   "OpenM2WindMill",
                                         "GetM2Lollipop", "GetM2Plate3",   "MoveM2Hay",     "GetM2Plate1",
                                         "CutM2Rope",     "DropM2Bucket",  "GetM2BirdFood", "SetM2Button",
                                         "GetM2Knife",    "GetM2Plate0",   "GetM2Button"};
// Init tests this flag to decide on the intro; no code in this class records it.
constexpr std::string_view kReads[] = {"WatchChat4"};
// Each name here needs a Method entry of the same spelling in the registration below.
// SetM2Lollipop, SetM2BirdFood and SetM2Button are also recorded flags, so one name serves for
// both the step and its hook.
constexpr std::string_view kHooks[] = {"PreCutM2Rope", "PreDropM2Bucket", "SetM2Lollipop", "SetM2BirdFood",
                                       "SetM2Button"};
constexpr ChapterFlags kFlags{kRecords, kReads, kHooks};
// Evaluated at compile time, so a flag test in the methods below costs no lookup by string while
// the game runs.
consteval OperationFlag Flag(std::string_view name) {
    return kFlags.Flag(name);
}
}  // namespace

// The strings are the names that templates and operations bind to, so renaming a member in C++
// must leave its string alone unless the content changes too.
KEYHOLE_REGISTER(Mission2) {
    ChapterFlagsRegistry::Declare("Mission2", kFlags);
    type.Base<MissionBase>();
    type.Field("m_KnifeImage", &Mission2::m_KnifeImage);
    type.Field("m_RopeDown", &Mission2::m_RopeDown);
    type.Field("m_DropTrigger", &Mission2::m_DropTrigger);
    type.Field("m_BucketTrans", &Mission2::m_BucketTrans);
    type.Field("m_BirdTrans", &Mission2::m_BirdTrans);
    type.Field("m_BiscuitTrans", &Mission2::m_BiscuitTrans);
    type.Field("m_WindowMillTrans", &Mission2::m_WindowMillTrans);
    type.Method("PreCutM2Rope", &Mission2::PreCutM2Rope);
    type.Method("PreDropM2Bucket", &Mission2::PreDropM2Bucket);
    type.Method("SetM2Lollipop", &Mission2::SetM2Lollipop);
    type.Method("SetM2BirdFood", &Mission2::SetM2BirdFood);
    type.Method("SetM2Button", &Mission2::SetM2Button);
    type.Method("Btn_Next", &Mission2::Btn_Next);
}

namespace {
bool Done(OperationFlag flag) {
    return FlagDone(flag);
}

// Off its nest, the bird no longer "sits tight on its nest".
void SayBirdAtFeeder(engine::SceneObject& bird) {
    if (auto* line = bird.GetComponent<ComponentFloatingText>())
        line->m_TextId = "4100";
}
}  // namespace

Mission2::Mission2() {
    SetWantsUpdate(true);  // the windmill starts once its flag is recorded
}

// The tweens are all built paused first and started afterwards. PlayConveyor only reaches tweens
// already in the list, so the SetM2Button test has to stay below the loop.
void Mission2::Init(MissionName Name) {
    MissionBase::Init(Name);
    for (std::size_t i = 0; i < m_BiscuitTrans.size(); ++i) {
        engine::SceneObject* biscuit = m_BiscuitTrans[i].Get();
        // An empty slot adds no tweens but still counts in the index, so the biscuits after it
        // keep their own start delay.
        if (!biscuit)
            continue;
        // The delay equals the index in seconds: biscuit 0 sets off at once, biscuit 1 after 1 s,
        // biscuit 2 after 2 s. At ten seconds a run, neighbours stay a tenth of a run apart.
        m_BiscuitTweens.push_back(
            engine::ObjectTweens::MoveAnchoredX(*biscuit, kConveyorEndX, kConveyorSeconds)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1)
                .SetDelay(static_cast<float>(i))
                .SetAutoKill(false)
                .SetPaused());
        const float turn = static_cast<float>(RandomSource::Range(2, 3));
        // The turn is a tween of its own with its own duration, so rolling does not have to keep
        // step with the move along the belt.
        m_BiscuitTweens.push_back(
            engine::ObjectTweens::Rotate(*biscuit, -360.f, turn, engine::RotateMode::Beyond360)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1)
                .SetAutoKill(false)
                .SetPaused());
    }
    if (Done(Flag("SetM2Button")))
        PlayConveyor();
    // A turn of -360 degrees ends at the angle it began with, and the linear ease keeps the speed
    // even, so the loop repeats without a visible jump.
    if (engine::SceneObject* mill = m_WindowMillTrans.Get()) {
        m_WindMillTween =
            engine::ObjectTweens::Rotate(*mill, -360.f, kWindMillSeconds, engine::RotateMode::Beyond360)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1)
                .SetAutoKill(false)
                .SetPaused();
    }
    // The bird only moves in its hook; after a restart it must already sit at the feeder.
    if (Done(Flag("SetM2BirdFood")) && m_BirdTrans) {
        // Placed directly, without a tween, at the same point where SetM2BirdFood ends its flight.
        m_BirdTrans->Rect().SetAnchoredPosition(kBirdAtFeeder);
        SayBirdAtFeeder(*m_BirdTrans);
    }
    // The intro is tied to the chat's flag and not to a first visit, so leaving before the chat is
    // recorded plays it again next time.
    if (!Done(Flag("WatchChat4"))) {
        if (Window_Anim* anim = Window_Anim::OpenWindow())
            anim->OpenAnim("Anim1");
        else
            engine::Log::Error("chapter 2: no animation window for the intro");
    }
}

void Mission2::Open() {
    MissionBase::Open();
    StartMusicAndMilestone();
}

// The windmill step has no hook, so its flag is polled here. That covers both the moment the step
// is done and a save where it was done earlier; the IsPlaying test keeps Play from being repeated
// on each update.
void Mission2::OnUpdate() {
    if (Done(Flag("OpenM2WindMill")) && m_WindMillTween && !m_WindMillTween.IsPlaying())
        m_WindMillTween.Play();
}

// These tweens loop without end and have no lifetime object set, so they are stopped here by hand.
void Mission2::OnDestroy() {
    for (engine::Tween& tween : m_BiscuitTweens) tween.Kill();
    m_WindMillTween.Kill();
}

void Mission2::PlayConveyor() {
    for (engine::Tween& tween : m_BiscuitTweens) tween.Play();
}

// The first tween answers for the whole belt, because PlayConveyor starts them together. With no
// biscuits the belt counts as stopped.
bool Mission2::ConveyorRunning() const {
    return !m_BiscuitTweens.empty() && m_BiscuitTweens.front().IsPlaying();
}

bool Mission2::WindMillTurning() const {
    return m_WindMillTween.IsPlaying();
}

// The knife slides for 0.5 s and then fades for 1 s, 1.5 s in all. The sequence is bound to the
// knife, the object both steps work on.
void Mission2::PreCutM2Rope() {
    engine::Image* knife = m_KnifeImage.Get();
    if (!knife)
        return;
    Extension::Visiable(*knife);
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.Append(engine::ObjectTweens::MoveAnchoredX(knife->Owner(), 402.f, 0.5f));
    sequence.Append(engine::UiTweens::Fade(*knife, 0.f, 1.f));
    sequence.SetLifetime(*knife);
}

// The trigger stops taking presses before the bucket moves. Two yoyo loops of 1 s stretch the
// bucket and bring it back to its old size after 2 s.
void Mission2::PreDropM2Bucket() {
    if (m_DropTrigger)
        m_DropTrigger->SetRaycastTarget(false);
    if (engine::SceneObject* bucket = m_BucketTrans.Get())
        engine::ObjectTweens::Resize(*bucket, {87.f, 250.f}, 1.f).SetLoops(2, engine::LoopType::Yoyo);
}

// The rope is emptied at once, waits 1 s and then fills for 1 s, so it is whole 2 s after the
// click.
void Mission2::SetM2Lollipop() {
    engine::Image* rope = m_RopeDown.Get();
    if (!rope)
        return;
    rope->SetFillAmount(0.f);
    engine::UiTweens::Fill(*rope, 1.f, 1.f).SetDelay(1.f);
}

// The bird is put on its perch first so that the flight has a fixed start. It waits 1 s and flies
// for 0.5 s, but its text changes at once, before it leaves.
void Mission2::SetM2BirdFood() {
    engine::SceneObject* bird = m_BirdTrans.Get();
    if (!bird)
        return;
    bird->Rect().SetAnchoredPosition(kBirdPerch);
    engine::ObjectTweens::MoveAnchored(*bird, kBirdAtFeeder, 0.5f).SetDelay(1.f);
    SayBirdAtFeeder(*bird);
}

void Mission2::SetM2Button() {
    PlayConveyor();
}

void Mission2::Btn_Next() {
    // The door is the exit: shut, it leads nowhere (an early click would skip the chapter).
    if (!Done(Flag("OpenM2WindMill")))
        return;
    // Recorded first, then the HUD told: Free Gold goes with chapter 2, before the next one shows.
    GameDataManager::SaveSetting("Mission2Finish", "1");
    WindowHooks::Call(WindowHooks::NotifyHud);
    GoToNextMission();
}
