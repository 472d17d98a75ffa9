// See Mission4.h.
#include "game/chapters/Mission4.h"

#include <string>
#include <string_view>

#include "engine/platform/Log.h"
#include "engine/reflect/ReadContext.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/UiTweens.h"
#include "game/audio/SoundManager.h"
#include "game/bag/Window_Bag.h"
#include "game/chapters/StepChats.h"
#include "game/mission/ChapterFlags.h"
#include "game/mission/OperationBase.h"
#include "game/mission/PanelBase.h"
#include "game/ui/Extension.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowHooks.h"
#include "game/ui/Window_Anim.h"

namespace {
// ---- declared flags and hooks (checked against the templates by FlagContentValidator) ----
constexpr std::string_view kRecords[] = {
    "SetM4Stone",         "FireM4Balloon",      "OpenM4Balloon", "CutM4Pineapple", "GetM4Handle",
    "RemoveM4CarBrake",   "GetM4Hammer",        "GetM4Apple",    "SetM4Apple",     "GetM4Key",
    "GetM4EdgeAxe",       "OpenM4GameBox",      "GetM4Screw",    "OpenM4LLK",      "GetM4Stone",
    "OpenM4PumpkinLock1", "OpenM4PumpkinLock2", "ApartM4Seesaw", "HitM4Saw",       "GetM4Saw",
    "SetM4Handle",        "SetM4Pineapple",     "GetM4Paper2",   "GetM4Paper1",    "CompleteM4Stars"};
constexpr std::string_view kReads[] = {"WatchChat7"};
// All four are also recorded flags. The two balloon hooks depend on this: each one tests the flag
// that carries the other's name.
constexpr std::string_view kHooks[] = {"RemoveM4CarBrake", "SetM4Apple", "FireM4Balloon", "OpenM4Balloon"};
constexpr ChapterFlags kFlags{kRecords, kReads, kHooks};
consteval OperationFlag Flag(std::string_view name) {
    return kFlags.Flag(name);
}
}  // namespace

// Templates bind by these strings, and the Check at the end tests what a plain field entry cannot:
// the number of stars.
KEYHOLE_REGISTER(Mission4) {
    ChapterFlagsRegistry::Declare("Mission4", kFlags);
    type.Base<MissionBase>();
    type.Field("m_HitSawTrigger", &Mission4::m_HitSawTrigger);
    type.Field("m_HandleMask", &Mission4::m_HandleMask);
    type.Field("m_WinchHandleImage", &Mission4::m_WinchHandleImage);
    type.Field("m_StoneImage", &Mission4::m_StoneImage);
    type.Field("m_PineappleImage", &Mission4::m_PineappleImage);
    type.Field("m_Paper1Image", &Mission4::m_Paper1Image);
    type.Field("m_Paper2Image", &Mission4::m_Paper2Image);
    type.Field("m_CobNetImage", &Mission4::m_CobNetImage);
    type.Field("m_FairyImage", &Mission4::m_FairyImage);
    type.Field("m_RainbowImage", &Mission4::m_RainbowImage);
    type.Field("m_KeyImage", &Mission4::m_KeyImage);
    type.Field("m_StarTriggers", &Mission4::m_StarTriggers);
    type.Field("m_EdgeAxeTrigger", &Mission4::m_EdgeAxeTrigger);
    type.Field("m_EdgeAxeImage", &Mission4::m_EdgeAxeImage);
    type.Field("m_NextTrigger", &Mission4::m_NextTrigger);
    type.Field("m_NextCursor", &Mission4::m_NextCursor);
    type.Field("m_SawFloating", &Mission4::m_SawFloating);
    type.Field("m_SawTrans", &Mission4::m_SawTrans);
    type.Field("m_BucketTrans", &Mission4::m_BucketTrans);
    type.Field("m_CarTrans", &Mission4::m_CarTrans);
    type.Method("RemoveM4CarBrake", &Mission4::RemoveM4CarBrake);
    type.Method("SetM4Apple", &Mission4::SetM4Apple);
    type.Method("FireM4Balloon", &Mission4::FireM4Balloon);
    type.Method("OpenM4Balloon", &Mission4::OpenM4Balloon);
    type.Method("Btn_HitSaw", &Mission4::Btn_HitSaw);
    type.Method("Btn_GetSaw", &Mission4::Btn_GetSaw);
    type.Method("Btn_BucketDown", &Mission4::Btn_BucketDown);
    type.Method("Btn_BucketClick", &Mission4::Btn_BucketClick);
    type.Method("Btn_StarClick", &Mission4::Btn_StarClick);
    type.Method("Btn_GetCoin", &Mission4::Btn_GetCoin);
    type.Method("Btn_Next", &Mission4::Btn_Next);
    // The star puzzle addresses stars by index, so a template with too few or too many is reported
    // when checked, with the field's name and both counts in the error.
    type.Check([](const Mission4& mission, engine::ReadContext& context) {
        if (mission.m_StarTriggers.size() != kStarCount) {
            engine::ReadContext::Scope scope(context, "m_StarTriggers");
            context.Error("the star field needs exactly " + std::to_string(kStarCount) + " stars, not " +
                          std::to_string(mission.m_StarTriggers.size()));
        }
    });
}

