// Hints and skips as the player meets them: the catalogue's prices, captions and bought list
// (across a reload of "GameTips"), the viewer's purchases and paging, the HUD's skip button with
// a lock's skip offer, the free-gold rules and the click effect.
#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

#include "engine/input/EventSystem.h"
#include "game/data/FileManager.h"
#include "game/data/GameDataManager.h"
#include "game/hints/ComponentSkip.h"
#include "game/hints/HintTableReader.h"
#include "game/locks/LockBase.h"
#include "tests/game_hints/HintsFixture.h"
#include "tests/game_locks/LockFixture.h"

namespace {

using engine::Log;

// The tests call the button handlers directly, then read gold, label texts, log lines and save
// files. The catalogue and the viewer share one bought list: AddUnLock writes it to "GameTips",
// and another Init reads it back as a restart would. The skip tests build their own HUD and a
// hidden lock, and showing the lock is what makes the offer. Work that is polled once a frame
// needs Frames before it can be checked.
std::string ReadSave(const std::string& name) {
    return FileManager::ReadFile(name);
}

// ---------------------------------------------------------------- catalogue

class CatalogueTest : public HintsFixture {};

TEST_F(CatalogueTest, PricesFollowThePurchaseType) {
    struct Case {
        IAPTYPE type;
        int hint, skip;
    };
    // The Free type has prices of its own, 1 for each of these two; the other three types share
    // the price of 3.
    for (const Case& c : {Case{IAPTYPE::Free, 1, 1}, Case{IAPTYPE::None, 3, 3}, Case{IAPTYPE::Dravo, 3, 3},
                          Case{IAPTYPE::AiBei, 3, 3}}) {
        VeltrixSDK::Instance()->m_IAPtype = c.type;
        EXPECT_EQ(m_Tips->GetTipInfoByID("1_2")->Gold(), c.hint) << static_cast<int>(c.type);
        EXPECT_EQ(m_Skips->GetSkipGold("S1"), c.skip) << static_cast<int>(c.type);
    }
    // No row gives -1, which cannot be mistaken for a price, since 0 is a valid one.
    EXPECT_EQ(m_Skips->GetSkipGold("Unknown"), -1);
    // S1 had a price until now, so the -1 below shows that a failed load also drops the rows of
    // the table before it.
    m_Skips->InitText(std::string(R"({"skipConfig":[{"ID":"S1","UseGold":"3"}]})"));
    EXPECT_TRUE(Log::Contains("跳过配置文件错误!"));
    EXPECT_EQ(m_Skips->GetSkipGold("S1"), -1);
}

TEST_F(CatalogueTest, CaptionsByLanguageAndChaptersById) {
    // The fixture's table has the three first columns only: the other languages read English.
    for (auto [code, text] : std::vector<std::pair<int, std::string>>{
             {1, "中"}, {2, "en"}, {3, "en"}, {4, "en"}, {5, "en"}, {6, "日"}, {7, "en"}}) {
        // The caption is chosen when it is asked for, so a change of language needs no reload of
        // the table.
        GameDataManager::SetLanguage(code);
        EXPECT_EQ(m_Tips->GetTipWord("1_1"), text) << code;
    }
    // A hint with no caption row gives empty text in place of an error.
    EXPECT_EQ(m_Tips->GetTipWord("1_2"), "");
    // The chapter is the number before the first underscore, so "5_10_b" gives 5 and "3" alone
    // gives 3. An ID that does not start with a number gives 0.
    for (auto [id, chapter] :
         std::vector<std::pair<std::string, int>>{{"1_2", 1}, {"5_10_b", 5}, {"3", 3}, {"x_1", 0}, {"", 0}})
        EXPECT_EQ(TipsInfo::MissionIdOf(id), chapter) << id;
    EXPECT_EQ(m_Tips->GetNowMissionAllTipsInfo(1).size(), 3u);
    EXPECT_TRUE(m_Tips->GetNowMissionAllTipsInfo(4).empty());
    EXPECT_TRUE(m_Tips->GetMissionAreadyBuyTips(4).empty());
}

// A table with every language column gives each language its own caption; an empty one still
// reads English.
TEST_F(CatalogueTest, EachLanguageReadsItsOwnColumn) {
    m_Tips->InitTipWord(std::string(
        R"({"tipsword":[{"ID":"1_1","TextCN":"中","TextEN":"en","TextJP":"日","TextDE":"de","TextRU":"ru",)"
        R"("TextFR":"fr","TextKO":"한"},{"ID":"1_2","TextCN":"中","TextEN":"en2","TextJP":"日","TextDE":"",)"
        R"("TextRU":"ru2","TextFR":"fr2","TextKO":"한2"}]})"));
    // Only code 3 falls back for the second hint: its TextDE is empty, so "en2" is read, while the
    // first hint still gives "de".
    for (auto [code, first, second] :
         std::vector<std::tuple<int, std::string, std::string>>{{1, "中", "中"},
                                                                {2, "en", "en2"},
                                                                {3, "de", "en2"},
                                                                {4, "ru", "ru2"},
                                                                {5, "fr", "fr2"},
                                                                {6, "日", "日"},
                                                                {7, "한", "한2"}}) {
        GameDataManager::SetLanguage(code);
        EXPECT_EQ(m_Tips->GetTipWord("1_1"), first) << code;
        EXPECT_EQ(m_Tips->GetTipWord("1_2"), second) << code;
    }
    // A new column of the wrong kind is a broken table, as any other.
    m_Tips->InitTipWord(
        std::string(R"({"tipsword":[{"ID":"1_1","TextCN":"a","TextEN":"b","TextJP":"c","TextKO":1}]})"));
    EXPECT_TRUE(Log::Contains("tipsword[0].TextKO: must be a string"));
    // Language 7 is still set from the loop, yet not even the English "b" is read: one bad column
    // refuses the whole table.
    EXPECT_EQ(m_Tips->GetTipWord("1_1"), "");
}

TEST_F(CatalogueTest, BoughtListIsSortedAtLoadAndKeptAcrossAReload) {
    FileManager::WriteFile("GameTips", R"({"target":["1_2","2_1","1_10","9_9","1_1"]})");
    m_Tips->Init(std::string(kTips));
    // The order is that of text, not of numbers: "1_10" comes before "1_2" because '1' sorts
    // before '2' at the third character.
    EXPECT_EQ(m_Tips->GameTips(), (std::vector<std::string>{"1_1", "1_10", "1_2", "2_1", "9_9"}));
    // A bought ID without a row still counts for its chapter in the catalogue.
    EXPECT_EQ(m_Tips->GetMissionAreadyBuyTips(1), (std::vector<std::string>{"1_1", "1_10", "1_2"}));
    // Buying a hint already owned still returns true; false is the answer when the record could
    // not be saved.
    EXPECT_TRUE(m_Tips->AddUnLock("1_3"));
    EXPECT_TRUE(m_Tips->AddUnLock("1_3"));  // twice: logged, not written again
    EXPECT_TRUE(Log::Contains("=====当前提示已经购买过了:1_3======"));
    // Loading again replaces the list in memory, so 1_3 can only come from the file.
    m_Tips->Init(std::string(kTips));
    EXPECT_EQ(m_Tips->GetMissionAreadyBuyTips(1), (std::vector<std::string>{"1_1", "1_10", "1_2", "1_3"}));
}

TEST_F(CatalogueTest, ClearingOneChapterKeepsTheOthersAndWritesAtOnce) {
    m_Tips->AddUnLock("2_1");
    m_Tips->AddUnLock("1_1");
    // Nothing saves explicitly after this. If the clear changed memory alone, the Init below would
    // bring 1_1 back from the file.
    m_Tips->ClearMissionData(1);
    m_Tips->Init(std::string(kTips));
    EXPECT_EQ(m_Tips->GameTips(), (std::vector<std::string>{"2_1"}));
}

TEST_F(CatalogueTest, DamagedBoughtListIsKeptAsideAndAFailedWriteRecordsNothing) {
    // The text is cut off in the middle of the array, as a broken write might leave it. The list
    // then starts empty and the bad file is kept under another name.
    FileManager::WriteFile("GameTips", "{\"target\": [1, ");
    m_Tips->Init(std::string(kTips));
    EXPECT_TRUE(m_Tips->GameTips().empty());
    EXPECT_TRUE(std::filesystem::exists(m_Dir / "GameTips.damaged"));

    // With this hook returning true, each write fails before its rename. The purchase must then be
    // missing from memory too, or it would vanish at the next load.
    FileManager::FailBeforeRename = [](const std::string&) { return true; };
    EXPECT_FALSE(m_Tips->AddUnLock("1_1"));
    FileManager::FailBeforeRename = nullptr;
    EXPECT_FALSE(m_Tips->IsUnLock("1_1"));
}

TEST_F(CatalogueTest, UnreadableBoughtListIsLeftAloneAndNothingIsRecordedOverIt) {
    // A folder under the save's name exists but cannot be read as a file. That differs from
    // damaged text: what is there may still be good, so it is neither moved aside nor replaced.
    std::filesystem::create_directory(m_Dir / "GameTips");
    m_Tips->Init(std::string(kTips));
    EXPECT_TRUE(m_Tips->GameTips().empty());
    EXPECT_FALSE(m_Tips->AddUnLock("1_1"));  // no hint is sold that could not be kept
    // Clearing writes the list as well, so it has to respect the unreadable save just as a
    // purchase does.
    m_Tips->ClearData();
    EXPECT_TRUE(std::filesystem::is_directory(m_Dir / "GameTips"));
    EXPECT_FALSE(std::filesystem::exists(m_Dir / "GameTips.damaged"));
}

TEST_F(CatalogueTest, BrokenHintTableOffersNothing) {
    FileManager::WriteFile("GameTips", R"({"target":["1_1"]})");
    m_Tips->Init(std::string(R"({"tipConfig":[{"id":"1_1"}]})"));
    EXPECT_TRUE(Log::Contains("提示配置文件错误!"));
    EXPECT_TRUE(m_Tips->GetNowMissionAllTipsInfo(1).empty());
    // The save lists 1_1, but the bought list stays empty when the hint table itself cannot be
    // read.
    EXPECT_TRUE(m_Tips->GameTips().empty());
    // This is valid JSON of the wrong shape: the table must be an object holding "tipsword", not a
    // bare array.
    m_Tips->InitTipWord(std::string("[]"));
    EXPECT_TRUE(Log::Contains("提示多语言配置文件错误!"));
}

// ---------------------------------------------------------------- viewer

class ViewerTest : public HintsFixture {
protected:
    // The frame after opening lets the window do its first update before a test looks at it.
    void Open() {
        Window_AlreadyBuyTip::OpenWindow();
        Frames(1);
    }
    // The label under the picture carries the ID of the hint on view, so tests compare it with IDs
    // such as "1_1".
    std::string Shown() const { return m_Viewer->m_PicName->GetText(); }
};

TEST_F(ViewerTest, FirstBuyAtExactlyThePriceAndRefusedAtZeroGold) {
    // 1_1 costs 2 under the fixture's purchase type, so the balance just covers it and ends at 0.
    GameDataManager::SetGold(2);
    Open();
    EXPECT_TRUE(Panel("FirstBuyPanel"));
    EXPECT_FALSE(Panel("TipsPanel"));
    EXPECT_EQ(m_Viewer->m_firstBuyBtnText->GetText(), "2");
    int refreshes = 0;
    NotificationCenter::Instance().addObserver([&](const std::any&) { ++refreshes; }, this,
                                               NotificationName::RefreshGlod);
    m_Viewer->Btn_FirstPanelBuyTip();
    EXPECT_EQ(GameDataManager::Gold(), 0);
    // One purchase sends one refresh, and the HUD's total on the next line has already followed
    // it.
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(m_Hud->m_TotalGold->GetText(), "0");
    EXPECT_EQ(ReadSave("GameTips"), R"({"target":["1_1"]})");
    EXPECT_TRUE(Panel("TipsPanel"));
    EXPECT_EQ(Shown(), "1_1");

    // With 0 gold the first purchase is refused even for a free hint.
    m_Tips->ClearData();
    VeltrixSDK::Instance()->m_IAPtype = IAPTYPE::Free;
    // Closing and opening again makes the viewer choose its panel anew, now from an emptied bought
    // list and the Free prices.
    m_Viewer->Close();
    Open();
    EXPECT_EQ(m_Viewer->m_firstBuyBtnText->GetText(), "0");
    // The label shows a price of 0, so comparing price with balance would let this through. The
    // first purchase therefore also needs a balance above 0.
    m_Viewer->Btn_FirstPanelBuyTip();
    EXPECT_TRUE(Log::Contains("dialog: not enough gold"));
    EXPECT_FALSE(m_Viewer->Owner().ActiveSelf());
    EXPECT_TRUE(m_Tips->GameTips().empty());
}

// The record is written before the gold is taken, so a failed write costs nothing: the balance
// stays at 5. The second press saves the hint and takes its price of 2, which leaves 3.
TEST_F(ViewerTest, AHintIsChargedOnlyOnceItsRecordIsWritten) {
    GameDataManager::SetGold(5);
    Open();
    // "GameTips" cannot be written: nothing recorded, nothing charged.
    FileManager::FailBeforeRename = [](const std::string& path) {
        // Only paths holding "GameTips" fail, so gold could still be saved and an early charge
        // would show up.
        return path.find("GameTips") != std::string::npos;
    };
    m_Viewer->Btn_FirstPanelBuyTip();
    FileManager::FailBeforeRename = nullptr;
    EXPECT_FALSE(m_Tips->IsUnLock("1_1"));
    EXPECT_EQ(GameDataManager::Gold(), 5);
    // Once it can be written, the same press records and charges.
    m_Viewer->Btn_FirstPanelBuyTip();
    EXPECT_EQ(GameDataManager::Gold(), 3);
    EXPECT_EQ(m_Tips->GameTips(), (std::vector<std::string>{"1_1"}));
}

TEST_F(ViewerTest, PagingPastTheEndBuysAndTheLastHintHidesNextOnTheFollowingPress) {
    GameDataManager::SetGold(10);
    m_Tips->AddUnLock("1_1");
    Open();
    EXPECT_EQ(Shown(), "1_1");
    EXPECT_TRUE(Active(m_Viewer->m_NextBuyImage));
    // The label gives the price of the next hint not yet bought: 3 for 1_2, then 1 for 1_3, which
    // takes the balance from 10 to 7 to 6.
    EXPECT_EQ(m_Viewer->m_NextTipGold->GetText(), "3");
    m_Viewer->OnBtnNextTouch();  // buys 1_2 for 3
    EXPECT_EQ(Shown(), "1_2");
    EXPECT_EQ(GameDataManager::Gold(), 7);
    EXPECT_EQ(m_Viewer->m_NextTipGold->GetText(), "1");
    m_Viewer->OnBtnNextTouch();  // buys 1_3, the last offer
    EXPECT_EQ(Shown(), "1_3");
    EXPECT_EQ(GameDataManager::Gold(), 6);
    // With nothing left to sell the price picture goes at once, but the Next button stays until a
    // further press finds no hint to show.
    EXPECT_FALSE(Active(m_Viewer->m_NextBuyImage));
    EXPECT_TRUE(Active(m_Viewer->m_BtnNextImage));
    m_Viewer->OnBtnNextTouch();  // nothing left: only hides the button
    EXPECT_FALSE(Active(m_Viewer->m_BtnNextImage));
    EXPECT_EQ(Shown(), "1_3");
    EXPECT_EQ(GameDataManager::Gold(), 6);
    EXPECT_EQ(m_Tips->GameTips(), (std::vector<std::string>{"1_1", "1_2", "1_3"}));
    // Going back costs nothing and still works after Next has been hidden.
    m_Viewer->OnBtnPreTouch();
    EXPECT_EQ(Shown(), "1_2");
}

TEST_F(ViewerTest, TooLittleGoldForTheNextOfferClosesWithTheNotice) {
    // The next hint costs 3, one more than the balance. The press must leave both the gold and the
    // list as they were.
    GameDataManager::SetGold(2);
    m_Tips->AddUnLock("1_1");
    Open();
    m_Viewer->OnBtnNextTouch();
    EXPECT_TRUE(Log::Contains("dialog: not enough gold"));
    EXPECT_EQ(GameDataManager::Gold(), 2);
    EXPECT_EQ(m_Tips->GameTips(), (std::vector<std::string>{"1_1"}));
    EXPECT_FALSE(m_Viewer->Owner().ActiveSelf());
}

TEST_F(ViewerTest, EntryStopsAtTheFirstUnsolvedHintAndSkipsUnknownIds) {
    m_Tips->AddUnLock("1_0");  // no row: left out of the viewer, kept in the file
    m_Tips->AddUnLock("1_1");
    m_Tips->AddUnLock("1_2");
    // This operation solves 1_1, so the viewer passes over it and opens on 1_2, the first bought
    // hint still unsolved.
    GameDataManager::SaveOperationData("OpA");
    Open();
    EXPECT_EQ(m_Viewer->nowMisAreadyBuyTipIDs, (std::vector<std::string>{"1_1", "1_2"}));
    EXPECT_EQ(Shown(), "1_2");
    // The Previous button is up because 1_1 comes before the hint on view.
    EXPECT_TRUE(Active(m_Viewer->m_BtnPreImage));
    EXPECT_TRUE(m_Tips->IsUnLock("1_0"));
}

TEST_F(ViewerTest, NoChapterOnScreenClosesAtOnce) {
    // The viewer lists the hints of the chapter being played; without one it has nothing to show
    // and closes during Open.
    m_Missions->m_MissionNow = nullptr;
    Open();
    EXPECT_FALSE(m_Viewer->Owner().ActiveSelf());
}

// ---------------------------------------------------------------- skips

class SkipTest : public LockFixture {
protected:
    void SetUp() override {
        LockFixture::SetUp();
        // Cleared before the HUD is built, so that observers the HUD adds are kept.
        NotificationCenter::Instance().Clear();
        VeltrixSDK::Instance()->m_IAPtype = IAPTYPE::Dravo;
        SkipManager::Instance()->InitText(std::string(kSkips));
        engine::SceneObject* root = m_Root->WindowPanel(Depth::Down)->CreateChild("Window_Common");
        m_Hud = root->AddComponent<Window_Common>();
        m_Hud->m_SkipBtn = root->CreateChild("Skip");
        m_Hud->m_SkipNumText = root->CreateChild("Price")->AddComponent<engine::Text>();
        // The window is put into the manager's table by hand, because it is built here and not
        // opened through the manager. Code that looks up Window_Common by name then finds this
        // HUD.
        WindowManager::Instance()->m_WindowDic[WindowName::Window_Common] = m_Hud;
        m_Hud->Init(WindowName::Window_Common);
        // Locks reach the HUD through this hook. It captures the fixture, so TearDown drops it
        // first.
        LockBase::HideSkipBtn = [this] { m_Hud->HideSkipBtn(); };
    }
    void TearDown() override {
        LockBase::HideSkipBtn = nullptr;
        NotificationCenter::Instance().Clear();
        LockFixture::TearDown();
    }
    // A one-wheel lock with its skip, its popup hidden until Show.
    LockBase* MakeLock(const std::string& pre, const std::string& skipId = "S1") {
        LockBase* lock =
            Make(LockJson("LockTextBase", R"("m_Key": [1], "m_MaxKey": 10, "m_Texts": ["@W0:Text"])", 1,
                          R"({"name": "W0", "components": [{"type": "Text", "m_Text": "0"}]})"));
        // The popup is hidden before ComponentSkip is added, so its lock, operation and skip ID
        // are all set before it first becomes active. The test shows the popup itself, and that is
        // when the offer is made.
        lock->Owner().SetActive(false);
        m_Skip = lock->Owner().AddComponent<ComponentSkip>();
        m_Skip->m_Lock = lock;
        m_Skip->m_NeedPreOperation = pre;
        m_Skip->SkipID = skipId;
        return lock;
    }
    // Both parts must hold: the button is visible and the HUD has a skip to run when it is
    // pressed.
    bool Offered() const { return m_Hud->m_SkipBtn->ActiveSelf() && m_Hud->HasSkip(); }

