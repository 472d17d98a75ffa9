// The chess board and the maze: move rules, the win check, saved keys and restore, and the data
// checks that refuse boards and mazes that could never be solved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bag/BagItem.h"
#include "game/locks/LockChessMoveBase.h"
#include "game/locks/LockMazeBase.h"
#include "tests/game_locks/LockFixture.h"

namespace {

// A board of `cells` cells with pieces P0..P(pieces-1), 100 apart, cell 0 at (0, 0).
std::string Chess(int cols, const std::string& start, const std::string& key, int cells, int pieces,
                  const std::string& name = "Lock") {
    // List order ties a board value to its object: value 1 moves P0 and value 2 moves P1, because
    // entry p of m_MoveTrans stands for piece p + 1. The same names must therefore appear in both
    // strings.
    std::string moves;
    std::string children;
    for (int p = 0; p < pieces; ++p) {
        moves += std::string(p ? "," : "") + "\"@P" + std::to_string(p) + "\"";
        children += std::string(p ? "," : "") + "{\"name\": \"P" + std::to_string(p) + "\"}";
    }
    return LockJson("LockChessMoveBase",
                    "\"m_ColCount\": " + std::to_string(cols) + ", \"m_MyKey\": " + start + ", \"m_Key\": " +
                        key + ", \"m_Distance\": [100, 100], \"m_MoveTrans\": [" + moves + "]",
                    cells, children, name);
}

// The board is read row by row, so cell = row * cols + column. A value above 0 is a piece, 0 an
// empty cell and -1 a blocked one. target is the cell the piece would go to, or -1 when the click
// moves nothing.
struct TargetCase {
    std::vector<int> board;
    int cols;
    int cell;
    int target;
};

class ChessTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ChessTargetTest, FirstFreeNeighbourInTheColumnsOrder) {
    const TargetCase& c = GetParam();
    EXPECT_EQ(LockChessMoveBase::Target(c.board, c.cols, c.cell), c.target);
}

// With 3 columns, cell 4 has 1 above, 0 and 2 diagonally above, 7 below, 6 and 8 diagonally below.
// In the third case cell 1 is taken while 0 and 2 are both free, so the answer 0 proves up-left is
// tried before up-right. The edge cases catch plain index arithmetic: from cell 3, left would be 3
// - 1 = 2 and down-left 3 + 3 - 1 = 5, cells in the wrong column which those boards leave free.
INSTANTIATE_TEST_SUITE_P(
    Order, ChessTargetTest,
    ::testing::Values(
        // a middle piece with both sides free goes right
        TargetCase{{0, 1, 0, 2, 2, 2}, 3, 1, 2},
        // then left, then up, up-left, up-right, down, down-left, down-right
        TargetCase{{0, 1, 2, 2, 2, 2, 2, 2, 2}, 3, 1, 0}, TargetCase{{0, 2, 0, 2, 1, 2, 2, 2, 2}, 3, 4, 0},
        TargetCase{{2, 2, 0, 2, 1, 2, 2, 2, 2}, 3, 4, 2}, TargetCase{{2, 2, 2, 2, 1, 2, 2, 0, 0}, 3, 4, 7},
        TargetCase{{2, 2, 2, 2, 1, 2, 0, 2, 0}, 3, 4, 6}, TargetCase{{2, 2, 2, 2, 1, 2, 2, 2, 0}, 3, 4, 8},
        // first column: never left nor up-left/down-left, even when the previous row's end is free
        TargetCase{{2, 2, 0, 1, 2, 2, 2, 2, 2}, 3, 3, -1}, TargetCase{{2, 0, 2, 1, 2, 2, 2, 2, 2}, 3, 3, 1},
        TargetCase{{2, 2, 2, 1, 2, 0, 2, 2, 2}, 3, 3, -1},
        // last column: never right nor up-right/down-right
        TargetCase{{2, 2, 1, 0, 2, 2}, 3, 2, -1}, TargetCase{{2, 2, 1, 2, 0, 2}, 3, 2, 4},
        // empty and blocked cells do not move; a piece walled in by pieces and blocks stays
        TargetCase{{0, 1, 2, 2}, 2, 0, -1}, TargetCase{{-1, 0, 2, 2}, 2, 0, -1},
        TargetCase{{1, -1, -1, -1}, 2, 0, -1}));

