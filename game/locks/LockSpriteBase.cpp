// See LockSpriteBase.h.
#include "game/locks/LockSpriteBase.h"

#include "game/locks/LockChecks.h"

// Counts each dial in m_MyKey as an index into m_Sprites, so the sprite list sets both the picture
// and the number of steps. A click advances one dial, redraws it through ShowSprite and compares
// all dials with m_Key. OpenInit draws the key's pictures without changing the counts.
KEYHOLE_REGISTER(LockSpriteBase) {
    type.Base<LockBase>();
    type.Field("m_Key", &LockSpriteBase::m_Key);
    type.Field("m_Sprites", &LockSpriteBase::m_Sprites);
    type.ReadOnly("m_MyKey", &LockSpriteBase::MyKey);
}

void LockSpriteBase::CloseInit() {
    m_MyKey.assign(m_Key.size(), 0);
    LockBase::CloseInit();
}

void LockSpriteBase::Btn_TriggerClick(int index) {
    if (!ClickUsable(index))
        return;
    const auto i = static_cast<std::size_t>(index);
    // With 4 sprites a dial at 3 returns to 0. The list must not be empty, or this would divide by
    // zero; CheckData reports that case.
    m_MyKey[i] = (m_MyKey[i] + 1) % static_cast<int>(m_Sprites.size());
    ShowSprite(i, m_MyKey[i]);
    if (SameKey(m_Key, m_MyKey))
        LockOpen();
}

void LockSpriteBase::OpenInit() {
    for (std::size_t i = 0; i < m_Key.size(); ++i) {
        // ShowSprite indexes m_Sprites unchecked, so a key value outside the list is skipped here.
        if (m_Key[i] >= 0 && static_cast<std::size_t>(m_Key[i]) < m_Sprites.size())
            ShowSprite(i, m_Key[i]);
    }
    LockBase::OpenInit();
}

void LockSpriteBase::ShowSprite(std::size_t trigger, int value) {
    if (engine::Image* image = Trigger(trigger))
        image->SetSpriteRef(m_Sprites[static_cast<std::size_t>(value)]);
}

void LockSpriteBase::CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const {
    LockBase::CheckData(errors, warnings);
    LockChecks::SameLength(errors, "m_Key", m_Key.size(), "m_Triggers", m_Triggers.size());
    if (m_Sprites.empty())
        errors.push_back("m_Sprites is empty: the dials have nothing to show");
    else
        LockChecks::KeysBelow(errors, m_Key, static_cast<int>(m_Sprites.size()), "the number of m_Sprites");
}
