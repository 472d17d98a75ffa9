// A maze: four direction buttons walk a token from cell to cell over 0.1 s where the cell allows,
// saving the cell (m_OpreationName + "Pos") after every step; reaching m_FinishIndex opens it.
// With m_NeedToSet the token is first placed from the bag on m_SetTrigger (m_OpreationName +
// "SetItem"), and the buttons do nothing until then. Steps off the board and saved cells out of
// range are refused, so broken data cannot crash a chapter.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/locks/LockBase.h"
#include "game/locks/MazePointInfo.h"

class LockMazeBase : public LockBase {
    KEYHOLE_COMPONENT(LockMazeBase)

public:
    static constexpr float kMoveSeconds = 0.1f;

    void OpenInit() override;   // the token at the goal, visible; the spot off; then the base
    void CloseInit() override;  // the token placed (or not) and on its saved cell; then the base
    void LockOpen() override;   // the base, and the spot takes no more clicks
    void Btn_TriggerClick(int index) override;  // 0 up, 1 down, 2 left, 3 right
    void Btn_SetItem();                         // the spot clicked: place the token from the bag
    void CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const override;
    // Steps off the board, and cells the token can reach that do not lead to the goal (read-time only).
    void CheckSolvable(std::vector<std::string>& errors) const;

    int NowIndex() const { return m_NowIndex; }
    engine::Vec2 CellPos(int cell) const;
    // The cell one step from `cell` in `direction`, or -1 off the board.
    int Step(int cell, int direction) const;
    // Whether the wall between `cell` and its neighbour in `direction` is drawn: the step is
    // refused one way or the other (the board's edge always is).
    bool Walled(int cell, int direction) const;
    bool TokenPlaced() const;

    // ---- set in the template ----
    engine::Ref<engine::Image> m_ItemImage;  // the token
    std::vector<MazePointInfo> m_MazeInfos;  // row by row
    int m_ColDount = 0;
    int m_FinishIndex = 0;
    engine::Vec2 m_RegionPos;  // cell 0
    engine::Vec2 m_OffsetDis;  // x per column to the right, y per row downwards
    bool m_NeedToSet = false;
    engine::Ref<engine::Image> m_SetTrigger;
    std::string m_SetItemName;
    std::string m_SetFloatingTextId;

private:
    std::string PosKey() const { return m_OpreationName + "Pos"; }
    std::string SetKey() const { return m_OpreationName + "SetItem"; }
    void PlaceToken(int cell);
    void BuildWalls();           // once: a bar in the gap wherever a step is refused, and the border
    void Refuse(int direction);  // a refused step: the token nudges that way and back

    int m_NowIndex = 0;
    bool m_SetWired = false;
    bool m_WallsBuilt = false;
    engine::Tween m_Move;
};
