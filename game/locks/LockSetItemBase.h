// A row of item slots: the player puts bag items into slots (trigger i is slot i). With m_CanGet
// any listed item fits any slot and a filled slot gives its item back on a click; without it an
// item fits only its own slot and stays. Every change is saved (m_OpreationName + "Set" + i holds
// the item index, + "SET" + i is recorded), so a restart shows the slots as left. Opens when
// every slot i holds item i.
#pragma once

#include <string>
#include <vector>

#include "engine/reflect/AssetRef.h"
#include "engine/render/Sprite.h"
#include "game/locks/LockBase.h"

class LockSetItemBase : public LockBase {
    KEYHOLE_COMPONENT(LockSetItemBase)

public:
    void CloseInit() override;                  // the slots from the save, then the base
    void Btn_TriggerClick(int index) override;  // slot `index` clicked
    void CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const override;

    const std::vector<int>& MyKey() const { return m_MyKey; }

    // ---- set in the template ----
    std::vector<std::string> m_ItemNames;                         // entry k belongs in slot k
    std::vector<engine::AssetRef<engine::Sprite>> m_ItemSprites;  // shown in a slot holding item k
    bool m_CanGet = false;

private:
    std::string SetKey(std::size_t slot) const { return m_OpreationName + "Set" + std::to_string(slot); }
    std::string ChangedKey(std::size_t slot) const { return m_OpreationName + "SET" + std::to_string(slot); }
    void ShowItem(std::size_t slot, int item);
    bool AllInPlace() const;

    std::vector<int> m_MyKey;  // per slot: the index in m_ItemNames it holds, -1 empty
};
