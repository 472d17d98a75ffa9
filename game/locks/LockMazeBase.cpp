// See LockMazeBase.h.
#include "game/locks/LockMazeBase.h"

#include <cmath>
#include <deque>

#include "engine/platform/Log.h"
#include "engine/reflect/ReadContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Button.h"
#include "game/bag/Window_Bag.h"
#include "game/data/GameDataManager.h"
#include "game/mission/OperationBase.h"
#include "game/ui/Extension.h"
#include "game/ui/UIRoot.h"

// Steers a token over a grid with four direction buttons and opens the lock when it steps onto the
// goal cell. A click is judged by the flags of the cell the token stands on, turned into a
// neighbouring cell by Step, then animated and saved, so that a later CloseInit puts the token
// back there. With m_NeedToSet the token must first be placed with a bag item; until that is
// saved, direction clicks do nothing. The walls are drawn from the same flags, and a search at
// template reading reports cells that would trap the player.
KEYHOLE_RECORD(MazePointInfo) {
    type.Field("m_CanMove", &MazePointInfo::m_CanMove);
}

KEYHOLE_REGISTER(LockMazeBase) {
    type.Base<LockBase>();
    type.Field("m_ItemImage", &LockMazeBase::m_ItemImage);
    type.Field("m_MazeInfos", &LockMazeBase::m_MazeInfos);
    type.Field("m_ColDount", &LockMazeBase::m_ColDount);
    type.Field("m_FinishIndex", &LockMazeBase::m_FinishIndex);
    type.Field("m_RegionPos", &LockMazeBase::m_RegionPos);
    type.Field("m_OffsetDis", &LockMazeBase::m_OffsetDis);
    type.Field("m_NeedToSet", &LockMazeBase::m_NeedToSet);
    type.Field("m_SetTrigger", &LockMazeBase::m_SetTrigger);
    type.Field("m_SetItemName", &LockMazeBase::m_SetItemName);
    type.Field("m_SetFloatingTextId", &LockMazeBase::m_SetFloatingTextId);
    // Readable but not settable from a template: the position comes from the save in CloseInit, or
    // from m_FinishIndex in OpenInit.
    type.ReadOnly("m_NowIndex", &LockMazeBase::NowIndex);
    type.Method("Btn_SetItem", &LockMazeBase::Btn_SetItem);
    // The search is hooked in here and kept out of CheckData, because CheckData also serves a
    // running lock.
    type.Check([](const LockMazeBase& lock, engine::ReadContext& context) {
        std::vector<std::string> errors;
        lock.CheckSolvable(errors);
        for (const std::string& e : errors) context.Error(e);
    });
}

namespace {
// A direction is 0 up, 1 down, 2 left, 3 right. The same number indexes m_Triggers, a cell's
// m_CanMove and the tables below, so the order must change in all of them together.
constexpr int kDirections = 4;
constexpr float kWallThickness = 8.f;
constexpr engine::Color kWallColor{0.96f, 0.92f, 0.85f, 1.f};  // paper, against the slate board
constexpr float kNudge = 6.f;
constexpr float kNudgeSeconds = 0.08f;

// A missing flag counts as closed. BuildWalls gets here without a data check before it, so a short
// m_CanMove must not be read past its end.
bool Allows(const MazePointInfo& cell, int direction) {
    const auto d = static_cast<std::size_t>(direction);
    return d < cell.m_CanMove.size() && cell.m_CanMove[d];
}

int Opposite(int direction) {
    static constexpr int kOpposite[kDirections] = {1, 0, 3, 2};
    return kOpposite[direction];
}

// Up is positive y here, while row numbers grow downwards; CellPos negates the row for the same
// reason.
engine::Vec2 DirectionVector(int direction) {
    static constexpr engine::Vec2 kVectors[kDirections] = {{0.f, 1.f}, {0.f, -1.f}, {-1.f, 0.f}, {1.f, 0.f}};
    return kVectors[direction];
}
}  // namespace

// Cells are numbered row by row from the top left. With 4 columns, cell 6 is column 2, row 1, so
// it lies at m_RegionPos plus (2 * m_OffsetDis.x, -1 * m_OffsetDis.y). A column count of 0 or
// below is taken as 1 to avoid dividing by zero on broken data.
engine::Vec2 LockMazeBase::CellPos(int cell) const {
    const int c = m_ColDount > 0 ? m_ColDount : 1;
    const float column = static_cast<float>(cell % c);
    const float row = static_cast<float>(cell / c);
    return m_RegionPos + engine::Vec2{m_OffsetDis.x * column, -m_OffsetDis.y * row};
}

