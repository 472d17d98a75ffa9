// See LockSliderText.h.
#include "game/locks/LockSliderText.h"

#include "engine/tween/ObjectTweens.h"
#include "game/locks/LockChecks.h"

// Holds the logical digit of each strip in m_MyKey and lets the visible strip follow by tween. A
// click changes the digit at once, replaces the strip's running move and, if the code now matches,
// leaves the opening to that move's completion. OpenInit skips the tweens and places the strips
// directly.
KEYHOLE_REGISTER(LockSliderText) {
    type.Base<LockBase>();
    type.Field("m_Key", &LockSliderText::m_Key);
    type.Field("m_ContentTrans", &LockSliderText::m_ContentTrans);
    type.Field("m_MaxKey", &LockSliderText::m_MaxKey);
    type.Field("m_ItemSpace", &LockSliderText::m_ItemSpace);
    type.ReadOnly("m_MyKey", &LockSliderText::MyKey);
}

void LockSliderText::CloseInit() {
    m_MyKey.assign(m_Key.size(), 0);
    m_Moves.assign(m_Key.size(), engine::Tween());
    LockBase::CloseInit();
}

void LockSliderText::Btn_TriggerClick(int index) {
    if (!ClickUsable(index))
        return;
    const auto i = static_cast<std::size_t>(index);
    // With m_MaxKey 10, a strip at 9 goes to 10 % 10 = 0. The modulus must be positive, which
    // CheckData tests.
    m_MyKey[i] = (m_MyKey[i] + 1) % m_MaxKey;
    engine::SceneObject* strip = m_ContentTrans[i].Get();
    if (!strip)
        return;
    m_Moves[i].Kill();  // a new step replaces one still running on this strip
    // The target is computed from the digit, not from the current position, so interrupting a move
    // adds no drift: with m_ItemSpace 50, digit 3 ends at y = 150.
    m_Moves[i] = engine::ObjectTweens::MoveAnchoredY(*strip, m_ItemSpace * static_cast<float>(m_MyKey[i]),
                                                     kMoveSeconds);
    if (SameKey(m_Key, m_MyKey)) {
        // The callback holds a Ref instead of a raw this, and tests it, because the lock may be
        // gone when the move completes.
        engine::Ref<LockSliderText> self(this);
        m_Moves[i].OnComplete([self] {
            // A click during the move may have changed the code again.
            LockSliderText* lock = self.Get();
            if (lock && SameKey(lock->m_Key, lock->m_MyKey))
                lock->LockOpen();
        });
    }
}

void LockSliderText::OpenInit() {
    for (std::size_t i = 0; i < m_Key.size() && i < m_ContentTrans.size(); ++i) {
        if (engine::SceneObject* strip = m_ContentTrans[i].Get()) {
            // Only y is replaced; the strip keeps its own x.
            engine::Vec2 pos = strip->Rect().AnchoredPosition();
            pos.y = m_ItemSpace * static_cast<float>(m_Key[i]);
            strip->Rect().SetAnchoredPosition(pos);
        }
    }
    LockBase::OpenInit();
}

void LockSliderText::CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const {
    LockBase::CheckData(errors, warnings);
    LockChecks::SameLength(errors, "m_Key", m_Key.size(), "m_Triggers", m_Triggers.size());
    LockChecks::SameLength(errors, "m_Key", m_Key.size(), "m_ContentTrans", m_ContentTrans.size());
    // Keys are compared with m_MaxKey only once it has proved usable as a modulus.
    if (LockChecks::PositiveModulus(errors, "m_MaxKey", m_MaxKey))
        LockChecks::KeysBelow(errors, m_Key, m_MaxKey, "m_MaxKey");
}
