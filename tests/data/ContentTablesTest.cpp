// The shipped "BagItems" and "Chats" tables: the row shape, chapter 1's items and paragraphs,
// and chat line IDs in their range (paragraph P, line k -> 10000 + 100 * P + k).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "DataFixture.h"
#include "game/data/GameDatas.h"

namespace {
// Loads the real content tables from the source tree into the store and checks them, so a bad edit
// to the content fails here and not during play. The fixture installs this reader as the store's
// TableReader and runs both table loaders before each test. A file that cannot be opened gives no
// value, which the store tells apart from an empty table.
std::optional<std::string> ContentTable(const std::string& name) {
    std::ifstream in(std::string(KEYHOLE_SOURCE_DIR) + "/content/gamedatas/" + name + ".json",
                     std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

class ContentTables : public DataFixture {
protected:
    // The base SetUp goes first because it resets the store, and that clears TableReader. It also
    // empties the log, so entries seen by the tests come from the loading here or later.
    void SetUp() override {
        DataFixture::SetUp();
        GameDataManager::TableReader = ContentTable;
        GameDataManager::InitBagItemDic();
        GameDataManager::InitChatsData();
    }
};

TEST_F(ContentTables, LoadCleanly) {
    EXPECT_TRUE(engine::Log::Entries().empty());
    for (const char* name : {"BagItems", "Chats"}) {
        std::string error;
        EXPECT_TRUE(GameDatas::Parse(*ContentTable(name), &error)) << name << ": " << error;
    }
}

TEST_F(ContentTables, ChapterOneItems) {
    struct Case {
        const char* name;
        ItemType type;
    };
    const Case cases[] = {
        {"M1Knife", ItemType::Normal},       {"M1Knife2", ItemType::Normal},
        {"M1TurnipSlice", ItemType::Normal}, {"M1StoneBlue", ItemType::Normal},
        {"M1StoneGreen", ItemType::Normal},  {"M1StoneRed", ItemType::Normal},
        {"M1Broom", ItemType::Normal},       {"M1MouseTrap", ItemType::Normal},
        {"M1Key", ItemType::Normal},         {"M1Rag", ItemType::Normal},
        {"M1Box", ItemType::BagPop},         {"M1Turnip", ItemType::BagPop},
    };
    for (const Case& c : cases) {
        std::optional<ItemInfo> info = GameDataManager::GetItemInfo(c.name);
        // Stops the test before the empty optional would be read.
        ASSERT_TRUE(info) << c.name;
        EXPECT_EQ(info->m_ItemType, c.type) << c.name;
        EXPECT_FALSE(info->m_SpriteName.empty()) << c.name;
    }
    EXPECT_TRUE(engine::Log::Entries().empty());
}

TEST_F(ContentTables, ChapterOneParagraphsUseTheirLineRange) {
    std::set<std::string> lines;
    for (const char* paragraph : {"1", "27", "28", "29", "30", "19", "24", "21", "31"}) {
        // An assertion, because at() below would throw for a missing paragraph.
        ASSERT_TRUE(GameDataManager::m_ChatParagraphDic.count(paragraph)) << paragraph;
        const std::vector<std::string>& ids = GameDataManager::m_ChatParagraphDic.at(paragraph);
        ASSERT_FALSE(ids.empty()) << paragraph;
        for (std::size_t k = 0; k < ids.size(); ++k) {
            // k starts at 0 here and line numbers at 1, hence the final + 1: the first line of
            // paragraph 27 is 10000 + 2700 + 0 + 1 = 12701.
            EXPECT_EQ(ids[k], std::to_string(10000 + 100 * std::stoi(paragraph) + static_cast<int>(k) + 1));
            // One set serves all the paragraphs, so an ID used by two of them is caught as well.
            EXPECT_TRUE(lines.insert(ids[k]).second) << ids[k];
        }
    }
}