// Pure geometry: gives the neighbouring cell or -1 off the board, without looking at m_CanMove.
// With 4 columns and 12 cells, cell 6 going down gives 10.
int LockMazeBase::Step(int cell, int direction) const {
    const int cells = static_cast<int>(m_MazeInfos.size());
    if (m_ColDount <= 0 || cell < 0 || cell >= cells)
        return -1;
    const int rows = cells / m_ColDount;
    int row = cell / m_ColDount;
    int column = cell % m_ColDount;
    switch (direction) {
        case 0:
            --row;
            break;
        case 1:
            ++row;
            break;
        case 2:
            --column;
            break;
        case 3:
            ++column;
            break;
        default:
            return -1;
    }
    // Row and column are tested apart because the cell number alone would hide a wrap: with 4
    // columns, right of cell 7 would otherwise come out as cell 8, the start of the next row.
    if (row < 0 || row >= rows || column < 0 || column >= m_ColDount)
        return -1;
    return column + row * m_ColDount;
}

// The edge of the board counts as a wall, and so does a passage closed from either side. This only
// decides what is drawn; Btn_TriggerClick looks at the flags of the cell being left.
bool LockMazeBase::Walled(int cell, int direction) const {
    const int next = Step(cell, direction);
    if (next < 0)
        return true;
    const auto& cells = m_MazeInfos;
    return !Allows(cells[static_cast<std::size_t>(cell)], direction) ||
           !Allows(cells[static_cast<std::size_t>(next)], Opposite(direction));
}

// Both CloseInit and OpenInit call this, so m_WallsBuilt keeps a second set of bars from being
// made. The bars become children of the token's parent because CellPos gives positions in that
// space. Without a token, or with cells that do not fill whole rows, nothing is drawn and the flag
// stays unset.
void LockMazeBase::BuildWalls() {
    engine::Image* token = m_ItemImage.Get();
    engine::SceneObject* board = token ? token->Owner().Parent() : nullptr;
    const int cells = static_cast<int>(m_MazeInfos.size());
    if (m_WallsBuilt || !board || m_ColDount <= 0 || cells == 0 || cells % m_ColDount != 0)
        return;
    m_WallsBuilt = true;
    const float stepX = std::fabs(m_OffsetDis.x), stepY = std::fabs(m_OffsetDis.y);
    int made = 0;
    auto bar = [&](engine::Vec2 at, engine::Vec2 size) {
        engine::SceneObject* wall = board->CreateChild("Wall" + std::to_string(made++));
        wall->Rect().SetAnchoredPosition(at);
        wall->Rect().SetSizeDelta(size);
        auto* image = wall->AddComponent<engine::Image>();
        image->SetColor(kWallColor);
        image->SetRaycastTarget(false);
        // The token's index is read anew for each bar, since every bar slipped in beneath it moves
        // the token up by one.
        wall->SetSiblingIndex(token->Owner().SiblingIndex());  // under the token
    };
    // Each inner wall once (right and down of a cell), the edges of the board all round.
    for (int cell = 0; cell < cells; ++cell) {
        const engine::Vec2 at = CellPos(cell);
        const bool lastColumn = cell % m_ColDount == m_ColDount - 1;
        const bool lastRow = cell / m_ColDount == cells / m_ColDount - 1;
        // Each bar is one thickness longer than the step, so that bars meeting at a corner close
        // it instead of leaving a notch.
        if (!lastColumn && Walled(cell, 3))
            bar(at + engine::Vec2{stepX * 0.5f, 0.f}, {kWallThickness, stepY + kWallThickness});
        if (!lastRow && Walled(cell, 1))
            bar(at + engine::Vec2{0.f, -stepY * 0.5f}, {stepX + kWallThickness, kWallThickness});
    }
    const int rows = cells / m_ColDount;
    const engine::Vec2 first = CellPos(0), last = CellPos(cells - 1);
    const engine::Vec2 middle = (first + last) * 0.5f;
    // The frame runs half a step outside the outer cell centres. With 3 columns 100 apart, the
    // centres span 200, the cells 300 and the bar 308.
    const float width = stepX * static_cast<float>(m_ColDount) + kWallThickness;
    const float height = stepY * static_cast<float>(rows) + kWallThickness;
    bar({middle.x, first.y + stepY * 0.5f}, {width, kWallThickness});
    bar({middle.x, last.y - stepY * 0.5f}, {width, kWallThickness});
    bar({first.x - stepX * 0.5f, middle.y}, {kWallThickness, height});
    bar({last.x + stepX * 0.5f, middle.y}, {kWallThickness, height});
}

