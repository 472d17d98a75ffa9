// The save store: defaults and parse rules of every accessor, write-through to the files,
// chapter switching, damaged files kept aside, and the item and chat tables.
#include <gtest/gtest.h>

#include <map>

#include "DataFixture.h"
#include "game/data/GameDatas.h"
#include "game/data/SaveText.h"
#include "game/data/SerializationDictionary.h"

using GDM = GameDataManager;

// Pins down the save store's behaviour through its static interface, with GDM as the short name
// for it. The helpers write a file in the game's own form and then load it, so each test starts
// from known stored text. Settings and chapter data have separate files, dictionaries and parse
// rules, and the tests keep the two apart. Since the store is shared static state, a restart is
// imitated by loading again, with or without a ResetAll before it.
class SaveStore : public DataFixture {
protected:
    // Uses the store's own writer and keeps the order of the pairs, so the result can also serve
    // as the expected bytes of a file.
    static std::string DictJson(std::initializer_list<std::pair<const char*, const char*>> pairs) {
        StringMap map;
        for (const auto& [k, v] : pairs) {
            map.Set(k, v);
        }
        return SerializationDictionary<std::string, std::string>::WriteMap(map);
    }
    // Can be called repeatedly in one test: loading replaces the settings held before.
    void StoreSettings(std::initializer_list<std::pair<const char*, const char*>> pairs) {
        PutBytes("Setting", Bom(DictJson(pairs)));
        GDM::InitSettingData();
    }
    // Chapter indexes count from 0 and file names from 1, so index 0 loads "Mission1".
    void StoreChapter(std::initializer_list<std::pair<const char*, const char*>> pairs) {
        PutBytes("Mission1", Bom(DictJson(pairs)));
        GDM::GetMissionDatas(0);
    }
};

TEST_F(SaveStore, FreshInstallGivesEveryDefault) {
    GDM::InitSettingData();
    EXPECT_TRUE(engine::Log::Entries().empty());
    EXPECT_EQ(GDM::Gold(), 0);
    EXPECT_EQ(GDM::AdCount(), 0);
    EXPECT_EQ(GDM::MissionShowAdCount(), 0);
    EXPECT_EQ(GDM::UnLockMitiAdCount(), 0);
    EXPECT_EQ(GDM::Language(), -1);
    EXPECT_EQ(GDM::LastMission(), -1);
    EXPECT_FALSE(GDM::IsBuyAd());
    EXPECT_FALSE(GDM::IsAppraise());
    EXPECT_TRUE(GDM::IsOpenSound());
    EXPECT_EQ(GDM::GetSetttingInt("GoInGameCount", 0), 0);
    // For a key that is not stored, the caller's default comes back, and its type picks the
    // overload: text here, a flag in the next two lines.
    EXPECT_EQ(GDM::GetSetttingData("YesterdayTime", "0#0#0"), "0#0#0");
    EXPECT_FALSE(GDM::GetSetttingData("SaveInstallTime", false));
    EXPECT_TRUE(GDM::GetSetttingData("Anything", true));

    EXPECT_FALSE(GDM::HasMissionData());
    // Asking for a flag before any chapter is loaded is allowed: it reads false and logs nothing.
    EXPECT_FALSE(GDM::GetOpreationData("WatchChat30"));
    GDM::GetMissionDatas(0);
    EXPECT_TRUE(GDM::HasMissionData());
    // The chapter index defaults to 1, unlike the counters above, which default to 0.
    EXPECT_EQ(GDM::ChapterIndex(), 1);
    EXPECT_TRUE(GDM::m_BagData.empty());
    EXPECT_TRUE(engine::Log::Entries().empty());
    EXPECT_FALSE(Exists("Setting"));  // reading never writes
}

