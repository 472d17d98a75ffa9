// See Pop2Seesaw.h.
#include "game/chapters/Pop2Seesaw.h"

#include <algorithm>
#include <string_view>

#include "engine/tween/ObjectTweens.h"
#include "game/bag/BagItem.h"
#include "game/bag/Window_Bag.h"
#include "game/data/GameDataManager.h"
#include "game/mission/ChapterFlags.h"
#include "game/mission/OperationBase.h"
#include "game/ui/Extension.h"

namespace {
// ---- declared flags and hooks (checked against the templates by FlagContentValidator) ----
constexpr std::string_view kRecords[] = {"OpenM2Seesaw"};
// Plates move between the bag and two lists, one per pan, and those lists are what the beam's
// angle is computed from. Each move updates the list, the scene object and the saved value, then
// turns the beam. Init rebuilds the lists from the saved values and sets the beam without
// animation. The first balance gives the key, records the flag and freezes the images; from then
// on both button methods return at once.
constexpr ChapterFlags kFlags{kRecords, {}, {}};
consteval OperationFlag Flag(std::string_view name) {
    return kFlags.Flag(name);
}
}  // namespace

KEYHOLE_REGISTER(Pop2Seesaw) {
    ChapterFlagsRegistry::Declare("Pop2Seesaw", kFlags);
    type.Base<PopBase>();
    type.Field("m_TriggerImages", &Pop2Seesaw::m_TriggerImages);
    type.Field("m_PlateImages", &Pop2Seesaw::m_PlateImages);
    type.Field("m_SeesawTrans", &Pop2Seesaw::m_SeesawTrans);
    type.Field("m_PointerTrans", &Pop2Seesaw::m_PointerTrans);
    type.Field("m_HorizontalTrans", &Pop2Seesaw::m_HorizontalTrans);
    type.Method("Btn_SetPlate", &Pop2Seesaw::Btn_SetPlate);
    type.Method("Btn_GetPlate", &Pop2Seesaw::Btn_GetPlate);
}

namespace {
constexpr int kPlates = 4;
constexpr const char* kPlatePrefix = "M2Plate";

// The plate number of an item name "M2Plate0".."M2Plate3"; -1 for anything else.
int PlateOfItem(const std::string& name) {
    // Eight characters are the seven of the prefix plus one digit: "M2Plate2" gives 2, while
    // "M2Plate4" and "M2Plate12" give -1.
    if (name.size() != 8 || name.rfind(kPlatePrefix, 0) != 0)
        return -1;
    const char digit = name[7];
    return (digit >= '0' && digit < '0' + kPlates) ? digit - '0' : -1;
}
}  // namespace

int Pop2Seesaw::SavedPan(int plate) {
    const std::string* value = GameDataManager::m_MissionDic.Find(Key(plate));
    if (!value)
        return -1;
    if (*value == "0")
        return 0;
    if (*value == "1")
        return 1;
    return -1;
}

int Pop2Seesaw::PanOf(int plate) const {
    for (int pan = 0; pan < 2; ++pan) {
        const auto& plates = m_SetedPlates[static_cast<std::size_t>(pan)];
        if (std::find(plates.begin(), plates.end(), plate) != plates.end())
            return pan;
    }
    return -1;
}

// Plates 0 and 1 on pan 0 against plate 3 on pan 1 give 2 * (4 - 7) = -6. Empty pans also give 0,
// so a zero angle alone does not prove the puzzle solved.
int Pop2Seesaw::Angle() const {
    int sum[2] = {0, 0};
    for (int pan = 0; pan < 2; ++pan) {
        for (int plate : m_SetedPlates[static_cast<std::size_t>(pan)])
            sum[pan] += m_Weight[static_cast<std::size_t>(plate)];
    }
    return 2 * (sum[0] - sum[1]);
}

void Pop2Seesaw::Init(const std::vector<std::string>& paramters) {
    PopBase::Init(paramters);
    // The plate objects must be known before the saved plates are placed below, because PutOnPan
    // moves them through m_PlateTrans.
    for (int i = 0; i < kPlates; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        if (at < m_PlateImages.size() && m_PlateImages[at])
            m_PlateTrans[at] = &m_PlateImages[at]->Owner();
    }
    // The resting rotations are read before the first TurnBeam; read later, they would already
    // contain a lean and every following angle would be off by it.
    if (m_SeesawTrans)
        m_SeesawLevel = m_SeesawTrans->Rect().LocalRotation();
    if (m_PointerTrans)
        m_PointerLevel = m_PointerTrans->Rect().LocalRotation();
    for (int i = 0; i < kPlates; ++i) {
        const int pan = SavedPan(i);
        if (pan < 0)
            continue;
        PutOnPan(i, pan);
        if (engine::Image* image = m_PlateImages[static_cast<std::size_t>(i)].Get())
            Extension::Visiable(*image, true);
    }
    TurnBeam(false);
    if (FlagDone(Flag("OpenM2Seesaw")))
        Freeze();
    m_Bag = OperationBase::Bag();
}