namespace {
bool Done(OperationFlag flag) {
    return FlagDone(flag);
}

void Record(OperationFlag flag) {
    FlagRecord(flag);
}

void TopMessage(const char* id) {
    if (UIRoot::Instance)
        UIRoot::Instance->ShowTop(id);
}

// Without a bag nothing counts as selected, so the steps that need an item fall through to their
// other branches.
bool Selected(const char* item) {
    Window_Bag* bag = OperationBase::Bag();
    return bag && bag->IsSelect(item);
}

// Acts on whatever is selected and does not check which item that is; callers test Selected for
// the item they expect first.
void UseSelected() {
    if (Window_Bag* bag = OperationBase::Bag())
        bag->UseItem(true);
}

void Give(const char* item) {
    if (Window_Bag* bag = OperationBase::Bag())
        bag->GetItemByName(item, true, true);
}

// Goes through a function pointer that may be unset; then the paragraph is logged as an error and
// the step that asked for it carries on.
void StartChat(const char* paragraph) {
    if (WindowHooks::ChargeStartChat)
        WindowHooks::ChargeStartChat(paragraph, true);
    else
        engine::Log::Error(std::string("fairground: no chat window to start paragraph ") + paragraph);
}

void Raycast(const engine::Ref<engine::Image>& image, bool value) {
    if (image)
        image->SetRaycastTarget(value);
}

// Where things come to rest: the saw on the ground in front of the seesaw, the car up the road
// just below the horizon, the bucket down inside the well (the well's front is drawn over it).
constexpr engine::Vec2 kSawOnGround{-225.f, -265.f};
constexpr engine::Vec2 kCarUpTheRoad{220.f, -45.f};
constexpr float kBucketInWellY = -120.f;

// Pairs the flag with the paragraph that the SetM4Apple hook starts. Keep the two numbers the
// same, or a resumed chat would differ from the first one.
constexpr StepChat kStepChats[] = {{Flag("SetM4Apple"), "25"}};

// For restoring a save: the picture goes at once, without a fade, and stops taking clicks as well
// as being drawn.
void DrawOff(const engine::Ref<engine::Image>& image) {
    if (image) {
        image->SetEnabled(false);
        image->SetRaycastTarget(false);
    }
}
}  // namespace

// Only one of the two runs: until chat 7 is recorded it is started again on each Init, and the
// step chats are left for a later visit.
void Mission4::Init(MissionName Name) {
    MissionBase::Init(Name);
    if (!Done(Flag("WatchChat7")))
        StartChat("7");
    else
        ResumeStepChats(kStepChats);
}

void Mission4::Open() {
    MissionBase::Open();
    StartMusicAndMilestone();
}

