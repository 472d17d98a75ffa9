// See MoveItem.h.
#include "game/mission/MoveItem.h"

#include "engine/tween/ObjectTweens.h"

// Slides scene pieces to their targets on a click and records the step as 1, or as 0 after a
// rewind. A rewindable step keeps one paused sequence, made in Init, and Click plays it in either
// direction; a one-way step builds its sequence at the click. Init has to place the pieces again
// for a saved 1, because only the number is stored, not the positions.
KEYHOLE_RECORD(MoveInfo) {
    type.Field("m_Trans", &MoveInfo::m_Trans);
    type.Field("m_TargetPos", &MoveInfo::m_TargetPos);
    type.Field("m_Delay", &MoveInfo::m_Delay);
    type.Field("m_Time", &MoveInfo::m_Time);
}

KEYHOLE_REGISTER(MoveItem) {
    type.Base<OperationBase>();
    type.Field("m_MoveInfos", &MoveItem::m_MoveInfos);
    type.Field("m_CanRewind", &MoveItem::m_CanRewind);
}

engine::Sequence MoveItem::BuildSequence() const {
    engine::Sequence sequence = engine::Sequence::Create();
    for (const MoveInfo& info : m_MoveInfos) {
        if (engine::SceneObject* piece = info.m_Trans.Get()) {
            sequence.Insert(info.m_Delay,
                            engine::ObjectTweens::MoveAnchored(*piece, info.m_TargetPos, info.m_Time));
        }
    }
    sequence.SetLifetime(*this);
    return sequence;
}

void MoveItem::Init() {
    if (m_CanRewind) {
        // Init can run again from Click, so an earlier sequence is ended before its replacement
        // takes over the same pieces.
        m_Tweener.Kill();
        m_Tweener = BuildSequence();
        // Auto-kill is off because the sequence must outlast its forward run to be played
        // backwards later.
        m_Tweener.SetAutoKill(false).SetPaused(true);
        if (GetValue() == 1)
            m_Tweener.Complete();
        return;
    }
    if (GetValue() == 1) {
        for (const MoveInfo& info : m_MoveInfos) {
            if (engine::SceneObject* piece = info.m_Trans.Get())
                piece->Rect().SetAnchoredPosition(info.m_TargetPos);
        }
    }
}

void MoveItem::Click() {
    if (!PassNeedItem())
        return;
    if (GetValue() != 1) {
        if (m_CanRewind) {
            if (!m_Tweener.IsActive())
                Init();  // coping with a slot that missed its restore
            m_Tweener.PlayForward();
        } else {
            BuildSequence();  // plays once and is freed when complete
        }
        // Saved when the slide starts, not when it ends, so leaving midway restores the pieces at
        // their targets.
        SetValue(1);
        return;
    }
    if (m_CanRewind) {
        if (!m_Tweener.IsActive())
            Init();
        m_Tweener.PlayBackwards();
        SetValue(0);
    }
}

void MoveItem::OnDestroy() {
    m_Tweener.Kill();
}
