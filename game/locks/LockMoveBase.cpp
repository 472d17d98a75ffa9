// See LockMoveBase.h.
#include "game/locks/LockMoveBase.h"

#include "engine/tween/ObjectTweens.h"
#include "game/locks/LockChecks.h"

// Moves each piece along a straight track, one value per trigger, and opens when the values equal
// m_Key. CloseInit must run before clicks: it zeroes m_MyKey, records the starts in m_RegionPos
// and sizes m_Moves, all indexed by trigger.
KEYHOLE_REGISTER(LockMoveBase) {
    type.Base<LockBase>();
    type.Field("m_Key", &LockMoveBase::m_Key);
    type.Field("m_MoveTrans", &LockMoveBase::m_MoveTrans);
    type.Field("m_MaxKey", &LockMoveBase::m_MaxKey);
    type.Field("m_Distance", &LockMoveBase::m_Distance);
    type.ReadOnly("m_MyKey", &LockMoveBase::MyKey);
}

void LockMoveBase::CloseInit() {
    m_MyKey.assign(m_Key.size(), 0);
    m_RegionPos.clear();
    for (std::size_t j = 0; j < m_Triggers.size(); ++j) {
        engine::SceneObject* piece = j < m_MoveTrans.size() ? m_MoveTrans[j].Get() : nullptr;
        // A missing piece still gets an entry, so later indexes keep matching their triggers.
        m_RegionPos.push_back(piece ? piece->Rect().AnchoredPosition() : engine::Vec2{});
    }
    m_Moves.assign(m_Triggers.size(), engine::Tween());
    LockBase::CloseInit();
}

void LockMoveBase::Btn_TriggerClick(int index) {
    if (!ClickUsable(index))
        return;
    const auto i = static_cast<std::size_t>(index);
    // With m_MaxKey 4, value 3 becomes (3 + 1) % 4 = 0 and the piece returns to its start.
    m_MyKey[i] = (m_MyKey[i] + 1) % m_MaxKey;
    if (engine::SceneObject* piece = m_MoveTrans[i].Get()) {
        m_Moves[i].Kill();  // the new step replaces one still running
        // Measured from the recorded start, so a tween killed halfway leaves no drift.
        const engine::Vec2 to = m_RegionPos[i] + m_Distance * static_cast<float>(m_MyKey[i]);
        m_Moves[i] = engine::ObjectTweens::MoveAnchored(*piece, to, kMoveSeconds);
    }
    if (SameKey(m_Key, m_MyKey))
        LockOpen();
}

void LockMoveBase::OpenInit() {
    for (std::size_t j = 0; j < m_Triggers.size(); ++j) {
        if (engine::Image* trigger = Trigger(j))
            trigger->SetRaycastTarget(false);
    }
    // Adds to the current position, so the piece must still stand at its start.
    for (std::size_t i = 0; i < m_Key.size() && i < m_MoveTrans.size(); ++i) {
        if (engine::SceneObject* piece = m_MoveTrans[i].Get())
            piece->Rect().SetAnchoredPosition(piece->Rect().AnchoredPosition() +
                                              m_Distance * static_cast<float>(m_Key[i]));
    }
    LockBase::OpenInit();
}

void LockMoveBase::CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const {
    LockBase::CheckData(errors, warnings);
    LockChecks::SameLength(errors, "m_Key", m_Key.size(), "m_Triggers", m_Triggers.size());
    LockChecks::SameLength(errors, "m_Key", m_Key.size(), "m_MoveTrans", m_MoveTrans.size());
    // With m_MaxKey 4 a click yields 0 to 3; a key of 4 could never match.
    if (LockChecks::PositiveModulus(errors, "m_MaxKey", m_MaxKey))
        LockChecks::KeysBelow(errors, m_Key, m_MaxKey, "m_MaxKey");
}