// The plate joins the list even when its object or the row is missing, so its weight still counts.
// The caller makes sure it is on neither pan yet, since a second entry would count the weight
// twice.
void Pop2Seesaw::PutOnPan(int plate, int pan) {
    m_SetedPlates[static_cast<std::size_t>(pan)].push_back(plate);
    engine::SceneObject* object = m_PlateTrans[static_cast<std::size_t>(plate)].Get();
    engine::SceneObject* row = static_cast<std::size_t>(pan) < m_HorizontalTrans.size()
                                   ? m_HorizontalTrans[static_cast<std::size_t>(pan)].Get()
                                   : nullptr;
    if (object && row) {
        object->SetParent(row, false);
        object->Rect().SetLocalRotation(0.f);
    }
}

void Pop2Seesaw::TurnBeam(bool animate) {
    const float angle = static_cast<float>(Angle());
    for (auto [object, level] :
         {std::pair{m_SeesawTrans.Get(), m_SeesawLevel}, std::pair{m_PointerTrans.Get(), m_PointerLevel}}) {
        if (!object)
            continue;
        // A turn still running is stopped first, or it would compete with the new one. The target
        // is the resting rotation plus the full angle, so cutting a turn short adds no error to
        // the next.
        engine::Tween::KillAll(object);
        if (animate)
            engine::ObjectTweens::Rotate(*object, level + angle, kTurnSeconds, engine::RotateMode::Beyond360);
        else
            object->Rect().SetLocalRotation(level + angle);
    }
}

void Pop2Seesaw::Freeze() {
    for (auto* list : {&m_TriggerImages, &m_PlateImages}) {
        for (const auto& image : *list) {
            if (image)
                image->SetRaycastTarget(false);
        }
    }
}

void Pop2Seesaw::Btn_SetPlate(int index) {
    if (index < 0 || index > 1 || FlagDone(Flag("OpenM2Seesaw")))
        return;
    if (!m_Bag)
        m_Bag = OperationBase::Bag();
    Window_Bag* bag = m_Bag.Get();
    BagItem* selected = bag ? bag->SelectedItem() : nullptr;
    if (!selected || !selected->Info())
        return;
    // Not a plate, or a plate already standing on a pan: nothing happens and it stays selected.
    const int plate = PlateOfItem(selected->Info()->m_ItemName);
    if (plate < 0 || PanOf(plate) >= 0)
        return;
    // The number of the pan is saved as text, "0" or "1", the two values SavedPan accepts.
    GameDataManager::SaveMissionData(Key(plate), std::to_string(index));
    PutOnPan(plate, index);
    if (engine::Image* image = m_PlateImages[static_cast<std::size_t>(plate)].Get())
        Extension::Show(*image, true);
    bag->UseItem(true);
    TurnBeam(true);
    // A plate has just been placed, so zero cannot mean empty pans here. The weights are odd and
    // all different, so no one, two or three plates can balance; it takes all four, 1 + 7 against
    // 3 + 5.
    if (Angle() != 0)
        return;
    bag->GetItemByName("M2Key", true, true);
    FlagRecord(Flag("OpenM2Seesaw"));
    Freeze();
}

void Pop2Seesaw::Btn_GetPlate(int index) {
    if (index < 0 || index >= kPlates || FlagDone(Flag("OpenM2Seesaw")))
        return;
    // A plate on no pan is not in the scene to take; handing it out again would copy it.
    const int pan = PanOf(index);
    if (pan < 0)
        return;
    const std::size_t at = static_cast<std::size_t>(index);
    if (engine::Image* image = m_PlateImages[at].Get())
        Extension::Hide(*image, false);
    // Back under the popup's own object, the plate no longer belongs to the pan's row.
    if (engine::SceneObject* object = m_PlateTrans[at].Get())
        object->SetParent(&Owner(), false);
    if (!m_Bag)
        m_Bag = OperationBase::Bag();
    if (m_Bag)
        m_Bag->GetItemByName(std::string(kPlatePrefix) + std::to_string(index), true, true);
    // The plate must leave the list before TurnBeam, which sums the lists. Taking the last plate
    // off levels the beam but gives no key, because the balance is tested only when a plate is
    // set.
    std::erase(m_SetedPlates[static_cast<std::size_t>(pan)], index);
    GameDataManager::SaveMissionData(Key(index), "");
    TurnBeam(true);
}