// Rebuilds the look of the room from the flags alone, putting things directly where the animations
// below would leave them. A change to where an animation ends needs the same change here.
void Mission4::InitOperation() {
    MissionBase::InitOperation();
    // Each picture follows its own flag, so a save taken between two steps shows what was done.
    if (Done(Flag("HitM4Saw"))) {
        DrawOff(m_StoneImage);
        DrawOff(m_SawFloating);
        // The same 15 degrees to which Btn_HitSaw tips the seesaw.
        if (m_HitSawTrigger)
            m_HitSawTrigger->Owner().Rect().SetLocalRotation(15.f);
        if (Done(Flag("GetM4Saw"))) {
            // With no saw object the choice yields an empty reference, which DrawOff ignores.
            DrawOff(m_SawTrans ? engine::Ref<engine::Image>(m_SawTrans->GetComponent<engine::Image>())
                               : engine::Ref<engine::Image>());
        } else if (engine::SceneObject* saw = m_SawTrans.Get()) {
            // The saw still lies on the ground waiting to be picked up, so it gets its resting
            // place and must take clicks. Angle 0 looks the same as the -360 that the fall ends
            // on.
            saw->Rect().SetAnchoredPosition(kSawOnGround);
            saw->Rect().SetLocalRotation(0.f);
            if (engine::Image* image = saw->GetComponent<engine::Image>())
                image->SetRaycastTarget(true);
        }
    }
    // Taking the seesaw apart needs the saw down first, so this runs after the tilt above and
    // hides the piece that was just turned.
    if (Done(Flag("ApartM4Seesaw")) && m_HitSawTrigger)
        Extension::InVisiable(*m_HitSawTrigger, false);
    if (Done(Flag("SetM4Handle"))) {
        if (m_HandleMask)
            Extension::InVisiable(*m_HandleMask, false);
        if (m_WinchHandleImage)
            Extension::Visiable(*m_WinchHandleImage);
    }
    // The pineapple stays in the bucket until the second paper is taken, handle fitted or not.
    if (Done(Flag("SetM4Pineapple")) && !Done(Flag("GetM4Paper2")) && m_PineappleImage)
        Extension::Visiable(*m_PineappleImage);
    // Position and the scale of 0.6 match the end of the RemoveM4CarBrake hook; the net it drives
    // through is already gone.
    if (Done(Flag("RemoveM4CarBrake"))) {
        if (engine::SceneObject* car = m_CarTrans.Get()) {
            car->Rect().SetAnchoredPosition(kCarUpTheRoad);
            car->Rect().SetLocalScale({0.6f, 0.6f});
        }
        DrawOff(m_CobNetImage);
    }
    // The fairy and the rainbow stay once the key is taken; only the key goes.
    if (Done(Flag("SetM4Apple"))) {
        if (m_FairyImage)
            Extension::Visiable(*m_FairyImage);
        if (m_RainbowImage)
            m_RainbowImage->SetFillAmount(1.f);
        if (m_KeyImage) {
            if (Done(Flag("GetM4Key")))
                Extension::InVisiable(*m_KeyImage, false);
            else
                Extension::Visiable(*m_KeyImage, true);
        }
    }
    // Stars 0 to 6 are shown and the others hidden. m_StarValues is not refilled, which does no
    // harm because Btn_StarClick returns early once this flag is set.
    if (Done(Flag("CompleteM4Stars"))) {
        StopStars();
        for (std::size_t i = 0; i < m_StarTriggers.size(); ++i) {
            if (engine::Image* star = m_StarTriggers[i].Get()) {
                if (i < 7)
                    Extension::Visiable(*star);
                else
                    Extension::InVisiable(*star);
            }
        }
        // An axe already taken must not come back; otherwise it appears without the fade used at
        // the moment of solving.
        if (!Done(Flag("GetM4EdgeAxe")))
            ShowAxe(false);
    }
    // The same condition as the two balloon hooks, but the arrow is simply there instead of being
    // faded in.
    if (Done(Flag("FireM4Balloon")) && Done(Flag("OpenM4Balloon"))) {
        Raycast(m_NextTrigger, true);
        if (m_NextCursor)
            Extension::Visiable(*m_NextCursor);
    }
}