class BoardLocksTest : public LockFixture {};

TEST_F(BoardLocksTest, ChessPieceSlidesToItsCellAndASecondClickUndoesAOneHoleMove) {
    // 2 x 2, one hole: [1 2 / 0 -1]; solved: [0 2 / 1 -1]
    auto* lock = Make<LockChessMoveBase>(Chess(2, "[1, 2, 0, -1]", "[2, 0, 1, -1]", 4, 2));
    ASSERT_TRUE(lock);
    // Cell 0 has piece 2 to its right and no cell to its left or above, so the first free choice
    // is cell 2 below and the board becomes [0 2 / 1 -1].
    Press(*lock, 0);  // piece 1 goes down (right is taken)
    Frames(12);
    EXPECT_EQ(lock->m_MyKey, (std::vector<int>{0, 2, 1, -1}));
    EXPECT_FLOAT_EQ(Child(*lock, "P0").Rect().AnchoredPosition().y, -100.f);
    Press(*lock, 2);  // and back up into the only hole
    Frames(12);
    EXPECT_EQ(lock->m_MyKey, (std::vector<int>{1, 2, 0, -1}));
    EXPECT_FLOAT_EQ(Child(*lock, "P0").Rect().AnchoredPosition().y, 0.f);
    Press(*lock, 3);  // blocked: nothing
    Press(*lock, 2);  // empty: nothing
    EXPECT_EQ(lock->m_MyKey, (std::vector<int>{1, 2, 0, -1}));
    EXPECT_FALSE(lock->IsLockOpend());
    // From [1 2 / 0 -1], cell 0 goes down to give [0 2 / 1 -1], then cell 1 goes left to give [2 0
    // / 1 -1], which is m_Key, so the second click is the one that opens.
    EXPECT_EQ(PressAll(*lock, {0, 1}), 2);  // 1 down, then 2 left
    EXPECT_TRUE(GameDataManager::GetOpreationData("OpenLock"));
    // Piece 2 now stands on cell 0 with cell 1 free at its right, so this click would move it if
    // the lock were still taking moves.
    Press(*lock, 0);  // open: no more moves
    EXPECT_EQ(lock->m_MyKey, (std::vector<int>{2, 0, 1, -1}));
}

TEST_F(BoardLocksTest, ChessRestoredOpenStandsEachPieceOnItsKeyCellAndKeepsNoProgress) {
    auto* lock = Make<LockChessMoveBase>(Chess(2, "[1, 2, 0, -1]", "[2, 0, 1, -1]", 4, 2));
    Press(*lock, 0);
    EXPECT_FALSE(GameDataManager::m_MissionDic.Find("OpenLock"));
    EXPECT_EQ(GameDataManager::m_MissionDic.size(), 0u);  // the arrangement is not saved
    GameDataManager::SaveOperationData("OpenLock2");
    auto* open = Make<LockChessMoveBase>(Chess(2, "[1, 2, 0, -1]", "[2, 0, 1, -1]", 4, 2, "Lock2"));
    EXPECT_TRUE(open->IsLockOpend());
    EXPECT_EQ(Child(*open, "P0").Rect().AnchoredPosition(), (engine::Vec2{0.f, -100.f}));
    EXPECT_EQ(Child(*open, "P1").Rect().AnchoredPosition(), (engine::Vec2{0.f, 0.f}));
    EXPECT_FALSE(Get<engine::Image>(*open, "T1")->GetRaycastTarget());
}

struct BadBoard {
    const char* what;
    std::string json;
    const char* fault;
};
// LockFixture is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ChessDataTest : public LockFixture, public ::testing::WithParamInterface<BadBoard> {};