// Shows a closed way by pushing the token 6 units towards it and back, without touching m_NowIndex
// or the save.
void LockMazeBase::Refuse(int direction) {
    engine::Image* token = m_ItemImage.Get();
    if (!token || direction < 0 || direction >= kDirections)
        return;
    m_Move.Complete();
    engine::SceneObject& object = token->Owner();
    const engine::Vec2 home = CellPos(m_NowIndex);
    // Completing an earlier nudge leaves the token off centre, so it is set on its cell first;
    // otherwise repeated refusals would start from a shifted place.
    object.Rect().SetAnchoredPosition(home);
    engine::Ref<engine::Image> ref(token);
    m_Move =
        engine::ObjectTweens::MoveAnchored(object, home + DirectionVector(direction) * kNudge, kNudgeSeconds)
            .OnComplete([ref, home] {
                // The tween may outlive the token, hence the Ref that is looked up again when the
                // first half ends.
                if (engine::Image* t = ref.Get())
                    engine::ObjectTweens::MoveAnchored(t->Owner(), home, kNudgeSeconds);
            });
}

// The saved flag is the only record of the placing, so the answer is the same right after
// Btn_SetItem and after a reload.
bool LockMazeBase::TokenPlaced() const {
    return !m_NeedToSet || GameDataManager::GetOpreationData(SetKey());
}

void LockMazeBase::PlaceToken(int cell) {
    if (engine::Image* token = m_ItemImage.Get())
        token->Owner().Rect().SetAnchoredPosition(CellPos(cell));
}

// Restores an unsolved maze in order: walls, the placing spot, the saved cell, then the base,
// which wires the direction buttons. The check for a token already on its goal comes last because
// it may open the lock.
void LockMazeBase::CloseInit() {
    BuildWalls();
    if (m_NeedToSet) {
        engine::Image* spot = m_SetTrigger.Get();
        if (GameDataManager::GetOpreationData(SetKey())) {
            if (spot)
                spot->SetRaycastTarget(false);
            if (engine::Image* token = m_ItemImage.Get())
                Extension::Visiable(*token);
        } else if (spot && !m_SetWired) {
            // m_SetWired keeps a repeated Init from adding a second listener, which would run
            // Btn_SetItem twice per click.
            if (auto* button = spot->Owner().GetComponent<engine::Button>()) {
                engine::Ref<LockMazeBase> self(this);
                button->AddListener([self] {
                    if (LockMazeBase* lock = self.Get())
                        lock->Btn_SetItem();
                });
                m_SetWired = true;
            }
        }
    }
    const int saved = GameDataManager::GetMissionData(PosKey(), 0);
    m_NowIndex = saved;
    // A save can hold a cell that the present board lacks, for example 14 on a board of 12.
    // Falling back to 0 keeps m_NowIndex a valid index for the click handler.
    if (saved < 0 || saved >= static_cast<int>(m_MazeInfos.size())) {
        engine::Log::Warning("maze " + Owner().Path() + ": saved cell " + std::to_string(saved) + " under " +
                             PosKey() + " is not on the board; the token starts at cell 0");
        m_NowIndex = 0;
    }
    PlaceToken(m_NowIndex);
    LockBase::CloseInit();
    // Cell 0 is left out because it is also the default when nothing was saved, so standing there
    // proves no progress. A maze whose token is not placed yet is not treated as solved either.
    if (m_NowIndex == m_FinishIndex && m_NowIndex != 0 && TokenPlaced()) {
        // The goal was saved but the opening was not (the game stopped between the two writes).
        engine::Log::Warning("maze " + Owner().Path() + ": found on its goal without " + m_OpreationName +
                             "; opening it now");
        OpenFoundSolved();
    }
}

// Here `index` is a direction, not a cell. With 4 columns, index 3 on cell 5 moves to 6 if that
// flag is set, and "6" is saved.
void LockMazeBase::Btn_TriggerClick(int index) {
    if (!ClickUsable(index))
        return;
    if (!TokenPlaced())
        return;  // nothing to steer yet
    // The indexing relies on ClickUsable having refused broken data, such as an empty m_MazeInfos,
    // and on CloseInit having brought m_NowIndex into range.
    const MazePointInfo& here = m_MazeInfos[static_cast<std::size_t>(m_NowIndex)];
    if (index >= static_cast<int>(here.m_CanMove.size()) ||
        !here.m_CanMove[static_cast<std::size_t>(index)]) {
        Refuse(index);
        return;
    }
    const int next = Step(m_NowIndex, index);
    // The template check reports such a flag as an error; this guard keeps -1 from becoming the
    // position and being saved.
    if (next < 0) {
        engine::Log::Warning("maze " + Owner().Path() + ": cell " + std::to_string(m_NowIndex) +
                             " allows a step off the board; refused");
        return;
    }
    // The position changes before the animation starts, so a click during the slide is judged from
    // the new cell, not from where the token is seen.
    m_NowIndex = next;
    m_Move.Complete();  // a step still running lands on its cell first
    if (engine::Image* token = m_ItemImage.Get())
        m_Move = engine::ObjectTweens::MoveAnchored(token->Owner(), CellPos(m_NowIndex), kMoveSeconds);
    // Saved before the lock opens: if the game stops in between, CloseInit finds the token on its
    // goal and opens the lock then.
    GameDataManager::SaveMissionData(PosKey(), std::to_string(m_NowIndex));
    if (m_NowIndex == m_FinishIndex)
        LockOpen();
}