TEST_F(SaveStore, IntegerSettingReadRules) {
    struct Case {
        const char* stored;
        int gold;        // strict typed getter: default 0 when not a number
        int language;    // strict typed getter: default -1 when not a number
        int settingInt;  // GetSetttingInt(key, 9): 0 when not a number
        bool flag;       // bool GetSetttingData: present and not empty
    };
    // Spaces around a number are accepted, so " 7 " is 7, but "1.5" is not an integer and falls
    // back. The empty text is the one stored value here that reads as a false flag.
    const Case cases[] = {
        {"3", 3, 3, 3, true},    {"-1", -1, -1, -1, true}, {" 7 ", 7, 7, 7, true},
        {"abc", 0, -1, 0, true}, {"", 0, -1, 0, false},    {"1.5", 0, -1, 0, true},
    };
    for (const Case& c : cases) {
        StoreSettings({{"Gold", c.stored}, {"Language", c.stored}});
        EXPECT_EQ(GDM::Gold(), c.gold) << c.stored;
        EXPECT_EQ(GDM::Language(), c.language) << c.stored;
        // The 9 is used only when the key is absent. For "abc" the key is there, so the answer is
        // 0 and not 9.
        EXPECT_EQ(GDM::GetSetttingInt("Gold", 9), c.settingInt) << c.stored;
        EXPECT_EQ(GDM::GetSetttingData("Gold", false), c.flag) << c.stored;
    }
    EXPECT_EQ(GDM::GetSetttingInt("Absent", 9), 9);
}

TEST_F(SaveStore, FlagAndBooleanSettingReadRules) {
    struct Case {
        const char* stored;
        bool flag;       // "BuyGift" read as a flag
        bool typedTrue;  // "OpenSound" read by IsOpenSound
    };
    // The same text can give opposite answers. "0" and "False" are set flags because they are not
    // empty, while the typed getters accept exactly "True", so "1" and "true" read as false there.
    const Case cases[] = {
        {"1", true, false},   {"0", true, false},    {"False", true, false},
        {"True", true, true}, {"true", true, false}, {"", false, false},
    };
    for (const Case& c : cases) {
        StoreSettings({{"BuyGift", c.stored}, {"OpenSound", c.stored}, {"BuyAd", c.stored}});
        EXPECT_EQ(GDM::GetSetttingData("BuyGift", false), c.flag) << c.stored;
        EXPECT_EQ(GDM::IsOpenSound(), c.typedTrue) << c.stored;
        EXPECT_EQ(GDM::IsBuyAd(), c.typedTrue) << c.stored;
    }
}

TEST_F(SaveStore, SettingsWriteThroughInFirstInsertionOrder) {
    GDM::InitSettingData();
    GDM::SaveSetting("Mission0", "1");
    GDM::SaveSetting("GoInGameCount", "1");
    GDM::SetGold(3);
    EXPECT_EQ(Bytes("Setting"),
              Bom(R"({"keys":["Mission0","GoInGameCount","Gold"],"values":["1","1","3"]})"));

    // A changed value keeps its key's place: Gold stays third while OpenSound and LastMission are
    // added at the end.
    GDM::SetGold(4);
    GDM::SetIsOpenSound(false);
    GDM::SetLastMission(-1);
    EXPECT_EQ(Bytes("Setting"),
              Bom(R"({"keys":["Mission0","GoInGameCount","Gold","OpenSound","LastMission"],)"
                  R"("values":["1","1","4","False","-1"]})"));

    // Copied before the reset, so the comparison below shows that the file alone brings back the
    // same settings.
    StringMap before = GDM::m_SettingDic;
    GDM::ResetAll();
    GDM::InitSettingData();
    EXPECT_EQ(GDM::m_SettingDic, before);
    EXPECT_EQ(GDM::Gold(), 4);
    EXPECT_FALSE(GDM::IsOpenSound());
}

TEST_F(SaveStore, SettingWrittenBeforeTheFileWasReadKeepsTheFile) {
    PutBytes("Setting", Bom(DictJson({{"Gold", "50"}})));
    // InitSettingData has not run, so the store has to read the file before it writes. Otherwise
    // the new file would hold only Mission0 and the 50 gold would be lost.
    GDM::SaveSetting("Mission0", "1");
    EXPECT_EQ(Bytes("Setting"), Bom(DictJson({{"Gold", "50"}, {"Mission0", "1"}})));
}

