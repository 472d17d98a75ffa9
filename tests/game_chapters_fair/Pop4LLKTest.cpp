// The matching board: equal kinds match anywhere, another kind moves the selection, the same tile
// twice clears it; the last pair opens the board; an unfinished board is dealt afresh and an opened
// one comes back empty; the build rejects a board that is short of tiles or pictures.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/chapters/Pop4LLK.h"
#include "tests/game_chapters_fair/FairLockFixture.h"

namespace {

std::string Board(int tiles = 70, int sprites = 14) {
    std::string list;
    for (int i = 0; i < sprites; ++i) list += std::string(i ? "," : "") + "null";
    return LockJson("Pop4LLK", "\"m_LLKSprites\": [" + list + "]", tiles, "", "LLK");
}

class Pop4LLKTest : public FairLockFixture {
protected:
    static bool Gone(Pop4LLK& board, int tile) {
        auto* image = Get<engine::Image>(board, "T" + std::to_string(tile));
        return !image->GetRaycastTarget();
    }
    static engine::Color Tint(Pop4LLK& board, int tile) {
        return Get<engine::Image>(board, "T" + std::to_string(tile))->GetColor();
    }
    // Every pair of the fixed deal, in tile order.
    static std::vector<std::pair<int, int>> Pairs() {
        std::map<int, int> open;
        std::vector<std::pair<int, int>> pairs;
        for (int i = 0; i < Pop4LLK::kTileCount; ++i) {
            const int kind = Pop4LLK::kStartKeys[static_cast<std::size_t>(i)];
            auto found = open.find(kind);
            if (found == open.end()) {
                open[kind] = i;
            } else {
                pairs.emplace_back(found->second, i);
                open.erase(found);
            }
        }
        EXPECT_TRUE(open.empty()) << "every kind must come in pairs";
        return pairs;
    }
};

TEST_F(Pop4LLKTest, SelectingMatchingAndMovingTheSelection) {
    auto* board = Make<Pop4LLK>(Board());
    // Tiles 0 and 17 are both kind 0, far apart; tile 1 is kind 4.
    Press(*board, 0);
    EXPECT_EQ(board->NowSelect(), 0);
    EXPECT_LT(Tint(*board, 0).r, 1.f);
    Press(*board, 0);  // the same tile again clears the selection
    EXPECT_EQ(board->NowSelect(), -1);
    EXPECT_FLOAT_EQ(Tint(*board, 0).r, 1.f);
    Press(*board, 0);
    Press(*board, 1);  // another kind: the selection moves
    EXPECT_EQ(board->NowSelect(), 1);
    EXPECT_FLOAT_EQ(Tint(*board, 0).r, 1.f);
    EXPECT_LT(Tint(*board, 1).r, 1.f);
    Press(*board, 0);
    Press(*board, 17);
    EXPECT_EQ(board->NowSelect(), -1);
    EXPECT_TRUE(Gone(*board, 0));
    EXPECT_TRUE(Gone(*board, 17));
    EXPECT_EQ(board->Keys()[0], -1);
    board->Btn_TriggerClick(0);  // a removed tile sent by name changes nothing
    EXPECT_EQ(board->NowSelect(), -1);
    EXPECT_FALSE(board->IsLockOpend());
}

TEST_F(Pop4LLKTest, TheLastPairOpensTheBoardAndAnOpenedBoardComesBackEmpty) {
    auto* board = Make<Pop4LLK>(Board());
    const auto pairs = Pairs();
    ASSERT_EQ(pairs.size(), 35u);
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        EXPECT_FALSE(board->IsLockOpend()) << "open before pair " << p;
        Press(*board, pairs[p].first);
        Press(*board, pairs[p].second);
    }
    EXPECT_TRUE(board->IsLockOpend());
    EXPECT_TRUE(GameDataManager::GetOpreationData("OpenLLK"));

    auto* again = Make<Pop4LLK>(Board());
    EXPECT_TRUE(again->IsLockOpend());
    for (int tile : {0, 33, 69}) {
        EXPECT_TRUE(Gone(*again, tile));
        EXPECT_FLOAT_EQ(Tint(*again, tile).a, 0.f);
    }
}

TEST_F(Pop4LLKTest, AnUnfinishedBoardIsDealtAfresh) {
    auto* board = Make<Pop4LLK>(Board());
    Press(*board, 0);
    Press(*board, 17);
    auto* again = Make<Pop4LLK>(Board());
    EXPECT_FALSE(again->IsLockOpend());
    EXPECT_FALSE(Gone(*again, 0));
    EXPECT_EQ(again->Keys(), Pop4LLK::kStartKeys);
}

TEST_F(Pop4LLKTest, TheBuildRejectsAShortBoard) {
    struct Case {
        int tiles;
        int sprites;
        const char* fault;
    };
    for (const Case& c : {Case{69, 14, "70 tiles"}, Case{70, 13, "14 tile pictures"}}) {
        auto* board = Make<Pop4LLK>(Board(c.tiles, c.sprites), false);
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
        board->CheckData(errors, warnings);
        ASSERT_EQ(errors.size(), 1u) << c.fault;
        EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
    }
}

}  // namespace
