// See Mission3.h.
#include "game/chapters/Mission3.h"

#include <string_view>

#include "engine/platform/Log.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/UiTweens.h"
#include "game/audio/SoundManager.h"
#include "game/bag/Window_Bag.h"
#include "game/chat/Window_Chat.h"
#include "game/data/GameDataManager.h"
#include "game/mission/ChapterFlags.h"
#include "game/mission/MissionManager.h"
#include "game/mission/OperationBase.h"
#include "game/mission/PanelBase.h"
#include "game/ui/Extension.h"
#include "game/ui/UIRoot.h"
#include "game/ui/Window_Anim.h"

namespace {
// ---- declared flags and hooks (checked against the templates by FlagContentValidator) ----
constexpr std::string_view kRecords[] = {"ShotM3BirdNest", "GetM3Map",   "OpenM3Door", "GetM3Rubber",
                                         "GetM3FishWorm",  "MoveM3Rock", "SetM3Fish",  "GetM3FishKey"};
constexpr std::string_view kReads[] = {"WatchChat10"};
constexpr std::string_view kHooks[] = {"PreShotM3BirdNest"};
constexpr ChapterFlags kFlags{kRecords, kReads, kHooks};
consteval OperationFlag Flag(std::string_view name) {
    return kFlags.Flag(name);
}
}  // namespace

KEYHOLE_REGISTER(Mission3) {
    ChapterFlagsRegistry::Declare("Mission3", kFlags);
    type.Base<MissionBase>();
    type.Field("m_FishImage", &Mission3::m_FishImage);
    type.Field("m_M3BoxTrans", &Mission3::m_M3BoxTrans);
    type.Field("m_ShotStoneTrans", &Mission3::m_ShotStoneTrans);
    type.Field("m_PanelBeach", &Mission3::m_PanelBeach);
    type.Field("m_PanelHouse", &Mission3::m_PanelHouse);
    type.Method("PreShotM3BirdNest", &Mission3::PreShotM3BirdNest);
    type.Method("Btn_RodeEndClick", &Mission3::Btn_RodeEndClick);
    type.Method("Btn_Fish", &Mission3::Btn_Fish);
    type.Method("Btn_OpenDoor", &Mission3::Btn_OpenDoor);
}

namespace {
bool Done(OperationFlag flag) {
    return FlagDone(flag);
}
}  // namespace

void Mission3::Init(MissionName Name) {
    MissionBase::Init(Name);
    // A fish whose key was taken stays away, whatever an older save still says about the worm.
    if (Done(Flag("SetM3Fish")) && !Done(Flag("GetM3FishKey")) && m_FishImage) {
        m_SetFish = true;
        Extension::Visiable(*m_FishImage);
        StartBite(0.f);
    }
    // Only the hook moves the box and the stone; the restore pass calls no hook.
    if (Done(Flag("ShotM3BirdNest")))
        LayShotDown();
    if (!Done(Flag("WatchChat10"))) {
        if (Window_Anim* anim = Window_Anim::OpenWindow())
            anim->OpenAnim("Anim3");
    }
}

void Mission3::Open() {
    MissionBase::Open();
    StartMusicAndMilestone();
}

void Mission3::StartBite(float delay) {
    if (!m_FishImage)
        return;
    // The delay is the tween's own, so killing the fish's tweens also stops a bite still waiting.
    engine::ObjectTweens::ShakeRotation(m_FishImage->Owner(), 1.f, 3.f, 50, 90.f, true)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(delay);
}

void Mission3::LayShotDown() {
    if (engine::SceneObject* box = m_M3BoxTrans.Get()) {
        engine::Tween::KillAll(box);
        box->Rect().SetAnchoredPosition(kBoxLanded);
        box->Rect().SetLocalRotation(kBoxLandedAngle);
    }
    if (engine::SceneObject* stone = m_ShotStoneTrans.Get()) {
        engine::Tween::KillAll(stone);
        if (engine::Image* image = stone->GetComponent<engine::Image>())
            Extension::InVisiable(*image);
    }
}

