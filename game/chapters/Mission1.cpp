// See Mission1.h.
#include "game/chapters/Mission1.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/UiTweens.h"
#include "game/audio/SoundManager.h"
#include "game/bag/Window_Bag.h"
#include "game/chapters/ChapterHud.h"
#include "game/chapters/StepChats.h"
#include "game/chat/Window_Chat.h"
#include "game/core/CoroutineManager.h"
#include "game/data/GameDataManager.h"
#include "game/mission/ChapterFlags.h"
#include "game/mission/Guide.h"
#include "game/mission/GuideStep.h"
#include "game/mission/OperationBase.h"
#include "game/mission/PanelBase.h"
#include "game/ui/Extension.h"
#include "game/ui/UIRoot.h"

namespace {
// ---- declared flags and hooks (checked against the templates by FlagContentValidator) ----
constexpr std::string_view kRecords[] = {
    "OpenM1Door",     "SetM1DoorHand", "GetM1Box",        "GetM1Rag",      "CleanM1Dish1",   "CleanM1Dish2",
    "CleanM1Dish3",   "CleanM1Dish4",  "GetM1StoneGreen", "ShovelM1Earth", "GetM1StoneBlue", "GetM1Broom",
    "GetM1MouseTrap", "CutM1Brand",    "OpenM1DrawLock",  "GetM1StoneRed", "GetM1Turnip",    "GetM1Knife"};
constexpr std::string_view kReads[] = {"OpenM1Box", "SetM1AllStones", "SetM1MouseTrap", "WatchChat30",
                                       "CutM1Turnip"};
constexpr std::string_view kHooks[] = {"PreSetM1DoorHand", "CutM1Brand",   "CleanM1Dish1",     "CleanM1Dish2",
                                       "CleanM1Dish3",     "CleanM1Dish4", "PreShovelM1Earth", "OpenM1Door"};
constexpr ChapterFlags kFlags{kRecords, kReads, kHooks};
consteval OperationFlag Flag(std::string_view name) {
    return kFlags.Flag(name);
}
}  // namespace

KEYHOLE_REGISTER(Mission1) {
    ChapterFlagsRegistry::Declare("Mission1", kFlags);
    type.Base<MissionBase>();
    type.Field("m_NextMissionCursor", &Mission1::m_NextMissionCursor);
    type.Field("m_SetDoorHandImage", &Mission1::m_SetDoorHandImage);
    type.Field("m_ShovelImage", &Mission1::m_ShovelImage);
    type.Method("PreSetM1DoorHand", &Mission1::PreSetM1DoorHand);
    type.Method("CutM1Brand", &Mission1::CutM1Brand);
    type.Method("CleanM1Dish1", &Mission1::CleanM1Dish1);
    type.Method("CleanM1Dish2", &Mission1::CleanM1Dish2);
    type.Method("CleanM1Dish3", &Mission1::CleanM1Dish3);
    type.Method("CleanM1Dish4", &Mission1::CleanM1Dish4);
    type.Method("PreShovelM1Earth", &Mission1::PreShovelM1Earth);
    type.Method("OpenM1Door", &Mission1::OpenM1Door);
    type.Method("DeleteRag", &Mission1::DeleteRag);
    type.Method("Btn_Next", &Mission1::Btn_Next);
}

namespace {
bool Done(OperationFlag flag) {
    return FlagDone(flag);
}

Guide* TheGuide() {
    if (!UIRoot::Instance || !UIRoot::Instance->m_Guide)
        return nullptr;
    return UIRoot::Instance->m_Guide->GetComponent<Guide>();
}

// An object on screen marked for the step that takes presses (its image, if any, is a raycast target).
bool FindTarget(const engine::SceneObject& root, const std::string& name) {
    std::vector<GuideStep*> steps;
    root.GetComponentsInChildren<GuideStep>(steps, false);
    return std::any_of(steps.begin(), steps.end(), [&name](const GuideStep* step) {
        if (!step->IsHaveStep(name) || !step->Owner().ActiveInHierarchy())
            return false;
        const engine::Image* image = step->Owner().GetComponent<engine::Image>();
        return !image || (image->Enabled() && image->GetRaycastTarget());
    });
}

struct GuidePoint {
    float x, y;
    const char* name;
};
// The box opened, the three stones set, the mouse trap set.
constexpr StepChat kStepChats[] = {
    {Flag("OpenM1Box"), "19"}, {Flag("SetM1AllStones"), "24"}, {Flag("SetM1MouseTrap"), "21"}};

// Steps 3, 5, 6, 8, 9 and 10 of the tutorial.
constexpr GuidePoint kGuide1{227.f, 93.f, "Guide1"};
constexpr GuidePoint kGuide2{324.f, 0.f, "Guide2"};
constexpr GuidePoint kGuide3{221.f, 25.f, "Guide3"};
constexpr GuidePoint kGuide4{382.f, 262.f, "Guide4"};
constexpr GuidePoint kGuide5{0.f, -134.f, "Guide5"};
constexpr GuidePoint kGuide6{291.f, 201.f, "Guide6"};
}  // namespace

