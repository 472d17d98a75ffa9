// See LockTextBase.h.
#include "game/locks/LockTextBase.h"

#include <string>

#include "game/locks/LockChecks.h"

// Counts each wheel in m_MyKey and writes the new digit to its text on every accepted click, then
// compares all wheels with m_Key. CloseInit starts the counts at 0, while OpenInit writes the key
// digits to the texts and leaves the counts alone.
KEYHOLE_REGISTER(LockTextBase) {
    type.Base<LockBase>();
    type.Field("m_Key", &LockTextBase::m_Key);
    type.Field("m_Texts", &LockTextBase::m_Texts);
    type.Field("m_MaxKey", &LockTextBase::m_MaxKey);
    type.ReadOnly("m_MyKey", &LockTextBase::MyKey);
}

void LockTextBase::CloseInit() {
    m_MyKey.assign(m_Key.size(), 0);
    LockBase::CloseInit();
}

void LockTextBase::Btn_TriggerClick(int index) {
    if (!ClickUsable(index))
        return;
    const auto i = static_cast<std::size_t>(index);
    // With m_MaxKey 10, a wheel at 9 goes to 10 % 10 = 0. CheckData makes sure that the modulus is
    // positive.
    m_MyKey[i] = (m_MyKey[i] + 1) % m_MaxKey;
    if (engine::Text* text = m_Texts[i].Get())
        text->SetText(std::to_string(m_MyKey[i]));
    if (SameKey(m_Key, m_MyKey))
        LockOpen();
}

void LockTextBase::OpenInit() {
    // Bounded by both lists, so a length mismatch leaves the surplus texts or keys unused.
    for (std::size_t i = 0; i < m_Texts.size() && i < m_Key.size(); ++i) {
        if (engine::Text* text = m_Texts[i].Get())
            text->SetText(std::to_string(m_Key[i]));
    }
    LockBase::OpenInit();
}

void LockTextBase::CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const {
    LockBase::CheckData(errors, warnings);
    LockChecks::SameLength(errors, "m_Key", m_Key.size(), "m_Triggers", m_Triggers.size());
    LockChecks::SameLength(errors, "m_Key", m_Key.size(), "m_Texts", m_Texts.size());
    if (LockChecks::PositiveModulus(errors, "m_MaxKey", m_MaxKey))
        LockChecks::KeysBelow(errors, m_Key, m_MaxKey, "m_MaxKey");
}