// Clicking the spot places the token if the bag's selected item is m_SetItemName. Once the flag is
// saved further clicks return at once, so a second item is never used up.
void LockMazeBase::Btn_SetItem() {
    if (m_LockOpend || !m_NeedToSet || GameDataManager::GetOpreationData(SetKey()))
        return;
    Window_Bag* bag = OperationBase::Bag();
    if (bag && !m_SetItemName.empty() && bag->IsSelect(m_SetItemName)) {
        GameDataManager::SaveOperationData(SetKey());
        bag->UseItem(true);
        if (engine::Image* token = m_ItemImage.Get())
            Extension::Show(*token);
        if (engine::Image* spot = m_SetTrigger.Get())
            spot->SetRaycastTarget(false);
        return;
    }
    // Reached with the wrong item or none selected. The hint is optional, and is skipped as well
    // when no UIRoot exists.
    if (!m_SetFloatingTextId.empty() && UIRoot::Instance)
        UIRoot::Instance->ShowTop(m_SetFloatingTextId);
}

// Shows the solved maze whatever the saved cell says: a lock opened by a skip may have its token
// saved elsewhere, or never placed. The goal is not written to the save.
void LockMazeBase::OpenInit() {
    BuildWalls();
    if (engine::Image* spot = m_SetTrigger.Get())
        spot->SetRaycastTarget(false);
    m_NowIndex = m_FinishIndex;
    PlaceToken(m_FinishIndex);
    if (engine::Image* token = m_ItemImage.Get())
        Extension::Visiable(*token);
    LockBase::OpenInit();
}

// The HUD's skip can come here before the token was placed, so the placing spot must stop taking
// clicks too. This override leaves the token where it is; OpenInit puts it on the goal at the next
// restore.
void LockMazeBase::LockOpen() {
    if (m_LockOpend)
        return;
    LockBase::LockOpen();
    if (engine::Image* spot = m_SetTrigger.Get())
        spot->SetRaycastTarget(false);
}

// The shape tests here are what the click handler and CheckSolvable rely on when they index cells
// and flags without bounds tests.
void LockMazeBase::CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const {
    LockBase::CheckData(errors, warnings);
    const int cells = static_cast<int>(m_MazeInfos.size());
    if (m_Triggers.size() != kDirections)
        errors.push_back("m_Triggers has " + std::to_string(m_Triggers.size()) +
                         " entries: a maze has four direction buttons (up, down, left, right)");
    if (!m_ItemImage)
        errors.push_back("m_ItemImage names no image: there is no token to move");
    // The column count is tested first so that the remainder never divides by zero. For example, 7
    // cells in 3 columns leave 1 over and are rejected.
    if (m_ColDount <= 0)
        errors.push_back("m_ColDount is " + std::to_string(m_ColDount) + ": a maze has at least one column");
    else if (cells == 0 || cells % m_ColDount != 0)
        errors.push_back("m_MazeInfos has " + std::to_string(cells) +
                         " cells: not a whole number of rows of " + std::to_string(m_ColDount));
    for (int j = 0; j < cells; ++j) {
        if (m_MazeInfos[static_cast<std::size_t>(j)].m_CanMove.size() != kDirections)
            errors.push_back("m_MazeInfos[" + std::to_string(j) + "].m_CanMove has " +
                             std::to_string(m_MazeInfos[static_cast<std::size_t>(j)].m_CanMove.size()) +
                             " flags: one each for up, down, left and right");
    }
    if (m_FinishIndex < 0 || m_FinishIndex >= cells)
        errors.push_back("m_FinishIndex " + std::to_string(m_FinishIndex) + " is not a cell of the " +
                         std::to_string(cells) + " in m_MazeInfos");
    if (m_NeedToSet) {
        if (!m_SetTrigger)
            errors.push_back("m_NeedToSet is set but m_SetTrigger names no image");
        else if (!m_SetTrigger->Owner().GetComponent<engine::Button>())
            errors.push_back("m_SetTrigger (" + m_SetTrigger->Owner().Name() + ") has no Button to click");
        if (m_SetItemName.empty())
            errors.push_back("m_NeedToSet is set but m_SetItemName is empty");
        else if (!GameDataManager::m_BagItemDic.empty() &&
                 GameDataManager::m_BagItemDic.find(m_SetItemName) == GameDataManager::m_BagItemDic.end())
            errors.push_back("m_SetItemName \"" + m_SetItemName + "\" is not in the item table");
    }
}