void Mission1::Init(MissionName Name) {
    const bool tutorial = !Done(Flag("WatchChat30"));
    if (tutorial) {
        // A tutorial that never finished starts the chapter again: the progress goes before the
        // base initialisation restores anything, so no popup shows a step whose flag is gone and
        // no pick-up comes back while its item stays in the bag. Bought hints stay: they were
        // paid for, and the tutorial leaves its hint steps out when one is bought.
        GameDataManager::ClearMissionProgress();
        if (Window_Bag* bag = OperationBase::Bag())
            bag->Clear();
    }
    MissionBase::Init(Name);
    if (Done(Flag("OpenM1Door")) && m_NextMissionCursor) {
        m_NextMissionCursor->SetRaycastTarget(true);
        if (Done(Flag("SetM1AllStones")))
            Extension::Visiable(*m_NextMissionCursor);
    }
    // The rag goes with the fourth dish; a save made between the two still drops it here.
    DeleteRag();
    // Older saves kept the second knife as its own item; it is the same knife.
    if (Window_Bag* bag = OperationBase::Bag()) {
        const auto count =
            std::count(GameDataManager::m_BagData.begin(), GameDataManager::m_BagData.end(), "M1Knife2");
        for (std::ptrdiff_t i = 0; i < count; ++i) {
            bag->GetItemByName("M1Knife", false, true);
            bag->DeleteItem("M1Knife2");
        }
    }
    if (tutorial)
        ShowGuide();
    else
        ResumeStepChats(kStepChats);
}

void Mission1::Open() {
    MissionBase::Open();
    StartMusicAndMilestone();
    // Left for the title half-way: the tutorial picks up again, leaving out what is done.
    if (m_GuideInterrupted && !Done(Flag("WatchChat30"))) {
        m_GuideInterrupted = false;
        ShowGuide();
    }
}

// ---- the tutorial ----

void Mission1::ShowGuide() {
    RunStep(1);
}

bool Mission1::GuideTargetReady(const std::string& name) {
    const engine::SceneObject* root = UIRoot::Instance ? &UIRoot::Instance->Owner() : nullptr;
    return root && FindTarget(*root, name);
}

void Mission1::GuideClick(engine::Vec2 Pos, const std::string& name, std::function<void()> next) {
    auto start = [Pos, name, next = std::move(next)]() mutable {
        Guide* guide = TheGuide();
        if (!guide || !GuideTargetReady(name)) {
            engine::Log::Info("tutorial: step " + name + " has nothing to press; left out");
            if (next)
                next();
            return;
        }
        guide->InitClick(Pos, kGuideRadius, name, std::move(next), 0);
    };
    if (CoroutineManager* routines = CoroutineManager::Instance())
        routines->DelayStart(1, std::move(start));
    else
        start();
}

void Mission1::NextStep(int step) {
    engine::Ref<Mission1> self(this);
    // Each finish runs from a chat or guide callback; the chain goes on a frame later.
    auto go = [self, step] {
        if (Mission1* chapter = self.Get())
            chapter->RunStep(step);
    };
    if (CoroutineManager* routines = CoroutineManager::Instance())
        routines->DelayStart(1, go);
    else
        go();
}

void Mission1::ChatStep(const char* paragraph, bool save, int step) {
    engine::Ref<Mission1> self(this);
    const bool started = Window_Chat::ChargeStartChat(paragraph, save);
    if (!started) {
        NextStep(step + 1);
        return;
    }
    Window_Chat::SetFinishCallBack([self, step] {
        if (Mission1* chapter = self.Get())
            chapter->NextStep(step + 1);
    });
}

