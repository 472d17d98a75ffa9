// The chat window as the player meets it: seen paragraphs stay closed, typing and the clicks
// that complete and advance lines, which side each speaker takes, the finish callback, and a
// chat replaced while it shows.
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/tween/RichTextTyping.h"
#include "tests/game_chat/ChatFixture.h"

namespace {

class ChatWindowTest : public ChatFixture {};

TEST_F(ChatWindowTest, SavedParagraphPlaysOnceAndUnsavedOnePlaysAgain) {
    AddParagraph("7", {"L0", "G0"});
    ASSERT_TRUE(Window_Chat::ChargeStartChat("7", true));
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(engine::Log::Contains("对话=============id:7=================="));
    Frames(1);
    Next();
    EXPECT_FALSE(GameDataManager::GetOpreationData("WatchChat7"));  // only recorded at the end
    Next();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(GameDataManager::GetOpreationData("WatchChat7"));
    // Written through: the chapter file has it after a reload.
    GameDataManager::GetMissionDatas(0);
    EXPECT_TRUE(GameDataManager::GetOpreationData("WatchChat7"));
    EXPECT_FALSE(Window_Chat::ChargeStartChat("7", true));
    EXPECT_FALSE(Shown());

    AddParagraph("8", {"L0"});
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Window_Chat::ChargeStartChat("8", false)) << round;
        Frames(1);
        Next();
        EXPECT_FALSE(Shown());
    }
    EXPECT_FALSE(GameDataManager::GetOpreationData("WatchChat8"));
}

TEST_F(ChatWindowTest, UnknownOrEmptyParagraphOpensNothing) {
    AddParagraph("Empty", {});
    for (const char* id : {"404", "Empty"}) {
        EXPECT_FALSE(Window_Chat::ChargeStartChat(id, true)) << id;
        EXPECT_FALSE(Shown()) << id;
    }
}

TEST_F(ChatWindowTest, FortyCharactersTypeInTwoSecondsAndAClickOnlyCompletesTheLine) {
    AddParagraph("1", {"Forty", "Rich"});
    Window_Chat::ChargeStartChat("1", true);
    m_Chat->Btn_ContentClick();  // the opening frame: clicks are ignored
    EXPECT_EQ(m_Chat->m_NowIndex, 0);
    Frames(1);
    EXPECT_TRUE(m_Chat->m_IsBegin);
    Seconds(1.f);
    EXPECT_LT(Content().size(), 40u);
    EXPECT_GT(Content().size(), 0u);
    Seconds(0.95f);
    EXPECT_TRUE(m_Chat->m_IsTypeWord);
    Seconds(0.1f);
    EXPECT_FALSE(m_Chat->m_IsTypeWord);
    EXPECT_EQ(Content(), std::string(40, 'x'));

    // The second line: tags are not typed, so 8 characters take 0.4 s.
    m_Chat->Btn_ContentClick();
    EXPECT_EQ(m_Chat->m_NowIndex, 2);
    Seconds(0.1f);
    m_Chat->Btn_ContentClick();  // completes only
    EXPECT_EQ(Content(), "<color=#C8553D>Key</color> here");
    EXPECT_FALSE(m_Chat->m_IsTypeWord);
    EXPECT_TRUE(Shown());
    m_Chat->Btn_ContentClick();  // after the last line: closes
    EXPECT_FALSE(Shown());

    GameDataManager::m_MissionDic = {};
    Window_Chat::ChargeStartChat("1", true);
    m_Chat->m_NowIndex = 1;  // straight to the rich line
    Frames(1);
    Seconds(0.35f);
    EXPECT_TRUE(m_Chat->m_IsTypeWord);
    Seconds(0.1f);
    EXPECT_FALSE(m_Chat->m_IsTypeWord);
}

