// The save files as scripts see and set them: read from disk in each file's own form, written
// through the store for the settings and the chapter on screen, announced when gold changes.
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "game/core/AutomationSaves.h"
#include "game/core/NotificationCenter.h"

using engine::SavedFile;

// Checks how AutomationSaves reads and changes save files from outside the game's own flow. Each
// test plants raw bytes through the fixture, calls Read or Set, then compares the result with the
// store in memory, the bytes on disk, or both. Together they pin down which kind of file is a
// list, what counts as damaged, and when a change goes through GameDataManager and when to the
// file alone.
class AutomationSavesTest : public DataFixture {};

TEST_F(AutomationSavesTest, ReadsEachFileInItsOwnForm) {
    PutBytes("Setting", Bom(R"({"keys":["Gold","Language"],"values":["3","2"]})"));
    PutBytes("Mission1Bag", Bom(R"({"target":["M1Rag","M1Key"]})"));
    // An empty file of this kind is a valid empty list, not a damaged one.
    PutBytes("GameTips", "");
    PutBytes("IAPSetting", R"({"GiftBought":true,"Count":5,"Name":"x"})");
    // Valid JSON, but the key "A" appears twice, which makes the file damaged just as broken
    // syntax does.
    PutBytes("Mission2", Bom(R"({"keys":["A","A"],"values":["1","2"]})"));
    PutBytes("Mission3", "{not json");
    struct Case {
        std::string file;
        SavedFile::Status status;
        bool isList;
        std::vector<std::pair<std::string, std::string>> values;
        std::vector<std::string> items;
    };
    // isList follows from the file's name: the absent "Mission4Bag" is still reported as a list
    // and "Mission4" is not. Booleans and numbers come back as text, so true becomes "true" and 5
    // becomes "5".
    const std::vector<Case> cases = {
        {"Setting", SavedFile::Status::Ok, false, {{"Gold", "3"}, {"Language", "2"}}, {}},
        {"Mission1Bag", SavedFile::Status::Ok, true, {}, {"M1Rag", "M1Key"}},
        {"GameTips", SavedFile::Status::Ok, true, {}, {}},
        {"IAPSetting",
         SavedFile::Status::Ok,
         false,
         {{"Count", "5"}, {"GiftBought", "true"}, {"Name", "x"}},
         {}},
        {"Mission2", SavedFile::Status::Damaged, false, {}, {}},
        {"Mission3", SavedFile::Status::Damaged, false, {}, {}},
        {"Mission4", SavedFile::Status::Missing, false, {}, {}},
        {"Mission4Bag", SavedFile::Status::Missing, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const SavedFile f = AutomationSaves::Read(c.file);
        EXPECT_EQ(f.status, c.status);
        EXPECT_EQ(f.isList, c.isList);
        EXPECT_EQ(f.values, c.values);
        EXPECT_EQ(f.items, c.items);
        // An error text is expected for damaged files and no others; a missing file is a normal
        // answer.
        EXPECT_EQ(f.error.empty(), c.status != SavedFile::Status::Damaged) << f.error;
    }
}

TEST_F(AutomationSavesTest, GoldSetThroughTheStoreIsAnnouncedOnce) {
    int announced = 0;
    int token = 0;
    // The address of token identifies the observer. The callback holds a reference to a local
    // counter, so it is removed again before the test ends.
    NotificationCenter::Instance().addObserver([&](const std::any&) { ++announced; }, &token,
                                               NotificationName::RefreshGlod);
    std::string error;
    ASSERT_TRUE(AutomationSaves::Set("Setting", "Gold", "25", error)) << error;
    ASSERT_TRUE(AutomationSaves::Set("Setting", "Gold", "25", error)) << error;  // no change, no notice
    ASSERT_TRUE(AutomationSaves::Set("Setting", "Language", "2", error)) << error;
    NotificationCenter::Instance().RemoveObserver(&token);
    // Of three writes only the first, from 0 to 25, counts: the second repeats the value and the
    // third changes another key.
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(GameDataManager::Gold(), 25);
    const SavedFile f = AutomationSaves::Read("Setting");
    EXPECT_EQ(f.values,
              (std::vector<std::pair<std::string, std::string>>{{"Gold", "25"}, {"Language", "2"}}));
}

TEST_F(AutomationSavesTest, ChapterKeysGoToTheStoreOnScreenOrToTheFileInItsForm) {
    // Loads chapter 1, which makes "Mission1" the file on screen and "Mission3" a file the store
    // is not holding.
    GameDataManager::GetMissionDatas(0);
    PutBytes("Mission3", Bom(R"({"keys":["OpenM3Box"],"values":["1"]})"));
    std::string error;
    ASSERT_TRUE(AutomationSaves::Set("Mission1", "GetM1Rag", "1", error)) << error;
    ASSERT_TRUE(AutomationSaves::Set("Mission3", "GetM3Key", "1", error)) << error;
    EXPECT_TRUE(GameDataManager::GetOpreationData("GetM1Rag"));
    EXPECT_FALSE(GameDataManager::GetOpreationData("GetM3Key"));  // another chapter's file only
    EXPECT_EQ(AutomationSaves::Read("Mission1").values,
              (std::vector<std::pair<std::string, std::string>>{{"GetM1Rag", "1"}}));
    // Comparing bytes shows that the byte order mark stays and that the new key goes after the old
    // one.
    EXPECT_EQ(Bytes("Mission3"), Bom(R"({"keys":["OpenM3Box","GetM3Key"],"values":["1","1"]})"));

    // Refused: a damaged file stays as it is; lists and unknown files are not key/value files.
    PutBytes("Mission2", "{damaged");
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"Mission2", "Mission2 is damaged (not valid JSON); it is left as it is"},
        {"Mission1Bag", "Mission1Bag is a list file; set-saved writes keys of key/value files"},
        {"Notes", "Notes is not a key/value save file of the game (Setting, Mission1 to Mission5)"},
    };
    for (const auto& [file, message] : refused) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(AutomationSaves::Set(file, "K", "1", error));
        EXPECT_EQ(error, message);
    }
    // A refused write must leave the disk alone: the damaged bytes are unchanged and no new file
    // appears.
    EXPECT_EQ(Bytes("Mission2"), "{damaged");
    EXPECT_FALSE(Exists("Notes"));
}
