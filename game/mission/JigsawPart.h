// A jigsaw piece: dragged freely (drawn above the other pieces while moving), its drop position
// is saved and it snaps into its place when dropped within m_MistakeValue of it on both axes,
// recording "<lock><piece>Complete". Keys are the owning lock's object name followed by the
// piece's. Without a lock the piece works on its own and reports nothing.
#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/mission/DragBase.h"

class JigsawLockLink;

class JigsawPart : public DragBase {
    KEYHOLE_COMPONENT(JigsawPart)

public:
    void Init() override;
    void OnDrag(const engine::PointerEventData& eventData) override;
    void OnEndDrag(const engine::PointerEventData& eventData) override;
    bool ChargeCorrect();  // in place: records the flag and snaps; else nothing changes

    const std::string& KeyName() const { return m_KeyName; }
    bool m_Complete = false;

    // ---- set in the template ----
    engine::Ref<engine::Image> m_Trigger;         // its own image (taken in Init)
    engine::Ref<engine::Component> m_Controller;  // the jigsaw lock; none: no reports
    engine::Vec2 m_RegionPos;                     // its correct place
    float m_MistakeValue = 10.f;                  // tolerance per axis

private:
    JigsawLockLink* Controller() const;

    std::string m_KeyName;
};