TEST_F(ChatWindowTest, SpeakersKeepTheirSideAndANewOneTakesTheSideBeforeTheLast) {
    AddParagraph("2", {"L0", "L0", "G0", "V0", "L0", "V0"});
    Window_Chat::ChargeStartChat("2", true);
    Frames(1);
    Seconds(0.2f);
    // The first line goes to side 0.
    EXPECT_EQ(Label(0), "Leo");
    EXPECT_EQ(Portrait(0).GetSprite(), m_Boy);
    EXPECT_EQ(Portrait(0).GetColor(), engine::Color::White());
    EXPECT_EQ(Portrait(0).Owner().Rect().SizeDelta(), (engine::Vec2{280.f, 380.f}));  // native size
    EXPECT_FLOAT_EQ(PlateWidth(0), m_Chat->m_ChNameTexts[0]->PreferredWidth() + 60.f);
    EXPECT_EQ(Portrait(1).GetColor(), engine::Color::Clear());

    Next();  // Leo again: same side
    EXPECT_EQ(m_Chat->m_LastSide, 0);
    EXPECT_EQ(Portrait(0).GetColor(), engine::Color::White());

    Next();  // Mia: side 1, Leo greyed and his plate gone at once
    EXPECT_EQ(Label(1), "Mia");
    EXPECT_EQ(Portrait(1).GetSprite(), m_Girl);
    EXPECT_EQ(Portrait(0).GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1.f}));
    EXPECT_FLOAT_EQ(PlateWidth(0), 0.f);

    Next();  // the voice, a third speaker: Leo's side, no portrait
    EXPECT_EQ(m_Chat->m_LastSide, 0);
    EXPECT_EQ(Label(0), "Voice");
    EXPECT_EQ(Portrait(0).GetColor(), engine::Color::Clear());
    EXPECT_FALSE(Portrait(0).GetSprite());
    EXPECT_EQ(Portrait(1).GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1.f}));
    EXPECT_FLOAT_EQ(PlateWidth(1), 0.f);

    Next();  // Leo is no longer on screen: he takes Mia's side; the voice's plate closes
    EXPECT_EQ(m_Chat->m_LastSide, 1);
    EXPECT_FLOAT_EQ(PlateWidth(0), 0.f);
    EXPECT_EQ(Label(1), "Leo");
    EXPECT_EQ(Portrait(1).GetSprite(), m_Boy);

    Next();  // the voice again, still on side 0: never an inherited portrait
    EXPECT_EQ(Portrait(0).GetColor(), engine::Color::Clear());
    EXPECT_FALSE(Portrait(0).GetSprite());
    EXPECT_EQ(Portrait(1).GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1.f}));

    Next();  // closed: both sides empty, plates at width 0
    EXPECT_FALSE(Shown());
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(Label(side), "");
        EXPECT_FALSE(Portrait(side).GetSprite());
        EXPECT_FLOAT_EQ(PlateWidth(side), 0.f);
    }
    EXPECT_EQ(Content(), "");
    EXPECT_FALSE(m_Chat->CursorTween().IsPlaying());
}

TEST_F(ChatWindowTest, NamelessAndUnknownSpeakersShowNoPlate) {
    AddParagraph("3", {"N0", "Ghost", "Bad", "L0"});
    LanguageManager::Instance().m_TextDic["Ghost"] = "Boo.";
    AddLine("Bad", 9, "Hm.");
    Window_Chat::ChargeStartChat("3", true);
    Frames(1);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(PlateWidth(0), 0.f);
    EXPECT_FLOAT_EQ(PlateWidth(1), 0.f);
    Next();
    EXPECT_TRUE(engine::Log::Contains("chat line Ghost has no speaker"));
    EXPECT_FLOAT_EQ(PlateWidth(0) + PlateWidth(1), 0.f);
    Next();
    EXPECT_TRUE(engine::Log::Contains("chat line Bad has speaker 9"));
    EXPECT_FLOAT_EQ(PlateWidth(0) + PlateWidth(1), 0.f);
    Next();
    Seconds(0.2f);
    EXPECT_EQ(Portrait(m_Chat->m_LastSide).GetSprite(), m_Boy);
}