// ---- hooks ----

void Mission4::RemoveM4CarBrake() {
    // Move and shrink share one duration and one ease, so size and distance stay in step. InQuart
    // starts slowly: halfway through the second the car has covered only about 6% of the way (0.5
    // to the fourth power).
    if (engine::SceneObject* car = m_CarTrans.Get()) {
        engine::ObjectTweens::MoveAnchored(*car, kCarUpTheRoad, 1.f).SetEase(engine::Ease::InQuart);
        engine::ObjectTweens::Scale(*car, 0.6f, 1.f).SetEase(engine::Ease::InQuart);
    }
    // The net starts to go at 0.8 s, when the car has covered about 41% of its way and is speeding
    // up.
    if (m_CobNetImage)
        Extension::Hide(*m_CobNetImage).SetDelay(0.8f);
}

// The fairy, the rainbow and the chat start together. The key follows at 0.75 s, while the
// rainbow, which takes 1 s to fill, is nearly complete.
void Mission4::SetM4Apple() {
    if (m_FairyImage)
        Extension::Show(*m_FairyImage);
    if (m_RainbowImage)
        engine::UiTweens::Fill(*m_RainbowImage, 1.f, 1.f);
    if (engine::Image* key = m_KeyImage.Get()) {
        engine::Ref<engine::Image> ref(key);
        engine::Sequence sequence = engine::Sequence::Create();
        sequence.AppendInterval(0.75f);
        // The key is held by reference and looked up again here, since it may be gone by the time
        // the wait is over.
        sequence.AppendCallback([ref] {
            if (engine::Image* k = ref.Get())
                Extension::Show(*k, true);
        });
        sequence.SetLifetime(*key);
    }
    StartChat("25");
}

// The balloon steps can come in either order. Each hook tests only the other's flag, so the first
// one finds it missing and the second shows the exit, whether or not its own flag is recorded yet.
void Mission4::FireM4Balloon() {
    if (Done(Flag("OpenM4Balloon")))
        ShowExit();
}

void Mission4::OpenM4Balloon() {
    if (Done(Flag("FireM4Balloon")))
        ShowExit();
}

// Once the player has clicked the exit, a late call must not switch the trigger back on.
void Mission4::ShowExit() {
    if (m_Leaving)
        return;
    Raycast(m_NextTrigger, true);
    if (m_NextCursor)
        Extension::Show(*m_NextCursor);
}

// ---- the saw ----

void Mission4::Btn_HitSaw() {
    // The tests run from the latest state to the earliest: apart, ready for the screw, saw already
    // down, nothing to throw. What passes them all is the one throw that brings the saw down.
    if (Done(Flag("ApartM4Seesaw")))
        return;
    // The screw only takes the seesaw apart once the saw is down; before that, the seesaw is still
    // needed to knock the saw loose.
    if (Done(Flag("HitM4Saw")) && Selected("M4Screw")) {
        Give("M4Seesaw");
        UseSelected();
        Record(Flag("ApartM4Seesaw"));
        if (m_HitSawTrigger)
            Extension::Hide(*m_HitSawTrigger, false);
        return;
    }
    // The saw is down but the screw is not selected, so the player gets a message and nothing
    // changes.
    if (Done(Flag("HitM4Saw"))) {
        TopMessage("2054");
        return;
    }
    if (!Done(Flag("SetM4Stone"))) {
        TopMessage("4200");  // nothing lies on the seesaw to throw
        return;
    }
    // Recorded before the animations start, so leaving in the middle of them still restores to the
    // finished state in InitOperation.
    Record(Flag("HitM4Saw"));
    if (m_HitSawTrigger)
        engine::ObjectTweens::Rotate(m_HitSawTrigger->Owner(), 15.f, 0.1f);
    if (engine::Image* stone = m_StoneImage.Get()) {
        // Thrown past the saw and out of the view; it is not drawn again after a restart either.
        engine::Ref<engine::Image> ref(stone);
        // The stone flies for 0.25 s and is hidden only on arrival; the reference covers the case
        // that it is destroyed on the way.
        engine::ObjectTweens::MoveAnchored(stone->Owner(), {-355.f, 329.f}, 0.25f).OnComplete([ref] {
            if (engine::Image* s = ref.Get())
                Extension::InVisiable(*s);
        });
    }
    if (engine::SceneObject* saw = m_SawTrans.Get()) {
        // The saw waits 0.15 s, so it begins to fall 0.1 s before the stone's flight ends, and it
        // lands 1.15 s after the click.
        engine::ObjectTweens::MoveAnchored(*saw, kSawOnGround, 1.f).SetDelay(0.15f);
        engine::ObjectTweens::Rotate(*saw, -360.f, 1.f).SetDelay(0.15f);
        // Clicks are accepted from now on, even during the fall; Btn_GetSaw asks only for the flag
        // recorded above.
        if (engine::Image* image = saw->GetComponent<engine::Image>())
            image->SetRaycastTarget(true);
    }
    if (m_SawFloating)
        Extension::Hide(*m_SawFloating);
}

