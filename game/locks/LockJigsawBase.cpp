// See LockJigsawBase.h.
#include "game/locks/LockJigsawBase.h"

#include "engine/platform/Log.h"
#include "engine/reflect/ReadContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/bag/BagItem.h"
#include "game/bag/Window_Bag.h"
#include "game/data/GameDataManager.h"
#include "game/data/SaveText.h"
#include "game/mission/OperationBase.h"
#include "game/ui/Extension.h"

// Turns the item selected in the bag into a piece on the board and opens once every piece is
// complete. Btn_SetPart finds the piece from the number at the end of the item's name, records it,
// uses the item and shows the piece. ChargeCorrect records the lock's flag and opens it when
// AllComplete holds. Init lets the pieces restore themselves before it asks the same question.
// Saved flags are built from object names, so CheckKeyNames compares them across the whole
// template.
KEYHOLE_REGISTER(LockJigsawBase) {
    type.Base<LockBase>();
    type.Field("m_Parts", &LockJigsawBase::m_Parts);
    type.Field("m_PartName", &LockJigsawBase::m_PartName);
    type.Field("m_NeedSetAll", &LockJigsawBase::m_NeedSetAll);
    type.Method("Btn_SetPart", &LockJigsawBase::Btn_SetPart);
    type.Method("ChargeCorrect", &LockJigsawBase::ChargeCorrect);
    type.Check([](const LockJigsawBase& lock, engine::ReadContext& context) {
        std::vector<std::string> errors;
        if (context.root)
            lock.CheckKeyNames(*context.root, errors);
        for (const std::string& e : errors) context.Error(e);
    });
}

bool LockJigsawBase::AllComplete() const {
    for (const auto& part : m_Parts) {
        if (!part || !part->m_Complete)
            return false;
    }
    // Without this an empty list would count as solved, and the lock would open as soon as it was
    // initialised.
    return !m_Parts.empty();
}

void LockJigsawBase::PartsOff() {
    for (const auto& part : m_Parts) {
        if (part && part->m_Trigger)
            part->m_Trigger->SetRaycastTarget(false);
    }
}

void LockJigsawBase::Init(const std::vector<std::string>& paramter) {
    // The pieces go first for two reasons: the base may call OpenInit, whose PartsOff must have
    // the last word on the triggers, and the test below reads each piece's m_Complete.
    for (const auto& part : m_Parts) {
        if (part)
            part->Init();
    }
    LockBase::Init(paramter);
    if (!m_LockOpend && AllComplete()) {
        engine::Log::Warning("jigsaw " + Owner().Path() + ": every piece is in place but " + m_OpreationName +
                             " was not recorded; opening it now");
        OpenFoundSolved();
    }
}

void LockJigsawBase::OpenInit() {
    LockBase::OpenInit();
    PartsOff();  // also pieces left loose by a skip
}

void LockJigsawBase::LockOpen() {
    if (m_LockOpend)
        return;
    PartsOff();
    LockBase::LockOpen();
}

void LockJigsawBase::Btn_SetPart() {
    if (m_LockOpend)
        return;
    Window_Bag* bag = OperationBase::Bag();
    BagItem* selected = bag ? bag->SelectedItem() : nullptr;
    // An empty m_PartName has to stop here, since every item name begins with an empty prefix and
    // the loop below would accept whatever is selected.
    if (!selected || m_PartName.empty())
        return;
    std::string name;
    for (const auto& [key, row] : GameDataManager::m_BagItemDic) {
        // Searching backwards from position 0 can match only at the start of the key, so this is a
        // prefix test.
        if (key.rfind(m_PartName, 0) == 0 && bag->IsSelect(key)) {
            name = key;
            break;
        }
    }
    if (name.empty())
        return;  // not a piece of this jigsaw
    // Item numbers start at 1 and m_Parts at 0: with m_PartName "Piece", the item "Piece3" leaves
    // "3" and picks entry 2. "Piece0", or a number above the count, is logged and the item is not
    // used.
    const std::optional<int> number = SaveText::ParseInt(name.substr(m_PartName.size()));
    if (!number || *number < 1 || static_cast<std::size_t>(*number) > m_Parts.size() ||
        !m_Parts[static_cast<std::size_t>(*number - 1)]) {
        engine::Log::Warning("jigsaw " + Owner().Path() + ": item \"" + name + "\" names no piece of the " +
                             std::to_string(m_Parts.size()) + "; ignored");
        return;
    }
    JigsawPart* part = m_Parts[static_cast<std::size_t>(*number - 1)].Get();
    // The flag joins the names of the jigsaw's and the piece's objects, so renaming either one
    // loses the progress in existing saves.
    GameDataManager::SaveOperationData("Set" + Owner().Name() + part->Owner().Name());
    bag->UseItem(true);
    if (auto* image = part->Owner().GetComponent<engine::Image>())
        Extension::Show(*image, true);
    part->Owner().SetAsLastSibling();
}

