// See LockSetItemBase.h.
#include "game/locks/LockSetItemBase.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/bag/BagItem.h"
#include "game/bag/Window_Bag.h"
#include "game/data/GameDataManager.h"
#include "game/data/SaveText.h"
#include "game/locks/LockChecks.h"
#include "game/mission/OperationBase.h"
#include "game/ui/Extension.h"

// Tracks in m_MyKey which item each slot holds and mirrors every change into the saved mission
// data. CloseInit rebuilds that state from the save and draws it, and Btn_TriggerClick then either
// takes an item out or puts the one selected in the bag in. Both methods use AllInPlace to decide
// whether the lock is solved, so a solution can also be found while loading.
KEYHOLE_REGISTER(LockSetItemBase) {
    type.Base<LockBase>();
    type.Field("m_ItemNames", &LockSetItemBase::m_ItemNames);
    type.Field("m_ItemSprites", &LockSetItemBase::m_ItemSprites);
    type.Field("m_CanGet", &LockSetItemBase::m_CanGet);
    type.ReadOnly("m_MyKey", &LockSetItemBase::MyKey);
}

// An item outside m_ItemSprites leaves the picture as it is. The native size is applied after the
// sprite because it is taken from that sprite.
void LockSetItemBase::ShowItem(std::size_t slot, int item) {
    engine::Image* image = Trigger(slot);
    if (!image)
        return;
    if (item >= 0 && static_cast<std::size_t>(item) < m_ItemSprites.size()) {
        image->SetSpriteRef(m_ItemSprites[static_cast<std::size_t>(item)]);
        image->SetNativeSize();
    }
}

// An empty slot fails by itself, since -1 equals no slot number: {0, 1, 2} passes, {0, -1, 2} and
// {1, 0, 2} do not. The final test keeps a lock with no slots, or one whose CloseInit has not run,
// from counting as solved.
bool LockSetItemBase::AllInPlace() const {
    for (std::size_t j = 0; j < m_MyKey.size(); ++j) {
        if (m_MyKey[j] != static_cast<int>(j))
            return false;
    }
    return !m_MyKey.empty();
}

void LockSetItemBase::CloseInit() {
    m_MyKey.assign(m_Triggers.size(), -1);
    for (std::size_t j = 0; j < m_MyKey.size(); ++j) {
        const std::string* text = GameDataManager::m_MissionDic.Find(SetKey(j));
        // Empty text is what Btn_TriggerClick saves when an item is taken out, so it means an
        // empty slot and gets no warning.
        if (!text || text->empty())
            continue;
        const std::optional<int> item = SaveText::ParseInt(*text);
        // Only indices valid for m_ItemNames may enter m_MyKey, because a later click uses the
        // held value to index that list unchecked.
        if (!item || *item < 0 || static_cast<std::size_t>(*item) >= m_ItemNames.size()) {
            engine::Log::Warning("slot lock " + Owner().Path() + ": " + SetKey(j) + " = \"" + *text +
                                 "\" names no item of m_ItemNames; the slot starts empty");
            continue;
        }
        m_MyKey[j] = *item;
    }
    for (std::size_t j = 0; j < m_MyKey.size(); ++j) {
        engine::Image* image = Trigger(j);
        if (m_MyKey[j] < 0 || !image)
            continue;
        if (m_CanGet)
            ShowItem(j, m_MyKey[j]);
        Extension::Visiable(*image);
        // Without m_CanGet a filled slot is final, so its image stops receiving clicks, just as
        // after a placement in Btn_TriggerClick.
        if (!m_CanGet)
            image->SetRaycastTarget(false);
    }
    LockBase::CloseInit();
    // Without m_CanGet filled slots refuse clicks, so a lock restored with all items in place
    // could not be finished by hand. It is therefore opened here, after the base has set up the
    // closed state.
    if (AllInPlace()) {
        engine::Log::Warning("slot lock " + Owner().Path() + ": every slot is filled rightly but " +
                             m_OpreationName + " was not recorded; opening it now");
        OpenFoundSolved();
    }
}

void LockSetItemBase::Btn_TriggerClick(int index) {
    if (!ClickUsable(index))
        return;
    const auto slot = static_cast<std::size_t>(index);
    if (slot >= m_MyKey.size())
        return;  // CloseInit has not run
    engine::Image* image = Trigger(slot);
    Window_Bag* bag = OperationBase::Bag();
    const int held = m_MyKey[slot];
    if (held >= 0) {
        if (!m_CanGet)
            return;  // a filled slot keeps its item
        if (std::optional<ItemInfo> info =
                GameDataManager::GetItemInfo(m_ItemNames[static_cast<std::size_t>(held)]);
            info && bag)
            bag->GetItem(*info, true, true);
        // Taking an item out overwrites the slot's entry with empty text; otherwise CloseInit
        // would put the item back on the next load.
        GameDataManager::SaveMissionData(SetKey(slot), "");
        GameDataManager::SaveOperationData(ChangedKey(slot));
        m_MyKey[slot] = -1;
        if (image)
            Extension::Hide(*image);
        return;
    }
    // A missing bag also ends here, so bag is not null in the code below.
    BagItem* selected = bag ? bag->SelectedItem() : nullptr;
    if (!selected)
        return;
    int item = -1;
    // Turns the bag selection into an index of m_ItemNames; the first match wins, and -1 means the
    // selected item does not belong to this lock.
    for (std::size_t k = 0; k < m_ItemNames.size(); ++k) {
        if (bag->IsSelect(m_ItemNames[k])) {
            item = static_cast<int>(k);
            break;
        }
    }
    if (item < 0)
        return;
    if (m_CanGet) {
        ShowItem(slot, item);
        if (image)
            Extension::Show(*image);
    } else {
        if (item != index)
            return;  // it fits only its own slot
        if (image) {
            Extension::Show(*image);
            image->SetRaycastTarget(false);
        }
    }
    // The slot is saved before LockOpen can run. The two keys differ only in case: for slot 0 of
    // "Safe" they are "SafeSet0", holding the item index, and "SafeSET0", recording the change.
    GameDataManager::SaveMissionData(SetKey(slot), std::to_string(item));
    GameDataManager::SaveOperationData(ChangedKey(slot));
    bag->UseItem(true);
    m_MyKey[slot] = item;
    if (AllInPlace())
        LockOpen();
}

void LockSetItemBase::CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const {
    LockBase::CheckData(errors, warnings);
    LockChecks::SameLength(errors, "m_ItemNames", m_ItemNames.size(), "m_Triggers", m_Triggers.size());
    // Sprites are needed only with m_CanGet, as ShowItem is not called otherwise.
    if (m_CanGet)
        LockChecks::SameLength(errors, "m_ItemNames", m_ItemNames.size(), "m_ItemSprites",
                               m_ItemSprites.size());
    if (m_ItemNames.empty())
        errors.push_back("m_ItemNames is empty: the lock could never open");
    for (std::size_t k = 0; k < m_ItemNames.size(); ++k) {
        // An empty item table is taken as not loaded, and the check is skipped instead of
        // reporting every name.
        if (!GameDataManager::m_BagItemDic.empty() &&
            GameDataManager::m_BagItemDic.find(m_ItemNames[k]) == GameDataManager::m_BagItemDic.end())
            errors.push_back("m_ItemNames[" + std::to_string(k) + "] \"" + m_ItemNames[k] +
                             "\" is not in the item table");
    }
}