// The saw can be taken once, and only after it was knocked down. The flag blocks a second click
// while the picture is still going.
void Mission4::Btn_GetSaw() {
    if (!Done(Flag("HitM4Saw")) || Done(Flag("GetM4Saw")))
        return;
    Give("M4Saw");
    Record(Flag("GetM4Saw"));
    if (engine::SceneObject* saw = m_SawTrans.Get()) {
        if (engine::Image* image = saw->GetComponent<engine::Image>())
            Extension::Hide(*image, false);
    }
}

// ---- the well ----

void Mission4::Btn_BucketDown() {
    // Fitting the handle uses up this click; the bucket moves only from the next one on.
    if (!Done(Flag("SetM4Handle"))) {
        if (Selected("M4Handle")) {
            Record(Flag("SetM4Handle"));
            UseSelected();
            if (m_HandleMask)
                Extension::Hide(*m_HandleMask, false);
            if (m_WinchHandleImage)
                Extension::Show(*m_WinchHandleImage);
        } else {
            TopMessage("2064");
        }
        return;
    }
    engine::SceneObject* bucket = m_BucketTrans.Get();
    // Clicks during a trip are ignored. The height to return to is read from the bucket itself, so
    // a click at the bottom would take -120 as the top and leave the bucket down there.
    if (!bucket || (m_BucketTweener.IsActive() && m_BucketTweener.IsPlaying()))
        return;
    const float top = bucket->Rect().AnchoredPosition().y;
    // The sequence is bound to the bucket and not to this mission, so its callback has to check
    // that the mission still exists.
    engine::Ref<Mission4> self(this);
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.Append(engine::ObjectTweens::MoveAnchoredY(*bucket, kBucketInWellY, 0.5f));
    // The contents are swapped at the bottom, between 0.5 s down and 0.5 s up, so that the player
    // sees the change only when the bucket comes back.
    sequence.AppendCallback([self] {
        Mission4* mission = self.Get();
        if (!mission)
            return;
        // A pineapple in the bucket is exchanged for the second paper first. If the first paper
        // has not come up yet, it needs another trip after the second one is taken.
        if (Done(Flag("SetM4Pineapple")) && !Done(Flag("GetM4Paper2"))) {
            if (mission->m_Paper2Image)
                Extension::Visiable(*mission->m_Paper2Image);
            if (mission->m_PineappleImage)
                Extension::InVisiable(*mission->m_PineappleImage);
        } else if (!Done(Flag("GetM4Paper1")) && mission->m_Paper1Image) {
            Extension::Visiable(*mission->m_Paper1Image);
        }
    });
    sequence.Append(engine::ObjectTweens::MoveAnchoredY(*bucket, top, 0.5f));
    sequence.SetLifetime(*bucket);
    m_BucketTweener = sequence;
}

