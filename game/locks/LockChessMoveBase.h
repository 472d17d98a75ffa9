// A sliding-piece board: clicking a piece moves it over 0.1 s into the first free neighbouring
// cell (diagonals included, in a fixed order per column kind), so the player picks only the
// piece. Opens at once when every cell holds its m_Key value. The arrangement lives in memory
// only; a new chapter object starts again from the template's m_MyKey.
#pragma once

#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/locks/LockBase.h"

class LockChessMoveBase : public LockBase {
    KEYHOLE_COMPONENT(LockChessMoveBase)

public:
    static constexpr float kMoveSeconds = 0.1f;
    static constexpr int kEmpty = 0;
    static constexpr int kBlocked = -1;

    void OpenInit() override;                   // the base, then every piece at once on its m_Key cell
    void Btn_TriggerClick(int index) override;  // cell `index` clicked
    void CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const override;
    // Whether clicks can reach m_Key from m_MyKey (a search, so only when the template is read).
    void CheckSolvable(std::vector<std::string>& errors, std::vector<std::string>& warnings) const;

    // ---- the board ----
    // The cell a piece on `cell` of `board` would move to, or -1 when it cannot move.
    static int Target(const std::vector<int>& board, int colCount, int cell);
    engine::Vec2 CellPos(int cell) const;

    // ---- set in the template ----
    std::vector<engine::Ref<engine::SceneObject>> m_MoveTrans;  // piece p is entry p - 1
    int m_ColCount = 0;
    engine::Vec2 m_RegionPos;  // cell 0
    engine::Vec2 m_Distance;   // x per column to the right, y per row downwards
    std::vector<int> m_Key;    // the solved board
    std::vector<int> m_MyKey;  // the board now; the template's value is the start

private:
    std::vector<engine::Tween> m_Moves;  // per piece
};