TEST_P(ChessDataTest, IsReportedWhenTheTemplateIsRead) {
    engine::Log::Clear();
    Make<LockChessMoveBase>(GetParam().json, false);
    EXPECT_TRUE(engine::Log::Contains(GetParam().fault)) << GetParam().what << "\n"
                                                         << engine::Log::Texts(engine::LogLevel::Error);
}

// Each fault is looked for inside the whole log, so a board may trip other checks as well. The
// last case has the same pieces in start and key, and piece 1 needs just one step to the right,
// yet it is reported for its two empty cells. In "unreachable" no cell is empty, so nothing can
// move at all.
INSTANTIATE_TEST_SUITE_P(
    Faults, ChessDataTest,
    ::testing::Values(
        BadBoard{"one column", Chess(1, "[1, 0]", "[0, 1]", 2, 1), "at least two columns"},
        BadBoard{"part row", Chess(2, "[1, 0, 0]", "[0, 1, 0]", 3, 1), "not a whole number of rows"},
        BadBoard{"unknown piece", Chess(2, "[3, 0]", "[0, 3]", 2, 1), "m_MyKey[0] is 3"},
        BadBoard{"other pieces", Chess(2, "[1, 0, 0, 0]", "[2, 0, 0, 0]", 4, 2),
                 "do not hold the same pieces"},
        BadBoard{"moved block", Chess(2, "[1, -1, 0, 0]", "[1, 0, -1, 0]", 4, 1), "blocked in only one"},
        BadBoard{"unreachable", Chess(2, "[1, 2]", "[2, 1]", 2, 2), "cannot be reached"},
        BadBoard{"two holes", Chess(2, "[1, 0, 0, 2]", "[0, 1, 0, 2]", 4, 2), "2 empty cells"}));

// A 2 x 2 maze, token T; walls: 0 -> 1 right, 1 -> 3 down, 3 goal. Directions: up, down, left, right.
std::string Maze(const std::string& extra = "", const std::string& extraChildren = "", int finish = 3,
                 const std::string& cells = R"([{"m_CanMove": [false, false, false, true]},
                     {"m_CanMove": [false, true, true, false]},
                     {"m_CanMove": [false, false, false, false]},
                     {"m_CanMove": [true, false, false, false]}])") {
    // extra and extraChildren get their leading comma here, and only when they hold something,
    // since a bare comma would break the JSON. Cells are 50 apart from (10, 0), so cell 1 is at
    // (60, 0) and cell 3 at (60, -50).
    return LockJson(
        "LockMazeBase",
        R"("m_ItemImage": "@Token:Image", "m_ColDount": 2, "m_OffsetDis": [50, 50], "m_RegionPos": [10, 0],
                       "m_FinishIndex": )" +
            std::to_string(finish) + ", \"m_MazeInfos\": " + cells + (extra.empty() ? "" : ", " + extra),
        4,
        R"({"name": "Token", "components": [{"type": "Image"}]})" +
            (extraChildren.empty() ? "" : ", " + extraChildren));
}

TEST_F(BoardLocksTest, MazeStepsOnlyWhereTheCellAllowsAndSavesEveryStep) {
    auto* lock = Make<LockMazeBase>(Maze());
    ASSERT_TRUE(lock);
    EXPECT_EQ(Child(*lock, "Token").Rect().AnchoredPosition(), (engine::Vec2{10.f, 0.f}));
    Press(*lock, 1);  // down is walled at cell 0
    Press(*lock, 2);  // so is left (and it is the board's edge)
    EXPECT_EQ(lock->NowIndex(), 0);
    EXPECT_FALSE(GameDataManager::m_MissionDic.Find("OpenLockPos"));
    Press(*lock, 3);
    EXPECT_EQ(lock->NowIndex(), 1);
    // No frames have run since the click, so the cell is saved when the step begins and not when
    // the token arrives.
    const std::string* step = GameDataManager::m_MissionDic.Find("OpenLockPos");
    ASSERT_TRUE(step);
    EXPECT_EQ(*step, "1");
    Press(*lock, 1);  // inside the running step: the first lands, then the second runs
    EXPECT_EQ(Child(*lock, "Token").Rect().AnchoredPosition(), (engine::Vec2{60.f, 0.f}));
    EXPECT_TRUE(lock->IsLockOpend());
    step = GameDataManager::m_MissionDic.Find("OpenLockPos");
    ASSERT_TRUE(step);
    EXPECT_EQ(*step, "3");
    Frames(12);
    EXPECT_EQ(Child(*lock, "Token").Rect().AnchoredPosition(), (engine::Vec2{60.f, -50.f}));
}