void Mission4::Btn_BucketClick() {
    // Putting the pineapple in comes before taking papers, so a click with it selected picks
    // nothing up.
    if (Selected("M4Pineapple")) {
        Record(Flag("SetM4Pineapple"));
        UseSelected();
        if (m_PineappleImage)
            Extension::Show(*m_PineappleImage);
        return;
    }
    // The alpha test means that the paper must have been brought up by a trip; before that a click
    // finds nothing.
    if (Done(Flag("SetM4Pineapple")) && !Done(Flag("GetM4Paper2")) && m_Paper2Image &&
        m_Paper2Image->GetColor().a != 0.f) {
        Give("M4Paper2");
        Record(Flag("GetM4Paper2"));
        Extension::Hide(*m_Paper2Image);
    }
    // No return above, so when both papers are in view one click takes both.
    if (!Done(Flag("GetM4Paper1")) && m_Paper1Image && m_Paper1Image->GetColor().a != 0.f) {
        Give("M4Paper1");
        Record(Flag("GetM4Paper1"));
        Extension::Hide(*m_Paper1Image);
    }
}

// ---- the stars ----

void Mission4::Btn_StarClick(int index) {
    // The index comes from the button, so it is checked before use; after the puzzle is solved the
    // stars no longer change.
    if (index < 0 || index >= static_cast<int>(kStarCount) || Done(Flag("CompleteM4Stars")))
        return;
    const auto i = static_cast<std::size_t>(index);
    // A missing picture leaves the star null, but its value still flips, so the puzzle's state
    // does not depend on what is drawn.
    engine::Image* star = i < m_StarTriggers.size() ? m_StarTriggers[i].Get() : nullptr;
    if (m_StarValues[i] == 1) {
        m_StarValues[i] = 0;
        if (star)
            Extension::Hide(*star);
    } else {
        m_StarValues[i] = 1;
        if (star)
            Extension::Show(*star);
    }
    // The values are joined in index order, so 1, 0, 1 would read "101". The whole string must
    // match: one star too many fails just as one too few does.
    std::string pattern;
    for (int value : m_StarValues) pattern += std::to_string(value);
    if (pattern != kStarPattern)
        return;
    Record(Flag("CompleteM4Stars"));
    StopStars();
    ShowAxe(true);
}

void Mission4::StopStars() {
    for (const auto& star : m_StarTriggers) Raycast(star, false);
}

// The picture and its click area are handled alike; the loop copies the references, not the images
// behind them.
void Mission4::ShowAxe(bool fade) {
    for (const auto& image : {m_EdgeAxeImage, m_EdgeAxeTrigger}) {
        if (!image)
            continue;
        if (fade)
            Extension::Show(*image);
        else
            Extension::Visiable(*image);
    }
    Raycast(m_EdgeAxeTrigger, true);
}

// ---- coin and exit ----

void Mission4::Btn_GetCoin() {
    // A token is only good for the machine; once it is open the cup keeps them.
    if (Done(Flag("OpenM4GameBox"))) {
        TopMessage("4201");
        return;
    }
    // One token at a time. No flag is recorded, so after it leaves the bag another can be taken
    // for as long as the machine stays shut.
    Window_Bag* bag = OperationBase::Bag();
    if (bag && !bag->HasItem("M4Coin"))
        bag->GetItemByName("M4Coin", true, true);
}

// Checks both balloon flags itself instead of relying on the trigger being off. It starts the
// ending animation and does not call for the next chapter here.
void Mission4::Btn_Next() {
    if (m_Leaving || !Done(Flag("FireM4Balloon")) || !Done(Flag("OpenM4Balloon")))
        return;
    // Off at the first click: a second one would play the ending and change chapter twice.
    m_Leaving = true;
    Raycast(m_NextTrigger, false);
    if (Window_Anim* anim = Window_Anim::OpenWindow())
        anim->OpenAnim("Anim2");
    else
        engine::Log::Error("fairground: no animation window for \"Anim2\"");
}