// May be called after any piece: it does nothing while a piece is incomplete or once the lock is
// open.
void LockJigsawBase::ChargeCorrect() {
    if (m_LockOpend || !AllComplete())
        return;
    GameDataManager::SaveOperationData(m_OpreationName);
    LockOpen();
}

void LockJigsawBase::CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const {
    LockBase::CheckData(errors, warnings);
    if (m_Parts.empty())
        errors.push_back("m_Parts is empty: the jigsaw could never open");
    if (m_NeedSetAll && m_PartName.empty())
        errors.push_back("m_NeedSetAll is set but m_PartName is empty: no piece could be put on the board");
    for (std::size_t p = 0; p < m_Parts.size(); ++p) {
        const JigsawPart* part = m_Parts[p].Get();
        const std::string where = "m_Parts[" + std::to_string(p) + "]";
        if (!part) {
            errors.push_back(where + " names no JigsawPart");
            continue;
        }
        // CheckKeyNames builds the save name of other pieces through m_Controller, so each piece
        // has to point back to the jigsaw that lists it.
        if (part->m_Controller.Get() != this)
            errors.push_back(where + " (" + part->Owner().Name() + ") has another m_Controller");
        const float tolerance = part->m_MistakeValue;
        const engine::Vec2 place = part->m_RegionPos;
        // The piece's place may lie outside the drag bounds by up to the tolerance. With bounds
        // ending at x 100 and a tolerance of 10, a place at 108 passes and one at 111 is an error.
        if (place.x < part->m_Min.x - tolerance || place.x > part->m_Max.x + tolerance ||
            place.y < part->m_Min.y - tolerance || place.y > part->m_Max.y + tolerance)
            errors.push_back(where + " (" + part->Owner().Name() + "): m_RegionPos [" +
                             SaveText::FromFloat(place.x) + ", " + SaveText::FromFloat(place.y) +
                             "] is outside its drag bounds by more than " + SaveText::FromFloat(tolerance) +
                             ": it could never be dropped in place");
        // Entry p needs the item numbered p + 1, the reverse of the step in Btn_SetPart. An empty
        // item table is skipped, because every item would seem to be missing.
        if (m_NeedSetAll && !GameDataManager::m_BagItemDic.empty() &&
            GameDataManager::m_BagItemDic.find(m_PartName + std::to_string(p + 1)) ==
                GameDataManager::m_BagItemDic.end())
            errors.push_back(where + ": its item \"" + m_PartName + std::to_string(p + 1) +
                             "\" is not in the item table");
    }
}

void LockJigsawBase::CheckKeyNames(const engine::SceneObject& root, std::vector<std::string>& errors) const {
    std::vector<JigsawPart*> all;
    // The cast only allows the search to be called on a const tree; the pieces found are read and
    // not changed.
    const_cast<engine::SceneObject&>(root).GetComponentsInChildren(all, true);
    for (const auto& mine : m_Parts) {
        if (!mine)
            continue;
        // The names are joined with nothing between them, so "Box1" with "2" and "Box" with "12"
        // give the same key. That is why the joined text is compared and not the separate names.
        const std::string key = Owner().Name() + mine->Owner().Name();
        for (JigsawPart* other : all) {
            // A piece without a controller has no jigsaw name to build a key from, so it cannot be
            // compared.
            if (other == mine.Get() || !other->m_Controller)
                continue;
            if (other->m_Controller->Owner().Name() + other->Owner().Name() == key)
                errors.push_back("piece " + mine->Owner().Path() + " saves under \"" + key + "\" like " +
                                 other->Owner().Path() +
                                 ": give pieces and jigsaws names unique in the chapter");
        }
    }
}