void Mission1::RunStep(int step) {
    if (!Owner().ActiveInHierarchy()) {
        // The chapter was left: the rest waits for its next opening.
        m_GuideStep = 0;
        m_GuideInterrupted = true;
        return;
    }
    m_GuideStep = step;
    engine::Ref<Mission1> self(this);
    auto guide = [self, step](const GuidePoint& p) {
        GuideClick({p.x, p.y}, p.name, [self, step] {
            if (Mission1* chapter = self.Get())
                chapter->NextStep(step + 1);
        });
    };
    switch (step) {
        case 1:
            ChatStep("1", false, step);
            break;
        case 2:
            ChatStep("27", false, step);
            break;
        case 3:
            guide(kGuide1);
            break;
        case 4:
            ChatStep("28", false, step);
            break;
        case 5:
            guide(kGuide2);
            break;
        case 6:
            guide(kGuide3);
            break;
        case 7:
            ChatStep("29", false, step);
            break;
        case 8:
            // Without the HUD's help or the gold for the first hint the three hint steps go together.
            if (!ChapterHud::HintStepsUsable()) {
                engine::Log::Info("tutorial: no hint can be bought now; the hint steps are left out");
                RunStep(11);
                return;
            }
            guide(kGuide4);
            break;
        case 9:
            guide(kGuide5);
            break;
        case 10:
            guide(kGuide6);
            break;
        case 11:
            GameDataManager::SaveSetting("GuideOK", "1");
            ChatStep("30", true, step);
            break;
        case 12:
            ChapterHud::OpenGift();
            m_GuideStep = 0;
            break;
        default:
            m_GuideStep = 0;
            break;
    }
}

// ---- hooks ----

void Mission1::PreSetM1DoorHand() {
    if (m_SetDoorHandImage)
        Extension::Show(*m_SetDoorHandImage);
}

void Mission1::CutM1Brand() {
    if (!Done(Flag("CutM1Turnip")))
        return;
    Window_Bag* bag = OperationBase::Bag();
    if (bag && bag->SelectedItem())
        bag->UseItem(true);
}

void Mission1::DeleteRag() {
    for (OperationFlag dish :
         {Flag("CleanM1Dish1"), Flag("CleanM1Dish2"), Flag("CleanM1Dish3"), Flag("CleanM1Dish4")}) {
        if (!Done(dish))
            return;
    }
    if (Window_Bag* bag = OperationBase::Bag())
        bag->DeleteItem("M1Rag");
}

void Mission1::PreShovelM1Earth() {
    engine::Image* shovel = m_ShovelImage.Get();
    if (!shovel)
        return;
    Extension::Visiable(*shovel);
    engine::SceneObject& object = shovel->Owner();
    engine::Sequence sequence = engine::Sequence::Create();
    // Appended tweens run one after another: 0.5 s move, 0.5 s turn, 1 s fade, 2 s in all.
    sequence.Append(engine::ObjectTweens::MoveAnchored(object, {-137.f, -98.f}, 0.5f));
    sequence.Append(engine::ObjectTweens::Rotate(object, 10.f, 0.5f));
    sequence.Append(engine::UiTweens::Fade(*shovel, 0.f, 1.f));
    sequence.SetLifetime(*shovel);
}

void Mission1::OpenM1Door() {
    if (!m_NextMissionCursor)
        return;
    // The arrow stands in the doorway: it answers only once the door is open.
    m_NextMissionCursor->SetRaycastTarget(true);
    if (Done(Flag("SetM1AllStones")))
        ShowNextMissionCursor();
}

void Mission1::ShowNextMissionCursor() {
    if (m_NextMissionCursor)
        Extension::Show(*m_NextMissionCursor, true);
}

void Mission1::Btn_Next() {
    if (Done(Flag("SetM1AllStones"))) {
        // Recorded first: the chapter is finished even if the next one cannot be shown.
        GameDataManager::SaveSetting("Mission1Finish", "1");
        GoToNextMission();
        return;
    }
    const bool allFound =
        Done(Flag("GetM1StoneBlue")) && Done(Flag("GetM1StoneGreen")) && Done(Flag("GetM1StoneRed"));
    if (UIRoot::Instance)
        UIRoot::Instance->ShowTop(allFound ? "2051" : "2045");
}
