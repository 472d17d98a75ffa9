// See LockRotateBase.h.
#include "game/locks/LockRotateBase.h"

#include "engine/tween/ObjectTweens.h"
#include "game/locks/LockChecks.h"

// Turns a ring by one fixed step per click and opens when the counted steps equal m_Key. SetUp
// fills m_Trans, m_Turns and m_Power, so CloseInit and OpenInit both call it before a ring is
// turned.
KEYHOLE_REGISTER(LockRotateBase) {
    type.Base<LockBase>();
    type.Field("m_Key", &LockRotateBase::m_Key);
    type.Field("m_MaxKey", &LockRotateBase::m_MaxKey);
    type.ReadOnly("m_MyKey", &LockRotateBase::MyKey);
}

void LockRotateBase::SetUp() {
    m_Trans.clear();
    for (std::size_t j = 0; j < m_Triggers.size(); ++j) {
        engine::Image* trigger = Trigger(j);
        // A missing trigger keeps a null entry, so ring and trigger indexes stay equal.
        m_Trans.emplace_back(trigger ? &trigger->Owner() : nullptr);
    }
    m_Turns.assign(m_Trans.size(), engine::Tween());
    // Whole degrees: m_MaxKey 8 gives -45, while 7 gives -51. Zero is kept from dividing.
    m_Power = m_MaxKey > 0 ? -360 / m_MaxKey : 0;
}

void LockRotateBase::CloseInit() {
    m_MyKey.assign(m_Key.size(), 0);
    SetUp();
    LockBase::CloseInit();
}

void LockRotateBase::Btn_TriggerClick(int index) {
    if (!ClickUsable(index))
        return;
    const auto i = static_cast<std::size_t>(index);
    // The value wraps but the ring keeps turning the same way: with 8 steps, the eighth completes
    // -360.
    m_MyKey[i] = (m_MyKey[i] + 1) % m_MaxKey;
    if (engine::SceneObject* ring = m_Trans[i].Get()) {
        // The step still running ends first, or the ring would stop between two steps.
        m_Turns[i].Complete();
        m_Turns[i] = engine::ObjectTweens::Rotate(*ring, static_cast<float>(m_Power), kTurnSeconds,
                                                  engine::RotateMode::Add);
    }
    if (SameKey(m_Key, m_MyKey))
        LockOpen();
}

void LockRotateBase::OpenInit() {
    SetUp();
    // Makes all steps at once: key 3 at -45 degrees adds -135 to the current rotation.
    for (std::size_t i = 0; i < m_Key.size() && i < m_Trans.size(); ++i) {
        if (engine::SceneObject* ring = m_Trans[i].Get())
            ring->Rect().SetLocalRotation(ring->Rect().LocalRotation() +
                                          static_cast<float>(m_Power * m_Key[i]));
    }
    LockBase::OpenInit();
}

void LockRotateBase::CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const {
    LockBase::CheckData(errors, warnings);
    LockChecks::SameLength(errors, "m_Key", m_Key.size(), "m_Triggers", m_Triggers.size());
    if (!LockChecks::PositiveModulus(errors, "m_MaxKey", m_MaxKey))
        return;
    LockChecks::KeysBelow(errors, m_Key, m_MaxKey, "m_MaxKey");
    // With 7 steps a round is only -357 degrees, so the ring drifts 3 degrees each time; this is a
    // warning, not an error.
    if (360 % m_MaxKey != 0)
        warnings.push_back("360 is not divisible by m_MaxKey " + std::to_string(m_MaxKey) +
                           ": a full round turns " + std::to_string(-360 / m_MaxKey * m_MaxKey) + " degrees");
}