TEST_F(SaveStore, ChapterValueReadRules) {
    StoreChapter({{"Int", "3"},
                  {"Text", "abc"},
                  {"Half", "1.5"},
                  {"Neg", "-137.5"},
                  {"Empty", ""},
                  {"One", "1"},
                  {"True", "True"},
                  {"Zero", "0"},
                  {"Padded", " 1"}});
    EXPECT_EQ(GDM::GetMissionData("Int", 7), 3);
    // Chapter integers fall back to the caller's default when the text is no number, unlike
    // GetSetttingInt, which gives 0.
    EXPECT_EQ(GDM::GetMissionData("Text", 7), 7);
    EXPECT_EQ(GDM::GetMissionData("Half", 7), 7);
    EXPECT_EQ(GDM::GetMissionData("Absent", 7), 7);
    // Exact comparison works because 1.5, -137.5 and 3 have exact float values.
    EXPECT_EQ(GDM::GetMissionData("Half", 0.0f), 1.5f);
    EXPECT_EQ(GDM::GetMissionData("Neg", 0.0f), -137.5f);
    EXPECT_EQ(GDM::GetMissionData("Int", 0.0f), 3.0f);
    EXPECT_EQ(GDM::GetMissionData("Text", 2.5f), 2.5f);

    EXPECT_TRUE(GDM::GetOpreationData("One"));
    // A chapter flag is true for exactly "1". "True" and "0" would both count as set among the
    // settings, and " 1" fails because spaces are not trimmed.
    for (const char* key : {"Empty", "True", "Zero", "Padded", "Absent", "Int"}) {
        EXPECT_FALSE(GDM::GetOpreationData(key)) << key;
    }
}

TEST_F(SaveStore, ChapterWritesCountAndGoThrough) {
    GDM::GetMissionDatas(0);
    GDM::SaveOperationData("OpenM1Box");
    GDM::SaveMissionData("PiecePosX", SaveText::FromFloat(-45.25f));
    GDM::SetChapterIndex(2);
    // Each of the three saves above counts, SetChapterIndex included; ten more in the loop below
    // make 13.
    EXPECT_EQ(GDM::unLockCount, 3);
    EXPECT_EQ(Bytes("Mission1"),
              Bom(R"({"keys":["OpenM1Box","PiecePosX","Chapter"],"values":["1","-45.25","2"]})"));
    EXPECT_EQ(GDM::ChapterIndex(), 2);
    for (int i = 0; i < 10; ++i) {
        GDM::SaveOperationData("Step" + std::to_string(i));  // past ten writes the unlock hook runs quietly
    }
    EXPECT_EQ(GDM::unLockCount, 13);
    EXPECT_TRUE(engine::Log::Entries().empty());
}

TEST_F(SaveStore, ChapterSwitchAndBackRestoresBagAndFlags) {
    GDM::GetMissionDatas(0);
    GDM::SaveOperationData("GetM1Knife");
    GDM::SaveGetBagData("M1Knife");
    GDM::SaveGetBagData("M1Key");

    GDM::GetMissionDatas(1);
    EXPECT_EQ(GDM::m_MissionFileName, "Mission2");
    EXPECT_EQ(GDM::m_BagFileName, "Mission2Bag");
    // Loading a chapter replaces the data in memory and does not merge into it, so flags and bag
    // items of chapter 1 are gone here.
    EXPECT_FALSE(GDM::GetOpreationData("GetM1Knife"));
    EXPECT_TRUE(GDM::m_BagData.empty());
    GDM::SaveOperationData("OpenM2Door");
    GDM::SaveGetBagData("M2Coin");

    // Nothing was saved by hand before either switch: each write had already reached its file,
    // which is why the old state can come back.
    GDM::GetMissionDatas(0);
    EXPECT_TRUE(GDM::GetOpreationData("GetM1Knife"));
    EXPECT_FALSE(GDM::GetOpreationData("OpenM2Door"));
    EXPECT_EQ(GDM::m_BagData, (std::vector<std::string>{"M1Knife", "M1Key"}));
    EXPECT_EQ(Bytes("Mission1Bag"), Bom(R"({"target":["M1Knife","M1Key"]})"));
    EXPECT_EQ(Bytes("Mission2"), Bom(R"({"keys":["OpenM2Door"],"values":["1"]})"));
    EXPECT_EQ(Bytes("Mission2Bag"), Bom(R"({"target":["M2Coin"]})"));
}

