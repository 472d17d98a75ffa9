// See LockChessMoveBase.h.
#include "game/locks/LockChessMoveBase.h"

#include <algorithm>
#include <deque>
#include <set>

#include "engine/platform/Log.h"
#include "engine/reflect/ReadContext.h"
#include "engine/tween/ObjectTweens.h"
#include "game/locks/LockChecks.h"

// Keeps the board as one flat list of cells, row by row, and moves a piece by changing m_MyKey
// first and letting the tween follow. A click asks Target for the destination, writes the new
// arrangement and compares it with m_Key. CheckSolvable asks the same Target, so its search
// follows the moves a player can make. It runs when the template is read, after CheckData has
// found the board well formed. OpenInit skips the moves and places the pieces straight from m_Key.
KEYHOLE_REGISTER(LockChessMoveBase) {
    type.Base<LockBase>();
    type.Field("m_MoveTrans", &LockChessMoveBase::m_MoveTrans);
    type.Field("m_ColCount", &LockChessMoveBase::m_ColCount);
    type.Field("m_RegionPos", &LockChessMoveBase::m_RegionPos);
    type.Field("m_Distance", &LockChessMoveBase::m_Distance);
    type.Field("m_Key", &LockChessMoveBase::m_Key);
    type.Field("m_MyKey", &LockChessMoveBase::m_MyKey);
    type.Check([](const LockChessMoveBase& lock, engine::ReadContext& context) {
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
        lock.CheckSolvable(errors, warnings);
        for (const std::string& e : errors) context.Error(e);
        for (const std::string& w : warnings)
            engine::Log::Warning(context.file + ": " + context.object + ": " + w);
    });
}

namespace {
// Boards searched before the reachability check gives up (and only warns).
constexpr std::size_t kSearchLimit = 50000;
}  // namespace

// The first empty cell in the list wins, so the order of the list decides which hole is taken when
// several are free. On a board of 9 cells in 3 columns, cell 4 tries 5, 3, then 1, 0, 2, then 7,
// 6, 8. Changing the order changes which boards can be solved.
int LockChessMoveBase::Target(const std::vector<int>& board, int colCount, int cell) {
    const int n = static_cast<int>(board.size());
    if (colCount < 2 || cell < 0 || cell >= n || board[static_cast<std::size_t>(cell)] <= 0)
        return -1;
    const int c = colCount;
    const int column = cell % c;
    const bool up = cell - c >= 0;
    const bool down = cell + c < n;
    std::vector<int> order;
    // The edge columns need lists of their own because the flat numbering runs on across rows:
    // with 3 columns, cell 3 minus 1 is cell 2, the far end of the row above and no neighbour.
    if (column == 0) {
        order = {cell + 1};
        if (up)
            order.insert(order.end(), {cell - c, cell - c + 1});
        if (down)
            order.insert(order.end(), {cell + c, cell + c + 1});
    } else if (column == c - 1) {
        order = {cell - 1};
        if (up)
            order.insert(order.end(), {cell - c, cell - c - 1});
        if (down)
            order.insert(order.end(), {cell + c, cell + c - 1});
    } else {
        order = {cell + 1, cell - 1};
        if (up)
            order.insert(order.end(), {cell - c, cell - c - 1, cell - c + 1});
        if (down)
            order.insert(order.end(), {cell + c, cell + c - 1, cell + c + 1});
    }
    // The range test matters when the last row is not full: with 5 cells in 3 columns, cell 1
    // lists cell 5, which does not exist.
    for (int target : order) {
        if (target >= 0 && target < n && board[static_cast<std::size_t>(target)] == kEmpty)
            return target;
    }
    return -1;
}