TEST_F(ChatWindowTest, FinishCallbackRunsOnceAfterTheFlagAndMayStartTheNextChat) {
    AddParagraph("A", {"L0"});
    AddParagraph("B", {"G0"});
    int aCalls = 0, bCalls = 0;
    bool flagWhenCalled = false;
    EXPECT_TRUE(Window_Chat::StartChat(
        "A",
        [&] {
            ++aCalls;
            flagWhenCalled = GameDataManager::GetOpreationData("WatchChatA");
            Window_Chat::StartChat(
                "B", [&] { ++bCalls; }, true);
        },
        true));
    Frames(1);
    Next();
    EXPECT_EQ(aCalls, 1);
    EXPECT_TRUE(flagWhenCalled);
    EXPECT_TRUE(Shown());  // B, started from A's callback
    EXPECT_EQ(m_Chat->m_ParagraphId, "B");
    Frames(1);
    Next();
    EXPECT_EQ(aCalls, 1);
    EXPECT_EQ(bCalls, 1);
    m_Chat->Close();  // a second close calls nothing again
    EXPECT_EQ(bCalls, 1);
}

TEST_F(ChatWindowTest, SeenParagraphNeverCallsItsCallbackNorReplacesTheRunningOne) {
    AddParagraph("A", {"L0"});
    AddParagraph("Seen", {"G0"});
    GameDataManager::SaveOperationData("WatchChatSeen");
    int running = 0, seen = 0;
    Window_Chat::StartChat(
        "A", [&] { ++running; }, true);
    Frames(1);
    EXPECT_TRUE(Window_Chat::StartChat(
        "Seen", [&] { ++seen; }, true));
    EXPECT_EQ(m_Chat->m_ParagraphId, "A");
    Next();
    EXPECT_EQ(running, 1);
    EXPECT_EQ(seen, 0);

    // SetFinishCallBack after a start (what an animation event does).
    int late = 0;
    AddParagraph("C", {"L0"});
    Window_Chat::ChargeStartChat("C", false);
    Window_Chat::SetFinishCallBack([&] { ++late; });
    Frames(1);
    Next();
    EXPECT_EQ(late, 1);
}

TEST_F(ChatWindowTest, NewChatWhileOneShowsDropsTheOldOneWithoutItsFlagOrCallback) {
    AddParagraph("Old", {"Forty", "L0"});
    AddParagraph("New", {"G0", "V0"});
    int oldCalls = 0;
    Window_Chat::StartChat(
        "Old", [&] { ++oldCalls; }, true);
    Frames(1);
    Seconds(0.5f);
    ASSERT_TRUE(m_Chat->m_IsTypeWord);
    Window_Chat::ChargeStartChat("New", true);
    Frames(1);
    Seconds(1.f);
    EXPECT_EQ(Content(), "Stay calm.");  // the old typing never writes into the new line
    EXPECT_EQ(m_Chat->m_NowIndex, 1);

    // Two starts in one frame: the second one plays from its first line.
    Window_Chat::ChargeStartChat("Old", true);
    Window_Chat::ChargeStartChat("New", true);
    Frames(1);
    EXPECT_EQ(m_Chat->m_NowIndex, 1);
    Next();
    Next();
    Next();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(oldCalls, 0);
    EXPECT_FALSE(GameDataManager::GetOpreationData("WatchChatOld"));
    EXPECT_TRUE(GameDataManager::GetOpreationData("WatchChatNew"));
}

TEST_F(ChatWindowTest, WithoutAWindowNothingStarts) {
    WindowManager::Instance()->m_WindowDic.erase(WindowName::Window_Chat);
    engine::SceneObject::Destroy(&m_Chat->Owner());
    Frames(1);
    AddParagraph("A", {"L0"});
    int calls = 0;
    EXPECT_FALSE(Window_Chat::ChargeStartChat("A", true));
    EXPECT_TRUE(Window_Chat::StartChat(
        "A", [&] { ++calls; }, true));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Window_Chat::m_FinishedCallBack);
}

}  // namespace