TEST_F(BoardLocksTest, MazeDrawsAWallWhereverAStepIsRefusedAndNudgesTheTokenThere) {
    auto* lock = Make<LockMazeBase>(Maze());
    ASSERT_TRUE(lock);
    // Inside the board only 0|2 (below cell 0) and 2|3 (right of cell 2) are walled; the four
    // edges are walled all round (their centres lie on the board's outline).
    std::vector<engine::Vec2> inner;
    int edges = 0;
    for (std::size_t i = 0; i < lock->Owner().ChildCount(); ++i) {
        const engine::SceneObject* child = lock->Owner().Child(i);
        if (child->Name().rfind("Wall", 0) != 0)
            continue;
        const engine::Vec2 at = child->Rect().AnchoredPosition();
        // Half a step is 25: the columns at 10 and 60 give outer walls at -15 and 85, the rows at
        // 0 and -50 give 25 and -75. These values are exact in float, so == is enough.
        const bool edge = at.x == -15.f || at.x == 85.f || at.y == 25.f || at.y == -75.f;
        if (edge)
            ++edges;
        else
            inner.push_back(at);
        EXPECT_FALSE(child->GetComponent<engine::Image>()->GetRaycastTarget());
    }
    EXPECT_EQ(edges, 4);
    // (10, -25) is midway between cells 0 and 2, (35, -50) midway between 2 and 3. The vectors are
    // compared in child order, so a change in the order the walls are made fails here too.
    EXPECT_EQ(inner, (std::vector<engine::Vec2>{{10.f, -25.f}, {35.f, -50.f}}));

    engine::SceneObject& token = Child(*lock, "Token");
    Press(*lock, 1);  // down from cell 0: walled
    Frames(3);
    EXPECT_LT(token.Rect().AnchoredPosition().y, 0.f);
    EXPECT_EQ(lock->NowIndex(), 0);
    Frames(12);
    EXPECT_EQ(token.Rect().AnchoredPosition(), (engine::Vec2{10.f, 0.f}));
}

TEST_F(BoardLocksTest, MazeRefusesStepsOffTheBoardAndRestoresABadSavedCellToTheStart) {
    // cell 1 wrongly allows a step right, off the board
    auto* lock = Make<LockMazeBase>(Maze("", "", 3, R"([{"m_CanMove": [false, false, false, true]},
                     {"m_CanMove": [false, true, true, true]}, {"m_CanMove": [false, false, false, false]},
                     {"m_CanMove": [true, false, false, false]}])"));
    EXPECT_TRUE(engine::Log::Contains("allows a step right off the board"));
    Press(*lock, 3);
    // From cell 1, adding one for a step right gives 2, the first cell of the next row, so the
    // column edge has to stop the step although the data allows it.
    Press(*lock, 3);
    EXPECT_EQ(lock->NowIndex(), 1);
    const std::string* step = GameDataManager::m_MissionDic.Find("OpenLockPos");
    ASSERT_TRUE(step);
    EXPECT_EQ(*step, "1");

    GameDataManager::SaveMissionData("OpenLock2Pos", "7");
    engine::Log::Clear();
    // Init is held back so that the lock can be pointed at the second save first; otherwise it
    // would read OpenLockPos, which holds a valid 1.
    auto* restored = Make<LockMazeBase>(Maze(), false);
    restored->m_OpreationName = "OpenLock2";
    restored->Init({});
    EXPECT_EQ(restored->NowIndex(), 0);
    EXPECT_TRUE(engine::Log::Contains("is not on the board"));
    Press(*restored, 3);
    EXPECT_EQ(restored->NowIndex(), 1);
}