// With 3 columns, cell 5 is column 2 of row 1, so it lies two m_Distance.x to the right of
// m_RegionPos and one m_Distance.y below it.
engine::Vec2 LockChessMoveBase::CellPos(int cell) const {
    // A column count still at 0 would otherwise divide by zero below.
    const int c = std::max(m_ColCount, 1);
    const float column = static_cast<float>(cell % c);
    const float row = static_cast<float>(cell / c);
    return m_RegionPos + engine::Vec2{m_Distance.x * column, -m_Distance.y * row};
}

void LockChessMoveBase::Btn_TriggerClick(int index) {
    if (!ClickUsable(index))
        return;
    const int target = Target(m_MyKey, m_ColCount, index);
    if (target < 0)
        return;  // an empty or blocked cell, or a piece with no free neighbour
    // Target gives a cell only for a value above 0, so piece - 1 cannot be negative.
    const int piece = m_MyKey[static_cast<std::size_t>(index)];
    // The board changes before the picture moves, so another click during the tween already works
    // on the new arrangement.
    m_MyKey[static_cast<std::size_t>(target)] = piece;
    m_MyKey[static_cast<std::size_t>(index)] = kEmpty;
    // Only the first move makes room here; later the size is unchanged and each entry keeps the
    // last tween of its piece.
    m_Moves.resize(m_MoveTrans.size());
    if (engine::SceneObject* object = m_MoveTrans[static_cast<std::size_t>(piece - 1)].Get()) {
        engine::Tween& move = m_Moves[static_cast<std::size_t>(piece - 1)];
        move.Complete();  // a move still running ends on its cell first
        move = engine::ObjectTweens::MoveAnchored(*object, CellPos(target), kMoveSeconds);
    }
    // The test reads the board and not the pictures, so the lock opens without waiting for the
    // last piece to arrive.
    if (SameKey(m_Key, m_MyKey))
        LockOpen();
}

void LockChessMoveBase::OpenInit() {
    LockBase::OpenInit();
    for (std::size_t j = 0; j < m_Key.size(); ++j) {
        const int piece = m_Key[j];
        // Empty and blocked cells have no object to place, and a number beyond m_MoveTrans is
        // passed over instead of read out of range.
        if (piece <= 0 || static_cast<std::size_t>(piece) > m_MoveTrans.size())
            continue;
        if (engine::SceneObject* object = m_MoveTrans[static_cast<std::size_t>(piece - 1)].Get())
            object->Rect().SetAnchoredPosition(CellPos(static_cast<int>(j)));
    }
    m_MyKey = m_Key;
}

void LockChessMoveBase::CheckData(std::vector<std::string>& errors,
                                  std::vector<std::string>& warnings) const {
    LockBase::CheckData(errors, warnings);
    // Counted after the base check, so only faults of the board itself stop the comparison of the
    // two boards further down.
    const std::size_t before = errors.size();
    const std::size_t n = m_Key.size();
    LockChecks::SameLength(errors, "m_Key", n, "m_MyKey", m_MyKey.size());
    LockChecks::SameLength(errors, "m_Key", n, "m_Triggers", m_Triggers.size());
    // Testing the column count first keeps the modulo in the next branch from dividing by zero.
    if (m_ColCount < 2)
        errors.push_back("m_ColCount is " + std::to_string(m_ColCount) +
                         ": a board has at least two columns");
    else if (n == 0 || n % static_cast<std::size_t>(m_ColCount) != 0)
        errors.push_back("m_Key has " + std::to_string(n) + " cells: not a whole number of rows of " +
                         std::to_string(m_ColCount));
    const int pieces = static_cast<int>(m_MoveTrans.size());
    auto checkCells = [&](const char* name, const std::vector<int>& board) {
        for (std::size_t j = 0; j < board.size(); ++j) {
            if (board[j] < kBlocked || board[j] > pieces)
                errors.push_back(std::string(name) + "[" + std::to_string(j) + "] is " +
                                 std::to_string(board[j]) +
                                 ": cells hold -1 (blocked), 0 (empty) or a piece 1 to " +
                                 std::to_string(pieces) + " of m_MoveTrans");
        }
    };
    checkCells("m_Key", m_Key);
    checkCells("m_MyKey", m_MyKey);
    for (std::size_t p = 0; p < m_MoveTrans.size(); ++p) {
        if (!m_MoveTrans[p])
            errors.push_back("m_MoveTrans[" + std::to_string(p) + "] names no object");
    }
    // The comparisons below read both boards with one index, so they need boards of equal length.
    if (errors.size() != before)
        return;
    const std::vector<int>& start = m_MyKey;
    const std::vector<int>& goal = m_Key;
    for (std::size_t j = 0; j < n; ++j) {
        if ((start[j] == kBlocked) != (goal[j] == kBlocked))
            errors.push_back("cell " + std::to_string(j) + " is blocked in only one of m_MyKey and m_Key");
    }
    // Sorting drops the positions and leaves the contents: {1, 0, 2} and {2, 1, 0} both become {0,
    // 1, 2}. A difference after that means a value is missing or extra.
    std::vector<int> a = start;
    std::vector<int> b = goal;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a != b)
        errors.push_back("m_MyKey and m_Key do not hold the same pieces");
    // Equal pieces are now side by side. Only values above 0 count, since empty and blocked cells
    // may repeat.
    for (std::size_t j = 1; j < a.size(); ++j) {
        if (a[j] > 0 && a[j] == a[j - 1])
            errors.push_back("piece " + std::to_string(a[j]) + " stands on two cells of m_MyKey");
    }
}

