// Choosing the language once from the system language, loading one column of both text tables,
// and the missing-ID error. Uses the shipped tables and small hand-made ones.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/platform/Platform.h"
#include "game/i18n/LanguageCode.h"
#include "game/i18n/LanguageManager.h"
#include "tests/data/DataFixture.h"

namespace {

// Checks how the game picks its language, keeps it over later launches and fills its dictionary
// from LanguageText and ChatTexts. GameDataManager::TableReader is the way in for table text:
// ShippedTable serves the project's files through it, and some tests put small tables or none in
// its place. Init chooses and stores a language when none is stored, then loads; GetLanguageInfo
// loads for the language already set. Texts land in LanguageManager and chat speakers in
// GameDataManager, both shared, so the fixture resets them around a test.
std::optional<std::string> ShippedTable(const std::string& name) {
    std::ifstream in(std::string(KEYHOLE_SOURCE_DIR) + "/content/gamedatas/" + name + ".json",
                     std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class LanguageManagerTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        engine::Platform::Reset();
        LanguageManager::Instance().Reset();
        // The reader is in place before settings or texts are loaded, so table requests get the
        // shipped files.
        GameDataManager::TableReader = ShippedTable;
        GameDataManager::InitSettingData();
    }
    void TearDown() override {
        // The dictionary and the system language are process-wide; without these resets the next
        // test could start with this one's language.
        LanguageManager::Instance().Reset();
        engine::Platform::Reset();
        DataFixture::TearDown();
    }
    // A fresh process: settings read back from the file, dictionary empty.
    static void Relaunch() {
        GameDataManager::ResetAll();
        // Set again after ResetAll, so the new launch reads the shipped tables whatever the reset
        // does to the reader. The system language is not touched here.
        GameDataManager::TableReader = ShippedTable;
        GameDataManager::InitSettingData();
        LanguageManager::Instance().Reset();
    }
};

TEST_F(LanguageManagerTest, SystemLanguageToCode) {
    // Region and script endings do not matter: "fr-CA" counts as French and "ko_KR.UTF-8" as
    // Korean. Long names such as "Korean" work too. Languages without a column, like "it" or "pt",
    // and empty text give English.
    const std::pair<const char*, int> cases[] = {
        {"zh-Hans", LanguageCode::Chinese},    {"zh-Hant", LanguageCode::Chinese},
        {"zh", LanguageCode::Chinese},         {"ChineseTraditional", LanguageCode::Chinese},
        {"en", LanguageCode::English},         {"pt", LanguageCode::English},
        {"pt-BR", LanguageCode::English},      {"", LanguageCode::English},
        {"de", LanguageCode::German},          {"ru", LanguageCode::Russian},
        {"fr-CA", LanguageCode::French},       {"ja", LanguageCode::Japanese},
        {"ko", LanguageCode::Korean},          {"Korean", LanguageCode::Korean},
        {"ko_KR.UTF-8", LanguageCode::Korean}, {"it", LanguageCode::English},
    };
    for (const auto& [system, code] : cases) {
        EXPECT_EQ(LanguageManager::LanguageCodeFor(system), code) << system;
    }
}

TEST_F(LanguageManagerTest, FirstLaunchStoresTheSystemLanguage) {
    const std::pair<const char*, int> cases[] = {
        {"zh-Hans", LanguageCode::Chinese},
        {"zh-Hant", LanguageCode::Chinese},
        {"pt", LanguageCode::English},
        {"ja", LanguageCode::Japanese},
    };
    for (const auto& [system, code] : cases) {
        SCOPED_TRACE(system);
        // Without this the second case would keep the language stored by the first, since a stored
        // choice wins over the system's.
        GameDataManager::ClearSettingData();
        // ASSERT stops the test here, because the checks below mean nothing if a language is
        // already chosen.
        ASSERT_EQ(GameDataManager::Language(), LanguageCode::NotChosen);
        engine::Platform::SetSystemLanguage(system);
        LanguageManager::Instance().Init();
        EXPECT_EQ(GameDataManager::Language(), code);
        EXPECT_EQ(LanguageManager::Instance().CurrentLanguage(), code);
        // The language column of the shipped table: 100 is each language's own name.
        EXPECT_FALSE(LanguageManager::Instance().GetText(TextID::Language).empty());
    }
}

TEST_F(LanguageManagerTest, StoredLanguageIsKeptOnALaterLaunch) {
    engine::Platform::SetSystemLanguage("ja");
    LanguageManager::Instance().Init();
    EXPECT_EQ(LanguageManager::Instance().GetText(TextID::Language), "日本語");

    // The dictionary is now empty and the system language changes to German, so a Japanese text
    // below can come just from the stored choice.
    Relaunch();
    engine::Platform::SetSystemLanguage("de");
    LanguageManager::Instance().Init();
    EXPECT_EQ(GameDataManager::Language(), LanguageCode::Japanese);
    EXPECT_EQ(LanguageManager::Instance().GetText(TextID::Language), "日本語");
}

TEST_F(LanguageManagerTest, ChatLinesAreTextsAndTheirSpeakersReachTheSaveStore) {
    engine::Platform::SetSystemLanguage("en");
    LanguageManager::Instance().Init();
    LanguageManager& texts = LanguageManager::Instance();
    EXPECT_FALSE(texts.GetText("10101").empty());
    EXPECT_EQ(texts.GetText(TextIds::SpeakerBoy), "Leo");
    // Every line of every paragraph has a text and a speaker.
    GameDataManager::InitChatsData();
    // An empty dictionary would let the loops below pass without checking a single line, so it has
    // to be ruled out first.
    ASSERT_FALSE(GameDataManager::m_ChatParagraphDic.empty());
    for (const auto& [paragraph, lines] : GameDataManager::m_ChatParagraphDic) {
        for (const std::string& line : lines) {
            EXPECT_TRUE(texts.HasText(line)) << paragraph << "/" << line;
            // count() is used because at() would throw on a missing line and end the test before
            // the others are looked at.
            EXPECT_EQ(GameDataManager::m_ChatManDic.count(line), 1u) << paragraph << "/" << line;
        }
    }
    EXPECT_EQ(GameDataManager::m_ChatManDic.at("10102"), 0);  // Leo
    EXPECT_EQ(GameDataManager::m_ChatManDic.at("10103"), 1);  // Mia
    // Loading the shipped tables must leave the log empty; a duplicate ID or a short row would
    // have put an entry there.
    EXPECT_TRUE(engine::Log::Entries().empty());
}

TEST_F(LanguageManagerTest, MissingIdLogsTheErrorAndGivesEmptyText) {
    engine::Platform::SetSystemLanguage("en");
    LanguageManager::Instance().Init();
    // Drops whatever loading wrote, so the single entry counted below comes from the failed
    // lookup.
    engine::Log::Clear();
    EXPECT_EQ(LanguageManager::Instance().GetText("99999"), "");
    // ASSERT protects the index [0] used in the next lines.
    ASSERT_EQ(engine::Log::Entries().size(), 1u);
    EXPECT_EQ(engine::Log::Entries()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(engine::Log::Entries()[0].text, "ID = 99999 Language Not Found");
}

TEST_F(LanguageManagerTest, BadRowsAreReportedAndSkippedTheRestLoads) {
    // A row starts with its ID at index 0, and the language code picks the index of the text:
    // English is 2, so ID 1 gives "one". Row 2, counted from 0, ends at index 1 and has no English
    // text. Chat rows carry the speaker number at the end.
    const std::map<std::string, std::string> tables = {
        {"LanguageText", R"({"Infos":[{"Texts":["1","一","one","eins","один","un","いち","일"]},
                                       {"Texts":["1","二","two","zwei","два","deux","に","이"]},
                                       {"Texts":["2","二"]},
                                       {"Texts":["3","三","three","drei","три","trois","さん","삼"]}]})"},
        {"ChatTexts", R"({"Infos":[{"Texts":["3","x","dup","x","x","x","x","x","0"]},
                                    {"Texts":["10101","x","hello","x","x","x","x","x","Leo"]},
                                    {"Texts":["10102","x","bye","x","x","x","x","x","1"]}]})"},
    };
    // The reader refers to the local tables, so it can be used just while this test body runs. A
    // name not found gives nullopt, which means a missing table.
    GameDataManager::TableReader = [&](const std::string& name) -> std::optional<std::string> {
        auto found = tables.find(name);
        if (found == tables.end())
            return std::nullopt;
        return found->second;
    };
    // The language comes first because loading reads one column, the one for the language set at
    // that moment.
    GameDataManager::SetLanguage(LanguageCode::English);
    LanguageManager::Instance().GetLanguageInfo();
    LanguageManager& texts = LanguageManager::Instance();
    // The first row with an ID wins; the later "two" is reported and dropped.
    EXPECT_EQ(texts.GetText("1"), "one");
    // Both tables fill one dictionary, so the chat row with ID 3 clashes with the text row loaded
    // before it and its "dup" is not taken.
    EXPECT_EQ(texts.GetText("3"), "three");
    EXPECT_EQ(texts.GetText("10102"), "bye");
    EXPECT_FALSE(texts.HasText("2"));
    // A speaker that is not a number costs the row its text too, so a chat line cannot exist
    // without a speaker.
    EXPECT_FALSE(texts.HasText("10101"));
    EXPECT_EQ(GameDataManager::m_ChatManDic.count("10101"), 0u);
    // The refused duplicate must not leave its speaker behind, or ID 3 would look like a chat
    // line.
    EXPECT_EQ(GameDataManager::m_ChatManDic.count("3"), 0u);
    EXPECT_EQ(GameDataManager::m_ChatManDic.at("10102"), 1);
    EXPECT_TRUE(engine::Log::Contains("duplicate text ID \"1\""));
    EXPECT_TRUE(engine::Log::Contains("duplicate text ID \"3\""));
    EXPECT_TRUE(engine::Log::Contains("row 2 has no column 2; skipped"));
    EXPECT_TRUE(engine::Log::Contains("speaker \"Leo\" is not a number"));
}

TEST_F(LanguageManagerTest, MissingTablesLeaveAnEmptyDictionaryWithAnError) {
    // nullopt stands for a table that does not exist, which is different from a table with empty
    // text.
    GameDataManager::TableReader = [](const std::string&) { return std::optional<std::string>(); };
    GameDataManager::SetLanguage(LanguageCode::German);
    LanguageManager::Instance().GetLanguageInfo();
    EXPECT_EQ(LanguageManager::Instance().TextCount(), 0u);
    EXPECT_TRUE(engine::Log::Contains("text table \"LanguageText\" is missing"));
    // Both tables are reported, so a missing first table does not keep the second from being
    // tried.
    EXPECT_TRUE(engine::Log::Contains("text table \"ChatTexts\" is missing"));
}

}  // namespace