void Mission3::PreShotM3BirdNest() {
    engine::SceneObject* box = m_M3BoxTrans.Get();
    engine::SceneObject* stone = m_ShotStoneTrans.Get();
    if (!box || !stone) {
        engine::Log::Error("Mission3: the box or the stone is not set; the shot shows nothing");
        return;
    }
    box->Rect().SetAnchoredPosition(kBoxNest);
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.Insert(0.f, engine::ObjectTweens::MoveAnchored(*stone, {-342.f, 185.f}, 0.25f));
    if (engine::Image* image = stone->GetComponent<engine::Image>())
        sequence.InsertCallback(0.25f, [ref = engine::Ref<engine::Image>(image)] {
            if (engine::Image* stoneImage = ref.Get())
                Extension::InVisiable(*stoneImage);
        });
    sequence.Insert(
        0.25f,
        engine::ObjectTweens::MoveAnchored(*box, {-272.f, -16.5f}, 0.5f).SetEase(engine::Ease::Linear));
    sequence.Insert(0.25f, engine::ObjectTweens::Rotate(*box, -55.f, 0.25f));
    sequence.Insert(0.75f,
                    engine::ObjectTweens::MoveAnchored(*box, kBoxLanded, 0.5f).SetEase(engine::Ease::Linear));
    sequence.Insert(1.f, engine::ObjectTweens::Rotate(*box, kBoxLandedAngle, 0.1f));
    sequence.SetLifetime(*box);
}

void Mission3::Btn_RodeEndClick() {
    if (Done(Flag("GetM3Map"))) {
        if (MissionManager* missions = MissionManager::Existing())
            missions->OpenPanel(m_PanelBeach.Get());
        Window_Chat::ChargeStartChat("12", true);
        return;
    }
    // Lost without the map: back where the path began, every time, and nothing is saved.
    UIRoot* root = UIRoot::Instance;
    if (!root) {
        Window_Chat::ChargeStartChat("11", false);
        return;
    }
    root->ShowBlack(false, [] {
        if (UIRoot::Instance)
            UIRoot::Instance->HideBlack(false, nullptr);
        Window_Chat::ChargeStartChat("11", false);
    });
}

void Mission3::Btn_Fish() {
    Window_Bag* bag = OperationBase::Bag();
    if (m_SetFish && !Done(Flag("GetM3FishKey"))) {
        if (m_FishImage) {
            engine::Tween::KillAll(&m_FishImage->Owner());
            engine::Tween::KillAll(m_FishImage.Get());
            m_FishImage->Owner().Rect().SetLocalRotation(0.f);
            Extension::Hide(*m_FishImage);
        }
        m_SetFish = false;
        if (bag)
            bag->GetItemByName("M3FishKey", true, true);
        else
            engine::Log::Error("Mission3: there is no bag window for the key");
        // Overwritten, not removed: the flag then reads as not recorded.
        FlagClear(Flag("SetM3Fish"));
        FlagRecord(Flag("GetM3FishKey"));
        return;
    }
    // Once the key is out of the water the fish does not come back for another worm.
    if (Done(Flag("GetM3FishKey")) || !bag || !bag->IsSelect("M3FishWorm"))
        return;
    m_SetFish = true;
    bag->UseItem(true);
    if (m_FishImage) {
        Extension::Show(*m_FishImage);
        StartBite(kBiteDelay);
    }
    FlagRecord(Flag("SetM3Fish"));
}

void Mission3::Btn_OpenDoor() {
    // The doorway only takes clicks once the door is open; a stray call does not skip the key.
    if (!Done(Flag("OpenM3Door")))
        return;
    // Saved first: a failed load of the next chapter must not lose the finish.
    GameDataManager::SaveSetting("Mission3Finish", "1");
    GoToNextMission();
}