TEST_F(SaveStore, BagDuplicatesAndRemovals) {
    // The last valid index, stored in the "Mission5" files.
    GDM::GetMissionDatas(4);
    GDM::SaveUseBagData("M5Nothing");  // not held: only rewrites the file
    EXPECT_EQ(Bytes("Mission5Bag"), Bom(R"({"target":[]})"));
    for (const char* item : {"M5A", "M5B", "M5A"}) {
        GDM::SaveGetBagData(item);
    }
    // Only the first match is taken out: M5A, M5B, M5A becomes M5B, M5A.
    GDM::SaveUseBagData("M5A");
    EXPECT_EQ(GDM::m_BagData, (std::vector<std::string>{"M5B", "M5A"}));
    EXPECT_EQ(Bytes("Mission5Bag"), Bom(R"({"target":["M5B","M5A"]})"));
}

TEST_F(SaveStore, ClearingChapterData) {
    GDM::GetMissionDatas(2);
    GDM::SaveOperationData("OpenM3Gate");
    GDM::SaveGetBagData("M3Map");

    // Two methods with nearly the same name do opposite halves of the work. This one forgets the
    // loaded chapter and leaves its files, so loading again restores the flag.
    GDM::ClearMissionData();  // memory only
    EXPECT_FALSE(GDM::GetOpreationData("OpenM3Gate"));
    EXPECT_TRUE(Exists("Mission3"));
    GDM::GetMissionDatas(2);
    EXPECT_TRUE(GDM::GetOpreationData("OpenM3Gate"));

    GDM::ClearMissionDatas(2);  // files only
    EXPECT_FALSE(Exists("Mission3"));
    EXPECT_FALSE(Exists("Mission3Bag"));
    // With the files gone the flag is still true in memory; it takes the next load to drop it.
    EXPECT_TRUE(GDM::GetOpreationData("OpenM3Gate"));
    GDM::GetMissionDatas(2);
    EXPECT_FALSE(GDM::GetOpreationData("OpenM3Gate"));
    EXPECT_TRUE(GDM::m_BagData.empty());
    // A chapter without files is a normal new game, so loading it logs nothing.
    EXPECT_TRUE(engine::Log::Entries().empty());
}

TEST_F(SaveStore, UnknownChapterIndexKeepsTheCurrentChapter) {
    GDM::GetMissionDatas(0);
    GDM::SaveOperationData("GetM1Key");
    // One below and one above the valid range 0 to 4. Two calls for each of two values give the
    // four log entries counted below.
    for (int bad : {-1, 5}) {
        GDM::GetMissionDatas(bad);
        GDM::ClearMissionDatas(bad);
    }
    EXPECT_EQ(GDM::m_MissionFileName, "Mission1");
    EXPECT_TRUE(GDM::GetOpreationData("GetM1Key"));
    EXPECT_EQ(engine::Log::Count("no chapter"), 4u);
}

TEST_F(SaveStore, WriteDyingBeforeRenameKeepsTheLastGoodChapterFile) {
    GDM::GetMissionDatas(0);
    GDM::SaveOperationData("OpenM1Box");
    const std::string good = Bytes("Mission1");
    // Stops the write after the new text is prepared but before it replaces the old file, as if
    // the process had died there.
    FileManager::FailBeforeRename = [](const std::string&) { return true; };
    GDM::SaveOperationData("OpenM1Door");
    FileManager::FailBeforeRename = nullptr;

    EXPECT_EQ(Bytes("Mission1"), good);
    EXPECT_TRUE(GDM::GetOpreationData("OpenM1Door"));  // memory keeps the change
    EXPECT_TRUE(engine::Log::Contains("stopped before the rename"));
    GDM::GetMissionDatas(0);  // as after a restart
    EXPECT_TRUE(GDM::GetOpreationData("OpenM1Box"));
    EXPECT_FALSE(GDM::GetOpreationData("OpenM1Door"));
    // The old file is still complete, so loading it must not report damage.
    EXPECT_TRUE(engine::Log::Count("关卡存档损坏！") == 0);
}

