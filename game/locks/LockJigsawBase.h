// A jigsaw: pieces (JigsawPart) are dragged into place; with m_NeedSetAll each is first put on
// the board from the bag (item m_PartName + N is piece N, 1-based) by clicking the board area
// (Btn_SetPart). The pieces keep their own saved keys; the lock opens when every piece is in place.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/locks/LockBase.h"
#include "game/mission/JigsawLockLink.h"
#include "game/mission/JigsawPart.h"

class LockJigsawBase : public LockBase, public JigsawLockLink {
    KEYHOLE_COMPONENT(LockJigsawBase)

public:
    void Init(const std::vector<std::string>& paramter) override;  // every piece, then the base
    void OpenInit() override;                                      // the base; pieces take no drags
    void LockOpen() override;                                      // pieces take no drags; the base
    void Btn_TriggerClick(int) override {}
    void Btn_SetPart();             // the board clicked with a piece item selected
    void ChargeCorrect() override;  // after every drop: all in place opens
    bool NeedSetAll() const override { return m_NeedSetAll; }
    void CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const override;
    // Piece key names (lock name + piece name) must be unique in the whole template.
    void CheckKeyNames(const engine::SceneObject& root, std::vector<std::string>& errors) const;

    bool AllComplete() const;

    // ---- set in the template ----
    std::vector<engine::Ref<JigsawPart>> m_Parts;  // piece N is entry N - 1
    std::string m_PartName;
    bool m_NeedSetAll = false;

private:
    void PartsOff();
};