void LockChessMoveBase::CheckSolvable(std::vector<std::string>& errors,
                                      std::vector<std::string>& warnings) const {
    std::vector<std::string> faults;
    std::vector<std::string> ignored;
    // The search relies on a well-formed board, so CheckData runs again into local lists, and its
    // faults are not added to the caller's a second time.
    CheckData(faults, ignored);
    if (!faults.empty())
        return;  // reported by CheckData
    const std::size_t n = m_Key.size();
    const std::vector<int>& start = m_MyKey;
    const std::vector<int>& goal = m_Key;
    const auto holes = static_cast<std::size_t>(std::count(start.begin(), start.end(), kEmpty));
    // With one hole, a moved piece finds only the cell it just left free, so a second click takes
    // it back. With more holes Target may send it elsewhere, and the player could get stuck.
    if (holes != 1)
        warnings.push_back(
            "the board has " + std::to_string(holes) +
            " empty cells; with one hole every move can be undone by clicking the piece again");
    // Every arrangement the clicks can reach, until the solution turns up.
    std::set<std::vector<int>> seen{start};
    std::deque<std::vector<int>> queue{start};
    bool found = start == goal;
    // Breadth-first: each new board enters the queue once. The limit is tested between boards, so
    // `seen` can end slightly above it.
    while (!found && !queue.empty() && seen.size() < kSearchLimit) {
        std::vector<int> board = std::move(queue.front());
        queue.pop_front();
        for (int cell = 0; cell < static_cast<int>(n) && !found; ++cell) {
            const int target = Target(board, m_ColCount, cell);
            if (target < 0)
                continue;
            std::vector<int> next = board;
            next[static_cast<std::size_t>(target)] = next[static_cast<std::size_t>(cell)];
            next[static_cast<std::size_t>(cell)] = kEmpty;
            // Compared before the board is moved into the queue, because `next` must not be read
            // after that.
            found = next == goal;
            if (seen.insert(next).second)
                queue.push_back(std::move(next));
        }
    }
    if (found)
        return;
    // An empty queue means every reachable board was tried, which proves there is no solution.
    // Boards still waiting mean only that the limit was hit, so that case is a warning.
    if (queue.empty())
        errors.push_back("m_Key cannot be reached from m_MyKey by any clicks: the board could never open");
    else
        warnings.push_back("m_Key was not found within " + std::to_string(kSearchLimit) +
                           " arrangements; check by hand that the board can be solved");
}
