// The game machine in game time: a coin starts a blinking display of eight symbols and only its end
// switches the pads on; a wrong eighth entry flashes red and ends the turn; a new coin starts over
// without the old display's end switching anything on early; a right entry opens it for good; a
// skip during the display leaves the pads off.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "game/chapters/Pop4GameBox.h"
#include "tests/game_chapters_fair/FairLockFixture.h"

namespace {

std::string Machine(int places = 8) {
    std::string texts;
    std::string children = R"({"name": "Coin", "components": [{"type": "Image"}, {"type": "Button"}]})";
    for (int i = 0; i < places; ++i) {
        texts += std::string(i ? "," : "") + "\"@P" + std::to_string(i) + ":Text\"";
        children += ",{\"name\": \"P" + std::to_string(i) + "\", \"components\": [{\"type\": \"Text\"}]}";
    }
    return LockJson("Pop4GameBox", "\"m_CoinTrigger\": \"@Coin:Image\", \"m_Texts\": [" + texts + "]", 8,
                    children, "GameBox");
}

class Pop4GameBoxTest : public FairLockFixture {
protected:
    void SetUp() override {
        FairLockFixture::SetUp();
        Pop4GameBox::RandomSource = [this](int) {
            const int v = m_Draws.empty() ? 0 : m_Draws.front();
            if (!m_Draws.empty())
                m_Draws.pop_front();
            return v;
        };
    }
    void TearDown() override {
        Pop4GameBox::RandomSource = nullptr;
        FairLockFixture::TearDown();
    }
    void Coin(Pop4GameBox& box, std::deque<int> draws) {
        m_Draws = std::move(draws);
        Select("M4Coin");
        box.Btn_SetCoin();
    }
    static bool PadsOn(Pop4GameBox& box) {
        return Get<engine::Image>(box, "T0")->GetRaycastTarget() &&
               Get<engine::Image>(box, "T7")->GetRaycastTarget();
    }
    void Enter(Pop4GameBox& box, const std::vector<int>& pads) {
        for (int pad : pads) Press(box, pad);
    }
    std::deque<int> m_Draws;
};

const std::deque<int> kSequence = {3, 1, 4, 1, 5, 2, 6, 7};
const std::vector<int> kRight = {3, 1, 4, 1, 5, 2, 6, 7};

TEST_F(Pop4GameBoxTest, ThePadsWaitForTheEndOfTheDisplay) {
    auto* box = Make<Pop4GameBox>(Machine());
    EXPECT_FALSE(PadsOn(*box));
    Press(*box, 0);  // before any coin: nothing counts
    EXPECT_EQ(box->NowIndex(), 0);
    Coin(*box, kSequence);
    EXPECT_EQ(GameDataManager::GetMissionData("M4UseM4Coin", 0), 1);
    EXPECT_FALSE(m_Bag->HasItem("M4Coin"));
    EXPECT_EQ(Get<engine::Text>(*box, "P2")->GetText(), "Y");  // value 4
    Seconds(3.4f);
    EXPECT_FALSE(PadsOn(*box));
    Seconds(0.2f);
    EXPECT_TRUE(PadsOn(*box));
    EXPECT_FLOAT_EQ(Get<engine::Text>(*box, "P0")->GetColor().a, 0.f);  // the blinking ends invisible
}

TEST_F(Pop4GameBoxTest, AWrongEighthEntryFlashesRedAndEndsTheTurnUntilTheNextCoin) {
    auto* box = Make<Pop4GameBox>(Machine());
    Coin(*box, kSequence);
    Seconds(3.6f);
    Enter(*box, {3, 1, 4, 1, 5, 2, 6, 0});
    EXPECT_FALSE(box->IsLockOpend());
    EXPECT_EQ(Get<engine::Text>(*box, "P7")->GetText(), "↑");  // the eighth entry is shown too
    EXPECT_FALSE(PadsOn(*box));
    Frames(5);
    EXPECT_GT(Get<engine::Text>(*box, "P3")->GetColor().r, 0.5f);  // flashing red
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(Get<engine::Text>(*box, "P3")->GetColor().a, 0.f);
    // Entries after the turn ended are ignored, even sent by name.
    box->Btn_TriggerClick(7);
    EXPECT_FALSE(box->IsLockOpend());
    EXPECT_EQ(box->NowIndex(), 7);

    // A new coin, the right entry: open, the coin flag kept, and then nothing takes input.
    Coin(*box, kSequence);
    EXPECT_EQ(box->NowIndex(), 0);
    Seconds(3.6f);
    Enter(*box, kRight);
    EXPECT_TRUE(box->IsLockOpend());
    EXPECT_TRUE(GameDataManager::GetOpreationData("OpenGameBox"));
    EXPECT_TRUE(GameDataManager::GetOpreationData("M4UseM4Coin"));
    Select("M4Coin");
    box->Btn_SetCoin();
    EXPECT_TRUE(m_Bag->HasItem("M4Coin"));  // not swallowed by an open machine
}

TEST_F(Pop4GameBoxTest, ANewCoinRestartsTheDisplayAndTheOldOneCannotEnableThePads) {
    auto* box = Make<Pop4GameBox>(Machine());
    Coin(*box, {0, 0, 0, 0, 0, 0, 0, 0});
    Seconds(2.f);
    Coin(*box, kSequence);
    Seconds(2.f);  // the first display would have ended here
    EXPECT_FALSE(PadsOn(*box));
    Seconds(1.6f);
    EXPECT_TRUE(PadsOn(*box));
    Enter(*box, kRight);  // the second coin's sequence counts
    EXPECT_TRUE(box->IsLockOpend());
}

TEST_F(Pop4GameBoxTest, ASkipDuringTheDisplayLeavesThePadsOff) {
    auto* box = Make<Pop4GameBox>(Machine());
    Coin(*box, kSequence);
    Seconds(1.f);
    box->LockOpen();
    EXPECT_TRUE(GameDataManager::GetOpreationData("OpenGameBox"));
    Seconds(3.f);
    EXPECT_FALSE(PadsOn(*box));
    Enter(*box, kRight);
    EXPECT_EQ(box->NowIndex(), 0);
}

TEST_F(Pop4GameBoxTest, RestoredOpenItRecordsTheCoinAndTakesNoCoin) {
    GameDataManager::SaveOperationData("OpenGameBox");
    auto* box = Make<Pop4GameBox>(Machine());
    EXPECT_TRUE(box->IsLockOpend());
    EXPECT_TRUE(GameDataManager::GetOpreationData("M4UseM4Coin"));
    EXPECT_FALSE(Get<engine::Image>(*box, "Coin")->GetRaycastTarget());
}

TEST_F(Pop4GameBoxTest, TheBuildRejectsAMachineWithoutEightPlaces) {
    auto* box = Make<Pop4GameBox>(Machine(7), false);
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    box->CheckData(errors, warnings);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("8 places"), std::string::npos) << errors[0];
}

}  // namespace