// Searches forward from cell 0 for what the token can reach and backward from the goal for what
// leads there, then reports cells in the first set but not the second. Take 2 columns, 4 cells and
// goal 1, where cell 0 allows right and down and cell 2 allows nothing: cells 0, 1 and 2 are
// reached, only 0 and 1 lead to the goal, so cell 2 is reported.
void LockMazeBase::CheckSolvable(std::vector<std::string>& errors) const {
    std::vector<std::string> faults;
    std::vector<std::string> ignored;
    CheckData(faults, ignored);
    // Broken data would make the unchecked indexing below run out of range.
    if (!faults.empty())
        return;  // reported by CheckData
    const int cells = static_cast<int>(m_MazeInfos.size());
    // Every cell the token can reach from the start must still lead to the goal: a cell from
    // which the goal cannot be reached would trap the player (the position is saved).
    auto neighbours = [&](int cell, std::vector<int>& out) {
        out.clear();
        for (int d = 0; d < kDirections; ++d) {
            if (!m_MazeInfos[static_cast<std::size_t>(cell)].m_CanMove[static_cast<std::size_t>(d)])
                continue;
            const int next = Step(cell, d);
            if (next < 0)
                errors.push_back("m_MazeInfos[" + std::to_string(cell) + "] allows a step " +
                                 (d == 0   ? "up"
                                  : d == 1 ? "down"
                                  : d == 2 ? "left"
                                           : "right") +
                                 " off the board");
            else
                out.push_back(next);
        }
    };
    std::vector<char> reached(static_cast<std::size_t>(cells), 0);
    std::vector<std::vector<int>> from(static_cast<std::size_t>(cells));
    std::deque<int> queue{0};
    reached[0] = 1;
    std::vector<int> next;
    // Turns the steps round, so from[n] lists the cells that can step to n; passages may be
    // one-way. Each cell is visited once here, so each step off the board is reported once, even
    // for cells the token cannot reach.
    for (int cell = 0; cell < cells; ++cell) {
        neighbours(cell, next);
        for (int n : next) from[static_cast<std::size_t>(n)].push_back(cell);
    }
    while (!queue.empty()) {
        const int cell = queue.front();
        queue.pop_front();
        if (cell == m_FinishIndex)
            continue;  // the lock opens here
        for (int d = 0; d < kDirections; ++d) {
            // Calls Step directly, since `neighbours` would report the same off-board steps again.
            const int n = m_MazeInfos[static_cast<std::size_t>(cell)].m_CanMove[static_cast<std::size_t>(d)]
                              ? Step(cell, d)
                              : -1;
            if (n >= 0 && !reached[static_cast<std::size_t>(n)]) {
                reached[static_cast<std::size_t>(n)] = 1;
                queue.push_back(n);
            }
        }
    }
    std::vector<char> leads(static_cast<std::size_t>(cells), 0);
    queue = {m_FinishIndex};
    leads[static_cast<std::size_t>(m_FinishIndex)] = 1;
    while (!queue.empty()) {
        const int cell = queue.front();
        queue.pop_front();
        for (int p : from[static_cast<std::size_t>(cell)]) {
            if (!leads[static_cast<std::size_t>(p)] && p != m_FinishIndex) {
                leads[static_cast<std::size_t>(p)] = 1;
                queue.push_back(p);
            }
        }
    }
    // Cells the token cannot reach are left alone, so closed-off filler cells are allowed. If the
    // goal itself is out of reach, every reached cell is reported, cell 0 included.
    for (int cell = 0; cell < cells; ++cell) {
        if (reached[static_cast<std::size_t>(cell)] && !leads[static_cast<std::size_t>(cell)])
            errors.push_back("m_FinishIndex " + std::to_string(m_FinishIndex) +
                             " cannot be reached from cell " + std::to_string(cell) +
                             ", which the token can reach from the start");
    }
}