TEST_F(BoardLocksTest, MazeTokenIsPlacedOnlyWithItsItemAndThenSteersAndComesBack) {
    const std::string spot = R"({"name": "Spot", "components": [{"type": "Image"}, {"type": "Button"}]})";
    const std::string fields = R"("m_NeedToSet": true, "m_SetTrigger": "@Spot:Image", "m_SetItemName": "Rag",
                                  "m_SetFloatingTextId": "3400")";
    auto* lock = Make<LockMazeBase>(Maze(fields, spot));
    ASSERT_TRUE(lock);
    Press(*lock, 3);  // nothing to steer yet
    EXPECT_EQ(lock->NowIndex(), 0);
    BagItem* knife = m_Bag->GetItemByName("Knife", false, true);
    m_Bag->GetItemByName("Rag", false, true);
    knife->Btn_ItemClick();
    Get<engine::Button>(*lock, "Spot")->Press();
    EXPECT_TRUE(m_Bag->HasItem("Knife"));
    EXPECT_TRUE(m_Bag->HasItem("Rag"));
    EXPECT_FALSE(GameDataManager::GetOpreationData("OpenLockSetItem"));
    BagItem* rag = nullptr;
    m_Bag->GetItem("Rag", rag);
    rag->Btn_ItemClick();
    Get<engine::Button>(*lock, "Spot")->Press();
    EXPECT_FALSE(m_Bag->HasItem("Rag"));
    EXPECT_TRUE(GameDataManager::GetOpreationData("OpenLockSetItem"));
    EXPECT_FALSE(Get<engine::Image>(*lock, "Spot")->GetRaycastTarget());
    Press(*lock, 3);
    EXPECT_EQ(lock->NowIndex(), 1);

    // a new chapter object: placed, on cell 1, still shut
    auto* again = Make<LockMazeBase>(Maze(fields, spot));
    // Both saves are read under the same name: the SetItem flag puts the token in place and
    // OpenLockPos puts it on cell 1. The token has to be opaque before any frame runs.
    EXPECT_EQ(again->NowIndex(), 1);
    EXPECT_FLOAT_EQ(Get<engine::Image>(*again, "Token")->GetColor().a, 1.f);
    EXPECT_FALSE(Get<engine::Image>(*again, "Spot")->GetRaycastTarget());
    Press(*again, 1);
    EXPECT_TRUE(again->IsLockOpend());
}

TEST_F(BoardLocksTest, MazeSavedOnItsGoalWithoutTheFlagOpensWhenRestored) {
    // Only the position is stored. Set-up has to notice that cell 3 is the goal, open the lock and
    // write the missing flag; otherwise the maze would stand solved but shut.
    GameDataManager::SaveMissionData("OpenLockPos", "3");
    auto* lock = Make<LockMazeBase>(Maze());
    EXPECT_TRUE(lock->IsLockOpend());
    EXPECT_TRUE(GameDataManager::GetOpreationData("OpenLock"));
}

TEST_F(BoardLocksTest, MazeWithATrapOrAGoalOffTheBoardIsReported) {
    engine::Log::Clear();
    // cell 0 -> 2 down, and 2 is a dead end
    Make<LockMazeBase>(Maze("", "", 3, R"([{"m_CanMove": [false, true, false, true]},
                     {"m_CanMove": [false, true, true, false]}, {"m_CanMove": [false, false, false, false]},
                     {"m_CanMove": [true, false, false, false]}])"),
                       false);
    // The goal can still be reached through cell 1, so a check from the start cell alone would
    // pass this maze; cell 2 is a trap because the player can step in but not out.
    EXPECT_TRUE(engine::Log::Contains("cannot be reached from cell 2"));
    engine::Log::Clear();
    Make<LockMazeBase>(Maze("", "", 4), false);
    EXPECT_TRUE(engine::Log::Contains("m_FinishIndex 4 is not a cell"));
}

}  // namespace