TEST_F(SaveStore, DamagedFilesAreKeptAsideAndPlayStartsEmpty) {
    struct Case {
        const char* file;
        const char* message;
        const char* bytes;
        void (*load)();
        const char* textId;
    };
    // The cases cover a file cut off in the middle, a key listed twice, text that is no JSON, and
    // a list holding a number where text is expected. The lambdas capture nothing, so they convert
    // to the plain function pointer in Case.
    const Case cases[] = {
        {"Setting", "设置存档损坏！", "\xEF\xBB\xBF{\"keys\":[\"Gold\"],\"val",
         [] { GDM::InitSettingData(); }, "3000"},
        {"Setting", "设置存档损坏！", "{\"keys\":[\"a\",\"a\"],\"values\":[\"1\",\"2\"]}",
         [] { GDM::InitSettingData(); }, "3000"},
        {"Mission1", "关卡存档损坏！", "\xEF\xBB\xBF{{garbage", [] { GDM::GetMissionDatas(0); }, "3001"},
        {"Mission1Bag", "道具存档信息损坏！", "{\"target\":[3]}", [] { GDM::GetMissionDatas(0); }, "3002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " / " + c.bytes);
        GDM::ResetAll();
        engine::Log::Clear();
        // The first two cases use the same file name, so the first one's ".damaged" copy must be
        // gone before the second runs.
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
        std::vector<std::string> shown;
        GDM::FloatingTextShower = [&](const std::string& text) { shown.push_back(text); };
        PutBytes(c.file, c.bytes);

        c.load();
        EXPECT_TRUE(engine::Log::Contains(c.message));
        EXPECT_TRUE(engine::Log::Contains(std::string(c.file) + ".damaged"));
        // The hook receives a text ID, once for each damaged file.
        EXPECT_EQ(shown, std::vector<std::string>{c.textId});
        // The file is moved and not copied: its old name is free, and the bytes are found
        // unchanged under the new one.
        EXPECT_FALSE(Exists(c.file));
        EXPECT_EQ(Bytes(std::string(c.file) + ".damaged"), c.bytes);
        EXPECT_TRUE(GDM::m_SettingDic.empty());
        EXPECT_TRUE(GDM::m_MissionDic.empty());
        EXPECT_TRUE(GDM::m_BagData.empty());

        // The next write starts a fresh file; the damaged copy stays as it was.
        GDM::SaveSetting("Mission0", "1");
        GDM::SaveOperationData("GetM1Key");
        // All three kinds of file are written, so whichever one the case damaged gets its fresh
        // write.
        GDM::SaveGetBagData("M1Key");
        EXPECT_EQ(Bytes(std::string(c.file) + ".damaged"), c.bytes);
        EXPECT_TRUE(Exists(c.file));
    }
}

TEST_F(SaveStore, DamagedSettingsAtStartUpOnlyLog) {
    PutBytes("Setting", "not json");
    // An unset hook must not stop the loading; the damage is logged and the copy still kept.
    GDM::InitSettingData();  // no floating-text shower yet: the UI root does not exist
    EXPECT_EQ(engine::Log::Count("设置存档损坏！"), 1u);
    EXPECT_TRUE(Exists("Setting.damaged"));
    EXPECT_EQ(GDM::Gold(), 0);
}

// ---------------------------------------------------------------- tables

class SaveStoreTables : public SaveStore {
protected:
    void SetTables(std::map<std::string, std::string> tables) {
        m_Tables = std::move(tables);
        // The lambda looks into m_Tables at the time of each call, so it refers to this fixture;
        // TearDown clears the hook before the fixture goes. A name not in the map is reported as
        // missing.
        GDM::TableReader = [this](const std::string& name) -> std::optional<std::string> {
            auto it = m_Tables.find(name);
            if (it == m_Tables.end()) {
                return std::nullopt;
            }
            return it->second;
        };
    }
    std::map<std::string, std::string> m_Tables;
};

TEST_F(SaveStoreTables, InitLoadsTablesInOrderThenHintsAndSkips) {
    SetTables(
        {{"BagItems",
          R"({"Infos":[{"Texts":["M1Knife","knife","0",""]},{"Texts":["M1Box","box","1","boxBig","x"]}]})"},
         {"Chats", R"({"Infos":[{"Texts":["30","13001;13002;13003"]},{"Texts":["19","11901"]}]})"}});
    PutBytes("Setting", Bom(DictJson({{"Gold", "8"}})));
    bool hintsRan = false;
    // The checks inside the hook prove the order: the settings and both tables are already filled
    // when it runs.
    GDM::HintAndSkipTablesLoader = [&] {
        hintsRan = true;
        EXPECT_EQ(GDM::Gold(), 8);
        EXPECT_EQ(GDM::m_BagItemDic.size(), 2u);
        EXPECT_EQ(GDM::m_ChatParagraphDic.size(), 2u);
    };
    GDM::Init();
    EXPECT_TRUE(hintsRan);
    // A row may have more than the four columns needed; the fifth is kept.
    EXPECT_EQ(GDM::m_BagItemDic.at("M1Box"), (std::vector<std::string>{"M1Box", "box", "1", "boxBig", "x"}));
    EXPECT_EQ(GDM::m_ChatParagraphDic.at("30"), (std::vector<std::string>{"13001", "13002", "13003"}));
    EXPECT_TRUE(engine::Log::Entries().empty());

    GDM::InitChatsManData({{"13001", 0}, {"13002", 1}});
    EXPECT_EQ(GDM::m_ChatManDic.at("13002"), 1);
}

TEST_F(SaveStoreTables, GetItemInfoBuildsFreshRecordsWithSprites) {
    // The columns are item name, sprite name, type number and big sprite name. Type 0 is Normal
    // and 1 is BagPop, while 9 is no known type.
    SetTables({{"BagItems",
                R"({"Infos":[{"Texts":["M1Knife","knife","0",""]},{"Texts":["M1Box","box","1","boxBig"]},)"
                R"({"Texts":["M1Odd","odd","9",""]}]})"}});
    GDM::InitBagItemDic();
    std::vector<std::string> loads;
    GDM::SpriteLoader = [&](const std::string& name) {
        loads.push_back(name);
        return SpriteHandle{};
    };

    std::optional<ItemInfo> box = GDM::GetItemInfo("M1Box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->m_ItemName, "M1Box");
    EXPECT_EQ(box->m_ItemType, ItemType::BagPop);
    EXPECT_EQ(box->m_SpriteName, "box");
    EXPECT_EQ(box->m_BigSpriteName, "boxBig");
    std::optional<ItemInfo> knife = GDM::GetItemInfo("M1Knife");
    ASSERT_TRUE(knife);
    EXPECT_EQ(knife->m_ItemType, ItemType::Normal);
    EXPECT_FALSE(knife->m_BigSprite);
    // Asked a second time to show that nothing is cached: "knife" appears twice among the loads.
    GDM::GetItemInfo("M1Knife");
    EXPECT_EQ(loads, (std::vector<std::string>{"box", "boxBig", "knife", "knife"}));  // no big sprite for ""

    EXPECT_FALSE(GDM::GetItemInfo("M9Ghost"));
    EXPECT_TRUE(engine::Log::Contains("没有道具:M9Ghost的信息"));

    std::optional<ItemInfo> odd = GDM::GetItemInfo("M1Odd");
    ASSERT_TRUE(odd);
    // An unknown type does not lose the item: it becomes Normal, and the log names it.
    EXPECT_EQ(odd->m_ItemType, ItemType::Normal);
    EXPECT_TRUE(engine::Log::Contains("M1Odd"));
}

TEST_F(SaveStoreTables, ContentErrorsAreLoggedAndTheRestLoads) {
    SetTables({{"BagItems", R"({"Infos":[{"Texts":["M1A","a","0",""]},{"Texts":["M1A","b","1",""]},)"
                            R"({"Texts":["M1Short","s","0"]},{"Texts":["M1C","c","0",""]}]})"},
               {"Chats", R"({"Infos":[{"Texts":["5"]},{"Texts":["6","601;"]}]})"}});
    GDM::InitBagItemDic();
    GDM::InitChatsData();
    // Four rows give two items: the second M1A is a repeat and M1Short has too few columns. Rows
    // are numbered from 0 in the log, so M1Short is row 2.
    EXPECT_EQ(GDM::m_BagItemDic.size(), 2u);
    EXPECT_EQ(GDM::m_BagItemDic.at("M1A")[1], "a");  // the first row wins
    EXPECT_TRUE(engine::Log::Contains("\"M1A\" twice"));
    EXPECT_TRUE(engine::Log::Contains("\"BagItems\" row 2 has 3 columns"));
    EXPECT_TRUE(engine::Log::Contains("\"Chats\" row 0 has 1 columns"));
    // The text is split at each semicolon, so "601;" gives "601" and an empty last entry.
    EXPECT_EQ(GDM::m_ChatParagraphDic.at("6"), (std::vector<std::string>{"601", ""}));
}

TEST_F(SaveStoreTables, MissingOrDamagedTablesStayEmptyWithANamedError) {
    GDM::InitBagItemDic();  // no reader
    EXPECT_TRUE(engine::Log::Contains("table \"BagItems\" not loaded: no table reader set"));

    // Supplies only one of the two tables, with a number where text is expected, so that Chats is
    // missing and BagItems damaged.
    SetTables({{"BagItems", "{\"Infos\":[{\"Texts\":[1]}]}"}});
    GDM::InitChatsData();
    EXPECT_TRUE(engine::Log::Contains("table \"Chats\" is missing"));
    GDM::InitBagItemDic();
    EXPECT_TRUE(engine::Log::Contains("table \"BagItems\" is damaged"));
    EXPECT_TRUE(GDM::m_BagItemDic.empty());
    EXPECT_TRUE(GDM::m_ChatParagraphDic.empty());

    engine::Log::Clear();
    GDM::Init();  // goes on to the hint step even so, and says it has none
    EXPECT_TRUE(engine::Log::Contains("HintAndSkipTablesLoader is not set"));
}

// A plain TEST, since it works on text only and needs no folder or store.
TEST(GameDatasShape, ParseAndWrite) {
    std::optional<GameDatas> datas = GameDatas::Parse(
        "\xEF\xBB\xBF{\"Infos\":[{\"Texts\":[\"a\",\"\"]},{\"Other\":1},{\"Texts\":[]}],\"x\":2}");
    ASSERT_TRUE(datas);
    ASSERT_EQ(datas->Infos.size(), 3u);
    EXPECT_EQ(datas->Infos[0].Texts, (std::vector<std::string>{"a", ""}));
    // A row without "Texts" stays in the list as an empty row, so later rows keep their numbers.
    // Unknown fields are ignored and do not come back in ToJson.
    EXPECT_TRUE(datas->Infos[1].Texts.empty());
    EXPECT_EQ(datas->ToJson(), R"({"Infos":[{"Texts":["a",""]},{"Texts":[]},{"Texts":[]}]})");
    EXPECT_TRUE(GameDatas::Parse("{}")->Infos.empty());
    // In turn: no text, a root that is not an object, "Infos" that is not an array, a row that is
    // not an object, and extra text after the end. A missing "Infos" is no error, as "{}" shows
    // above.
    for (const char* bad : {"", "[]", R"({"Infos":{}})", R"({"Infos":[1]})", R"({"infos":[]} x)"}) {
        std::string error;
        EXPECT_FALSE(GameDatas::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}