    Window_Common* m_Hud = nullptr;
    ComponentSkip* m_Skip = nullptr;
};

TEST_F(SkipTest, ExactlyThePriceSkipsOnceAndLeavesZero) {
    LockBase* lock = MakeLock("");
    // S1 costs 3 under the purchase type chosen in SetUp, so the balance pays for one skip and no
    // more.
    GameDataManager::SetGold(3);
    lock->Owner().SetActive(true);
    ASSERT_TRUE(Offered());
    EXPECT_EQ(m_Hud->m_SkipNumText->GetText(), "x3");
    m_Hud->Btn_Skip();
    m_Hud->Btn_Skip();  // the same frame: nothing left to pay for
    EXPECT_TRUE(lock->IsLockOpend());
    EXPECT_EQ(GameDataManager::Gold(), 0);
    // A skip opens the lock the way solving it does, with the operation saved, so it stays open
    // later.
    EXPECT_TRUE(GameDataManager::GetOpreationData("OpenLock"));
    EXPECT_FALSE(Offered());
    // Shown again, an open lock offers nothing and its component switches off.
    lock->Owner().SetActive(false);
    lock->Owner().SetActive(true);
    EXPECT_FALSE(Offered());
    EXPECT_FALSE(m_Skip->Enabled());
}

TEST_F(SkipTest, ALockOpenedWhileItsOfferShowsIsNotCharged) {
    LockBase* lock = MakeLock("");
    GameDataManager::SetGold(5);
    lock->Owner().SetActive(true);
    ASSERT_TRUE(Offered());
    LockBase::HideSkipBtn = nullptr;  // the offer outlives the opening (solved by another path)
    lock->LockOpen();
    ASSERT_TRUE(m_Hud->m_SkipBtn->ActiveSelf());
    // The press looks at the lock again before it takes gold. The balance of 5 would cover the
    // price, so only that check keeps it from being charged.
    m_Hud->Btn_Skip();
    EXPECT_EQ(GameDataManager::Gold(), 5);
    EXPECT_TRUE(Log::Contains("is no longer needed; nothing charged"));
    EXPECT_FALSE(Offered());
}

TEST_F(SkipTest, TooLittleGoldOrAMissingPriceChangesNothing) {
    LockBase* lock = MakeLock("");
    GameDataManager::SetGold(2);
    lock->Owner().SetActive(true);
    m_Hud->Btn_Skip();
    EXPECT_TRUE(Log::Contains("dialog: not enough gold"));
    EXPECT_FALSE(lock->IsLockOpend());
    EXPECT_EQ(GameDataManager::Gold(), 2);
    // A refused press leaves the offer up, so the player can get gold and press again; hiding the
    // popup is what withdraws it.
    EXPECT_TRUE(Offered());
    lock->Owner().SetActive(false);
    EXPECT_FALSE(Offered());

    // A skip without a row has the price -1. It is never offered, and pressing the button then
    // does nothing.
    m_Skip->SkipID = "NoRow";
    lock->Owner().SetActive(true);
    EXPECT_FALSE(Offered());
    m_Hud->Btn_Skip();
    EXPECT_EQ(GameDataManager::Gold(), 2);
}

TEST_F(SkipTest, APreOperationDoneWhileShownOffersOnTheNextFrame) {
    LockBase* lock = MakeLock("OpPre");
    lock->Owner().SetActive(true);
    Frames(2);
    EXPECT_FALSE(Offered());
    GameDataManager::SaveOperationData("OpPre");
    EXPECT_FALSE(Offered());
    // Saving the operation does not tell the skip component; it checks once a frame, so the button
    // comes up a frame later.
    Frames(1);
    EXPECT_TRUE(Offered());
}

TEST_F(SkipTest, ClosingBeforeThePreOperationLeavesTheHudUntouched) {
    LockBase* lock = MakeLock("OpPre");
    int calls = 0;
    // This offer does not come from the lock's own component, which is still waiting for "OpPre".
    m_Hud->ShowSkip("S1", [&calls] { ++calls; });  // another puzzle's offer on show
    lock->Owner().SetActive(true);
    Frames(1);
    // Closing may withdraw only an offer the component made itself; hiding the button regardless
    // would remove the other puzzle's.
    lock->Owner().SetActive(false);
    EXPECT_TRUE(Offered());
    GameDataManager::SaveOperationData("OpPre");
    // A closed popup no longer watches for its operation, so these frames must not replace the
    // offer. The count of 0 shows that the other skip was not run either.
    Frames(2);
    EXPECT_TRUE(Offered());
    EXPECT_EQ(calls, 0);
}

// ---------------------------------------------------------------- HUD

class HudTest : public HintsFixture {};

TEST_F(HudTest, FreeGoldRefusesAboveTheDailyLimit) {
    struct Case {
        IAPTYPE type;
        int count;
        bool refused;
        bool hidden;
    };
    // The limit itself is still allowed: 20 videos pass and 21 are refused for Dravo, 10 and 11
    // for AiBei. Past the limit only Dravo also hides the button. Free hides it at 30 without
    // refusing.
    for (const Case& c : {Case{IAPTYPE::Dravo, 20, false, false}, Case{IAPTYPE::Dravo, 21, true, true},
                          Case{IAPTYPE::AiBei, 10, false, false}, Case{IAPTYPE::AiBei, 11, true, false},
                          Case{IAPTYPE::Free, 30, false, true}}) {
        // The log is searched for whole messages, so a line left by the row before would count for
        // this one.
        Log::Clear();
        VeltrixSDK::Instance()->m_IAPtype = c.type;
        GameDataManager::SetAdCount(c.count);
        // An earlier row may have hidden the button, so it is shown again before Notify decides.
        m_Hud->m_FreeGoldBtn->SetActive(true);
        m_Hud->Notify();
        EXPECT_EQ(!m_Hud->m_FreeGoldBtn->ActiveSelf(), c.hidden) << c.count;
        // The handler is called even when the button is hidden, because the refusal has to hold by
        // itself.
        m_Hud->Btn_FreeGold();
        EXPECT_EQ(Log::Contains("dialog: daily video limit reached"), c.refused) << c.count;
        EXPECT_EQ(Log::Contains("dialog: watch a video for 1 gold"), !c.refused) << c.count;
    }
}

TEST_F(HudTest, RefreshHidesButtonsByTheSettings) {
    m_Hud->Notify();
    EXPECT_TRUE(m_Hud->m_GiftBuyBtn->ActiveSelf());
    // Bought, the guide not finished: the button would open a window that sells nothing.
    GameDataManager::SaveSetting("BuyGift", "1");
    GameDataManager::SaveSetting("Mission2Finish", "1");
    GameDataManager::SetGold(7);
    // The refresh goes through the notification centre this time, so it also proves that the HUD
    // listens for it.
    NotificationCenter::Instance().DoNotificationCenter(NotificationName::RefreshGlod);
    EXPECT_FALSE(m_Hud->m_GiftBuyBtn->ActiveSelf());
    EXPECT_FALSE(m_Hud->m_FreeGoldBtn->ActiveSelf());
    EXPECT_EQ(m_Hud->m_TotalGold->GetText(), "7");
}

TEST_F(HudTest, ClickEffectOnlyOnEmptyScreen) {
    engine::EventSystem* events = engine::EventSystem::Current();
    m_Root->HidePops();  // no popup frame in the way
    Frames(1);
    // A press that lands on a button belongs to that button and gives no effect.
    events->PointerDown(-1, {400.f, 250.f});  // the free-gold button
    events->PointerUp(-1, {400.f, 250.f});
    // The HUD notices a press during its update, so the count is read a frame later.
    Frames(1);
    EXPECT_EQ(m_Hud->ClickEffects(), 0);
    events->PointerDown(-1, {0.f, 0.f});
    events->PointerUp(-1, {0.f, 0.f});
    Frames(1);
    EXPECT_EQ(m_Hud->ClickEffects(), 1);
    EXPECT_EQ(m_Hud->m_ClickEffectTrans->Owner().Rect().AnchoredPosition().x, 0.f);
}

// ---------------------------------------------------------------- table reading

TEST(HintTableReaderTest, KeysAndTypesAreExact) {
    // The same list serves both reads; it is still empty after the good table, so the text below
    // comes from the skip table alone.
    HintTableReader::Problems problems;
    EXPECT_TRUE(HintTableReader::ReadTipData(kTips, problems));
    EXPECT_TRUE(problems.empty());
    // The row has two faults, a price that is not whole and an unknown key. Reading goes on after
    // the first, and Describe joins both with a semicolon.
    EXPECT_FALSE(HintTableReader::ReadSkipConfig(
        R"({"skipConfig":[{"ID":"S","UseGold":1.5,"UseGold_Free":0,"Des":"","Extra":1}]})", problems));
    EXPECT_EQ(
        HintTableReader::Describe(problems),
        "skipConfig[0].UseGold: must be an integer; skipConfig[0].Extra: is not a key of this table (keys "
        "are case-sensitive)");
}

}  // namespace
