// See Mission1.h.
#include "game/chapters/Mission1.h"

#include <algorithm>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/UiTweens.h"
#include "game/audio/SoundManager.h"
#include "game/bag/Window_Bag.h"
#include "game/core/GameManager.h"
#include "game/data/GameDataManager.h"
#include "game/mission/OperationBase.h"
#include "game/mission/PanelBase.h"
#include "game/ui/Extension.h"
#include "game/ui/UIRoot.h"

// Restores the first room from its saved flags, answers the hooks registered here by name, and
// decides what the exit arrow does. The flags in GameDataManager link the parts: Init reads them
// to show the arrow and tidy the bag, the hooks read them to see whether an item is used up, and
// Btn_Next reads them to choose between leaving and a message.
KEYHOLE_REGISTER(Mission1) {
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
bool Done(const char* flag) {
    return GameDataManager::GetOpreationData(flag);
}
}  // namespace

void Mission1::Init(MissionName Name) {
    MissionBase::Init(Name);
    if (Done("OpenM1Door") && Done("SetM1AllStones") && m_NextMissionCursor) {
        Extension::Visiable(*m_NextMissionCursor);
    }
    // The rag goes with the fourth dish; a save made between the two still drops it here.
    DeleteRag();
    // Older saves kept the second knife as its own item; it is the same knife.
    if (Window_Bag* bag = OperationBase::Bag()) {
        // Counted before the loop because the body changes the bag. Two old entries give two
        // passes, each adding an M1Knife and deleting an M1Knife2; none gives no pass.
        const auto count =
            std::count(GameDataManager::m_BagData.begin(), GameDataManager::m_BagData.end(), "M1Knife2");
        for (std::ptrdiff_t i = 0; i < count; ++i) {
            bag->GetItemByName("M1Knife", false, true);
            bag->DeleteItem("M1Knife2");
        }
    }
}

void Mission1::Open() {
    MissionBase::Open();
    if (SoundManager* sound = SoundManager::Existing())
        sound->PlayBGM(SoundName::bgm1);
    if (PanelBase::SetUserLevel)
        PanelBase::SetUserLevel(1);
}

void Mission1::PreSetM1DoorHand() {
    if (m_SetDoorHandImage)
        Extension::Show(*m_SetDoorHandImage);
}

// If the turnip was cut before the bait, this cut uses up the knife. Otherwise it stays for
// M1Turnip::Btn_TurnipClick.
void Mission1::CutM1Brand() {
    if (!Done("CutM1Turnip"))
        return;
    Window_Bag* bag = OperationBase::Bag();
    if (bag && bag->SelectedItem())
        bag->UseItem(true);
}

void Mission1::DeleteRag() {
    // One dish still dirty ends the check, so every dish can call this in whatever order they are
    // cleaned.
    for (const char* dish : {"CleanM1Dish1", "CleanM1Dish2", "CleanM1Dish3", "CleanM1Dish4"}) {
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
    if (Done("SetM1AllStones") && m_NextMissionCursor)
        Extension::Show(*m_NextMissionCursor);
}

void Mission1::Btn_Next() {
    if (Done("SetM1AllStones")) {
        if (GameManager* game = GameManager::Instance())
            game->GoTo(1, true);
        GameDataManager::SaveSetting("Mission1Finish", "1");
        return;
    }
    // Reached while the stones are not all set. All three found gives "2051"; even one missing
    // gives "2045".
    const bool allFound = Done("GetM1StoneBlue") && Done("GetM1StoneGreen") && Done("GetM1StoneRed");
    if (UIRoot::Instance)
        UIRoot::Instance->ShowTop(allFound ? "2051" : "2045");
}
