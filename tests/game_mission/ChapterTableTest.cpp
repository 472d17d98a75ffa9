// The chapter table: a sixth chapter is one row plus its content (the bundle check passes it and
// every per-chapter name follows), and each fault in a row is reported against the table's file
// and the row's field.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/ContentValidators.h"
#include "engine/platform/Log.h"
#include "game/data/ChapterTable.h"
#include "game/data/GameDataManager.h"
#include "game/data/SaveFiles.h"
#include "game/i18n/TextID.h"
#include "game/mission/ChapterTableValidator.h"
#include "game/mission/MissionBase.h"
#include "game/mission/MissionName.h"

// A chapter class of the fixture's sixth chapter.
class SixthChapter : public MissionBase {
    KEYHOLE_COMPONENT(SixthChapter)
};
// Registration lets the validator find the class by the name in the row. The base entry matters
// too: a registered class that isn't a MissionBase is refused, as the PanelBase case below shows.
KEYHOLE_REGISTER(SixthChapter) {
    type.Base<MissionBase>();
}

namespace {

using engine::ContentEntry;
using engine::ContentError;
using engine::ContentSet;
using Json = nlohmann::json;

// The shipped table with a sixth row after the last chapter, which now leads to it.
Json SixRows() {
    // Starting from the built text means these tests follow any change to the shipped rows.
    Json table = Json::parse(ChapterTable::BuiltText());
    Json& rows = table["chapters"];
    // This must come before the push_back, after which back() would be the new row.
    rows.back()["Next"] = 5;
    // Index equals the row's position, and the save files, hint prefix and milestone levels 16 and
    // 17 repeat none of the earlier rows, since each such clash is an error of its own.
    rows.push_back({{"Index", 5},
                    {"Template", "Mission6"},
                    {"Class", "SixthChapter"},
                    {"SaveFile", "Mission6"},
                    {"BagFile", "Mission6Bag"},
                    {"HintPrefix", "6"},
                    {"NameTextId", "155"},
                    {"Music", "bgm2"},
                    {"EnterMilestone", 16},
                    {"PanelMilestones", Json::array({{{"Name", "Panel6Roof"}, {"Level", 17}}})},
                    {"PopMilestones", Json::array()},
                    {"Next", -1}});
    return table;
}

// Puts one file into the content set, both as raw bytes and, where it parses, as JSON.
void Add(ContentSet& content, const std::string& bundle, const std::string& name, engine::AssetKind kind,
         const std::string& text, const std::string& file) {
    ContentEntry entry;
    entry.bundle = bundle;
    entry.name = name;
    entry.kind = kind;
    entry.file = file;
    entry.bytes.assign(text.begin(), text.end());
    // With exceptions off, text that isn't JSON gives a discarded value instead of throwing, and
    // hasJson then stays false.
    entry.json = Json::parse(text, nullptr, false);
    entry.hasJson = !entry.json.is_discarded() && kind != engine::AssetKind::AudioClip;
    // Complaints from the content set itself are dropped, so the tests compare only what the table
    // validator reports.
    std::vector<ContentError> ignored;
    content.Add(std::move(entry), ignored);
}

// The table plus the content its rows name: a template per row with its class on the root and
// its milestone objects as children, the name texts and the music clips.
std::vector<std::string> Check(const Json& table, bool withTable = true) {
    // Only the table entry comes from the argument; everything the rows refer to is built from a
    // sound SixRows. A spoiled reference therefore has nothing to match, and a row with a key
    // erased is never read here, where indexing a const JSON object by a missing key would be
    // undefined.
    ContentSet content;
    if (withTable)
        Add(content, "gamedatas", "Chapters", engine::AssetKind::Text, table.dump(),
            "gamedatas/Chapters.json");
    Json texts = Json::array();
    const Json full = SixRows();  // the content stays whole whichever row the case spoils
    for (const Json& row : full["chapters"]) {
        Json children = Json::array();
        // Milestone objects need only a name, as the check looks for an object so called in the
        // row's template.
        for (const char* list : {"PanelMilestones", "PopMilestones"})
            for (const Json& m : row[list]) children.push_back({{"name", m["Name"]}});
        // The root carries just the row's own class, so naming another registered chapter class in
        // the table is caught as missing from the template.
        const Json templ = {{"name", row["Template"]},
                            {"components", Json::array({{{"type", row["Class"]}}})},
                            {"children", children}};
        Add(content, "prefabs", row["Template"], engine::AssetKind::Template, templ.dump(),
            "prefabs/" + row["Template"].get<std::string>() + ".json");
        // The first cell is the text id that NameTextId is checked against.
        texts.push_back({{"Texts", Json::array({row["NameTextId"], "name"})}});
        Add(content, "sounds", row["Music"], engine::AssetKind::AudioClip, "RIFF", "sounds/x.wav");
    }
    Add(content, "gamedatas", "LanguageText", engine::AssetKind::Text, Json({{"Infos", texts}}).dump(),
        "gamedatas/LanguageText.json");
    std::vector<ContentError> errors;
    ChapterTableValidator::Check(content, errors);
    std::vector<std::string> out;
    // Errors become strings of the form file, field, message, so a case can state its whole
    // expected result.
    for (const ContentError& e : errors) out.push_back(e.ToString());
    return out;
}

// The sixth row is first passed through the bundle check, then put to use, and each name the game
// derives from a chapter index is read back. Going back to the built table must take those names
// away again.
TEST(ChapterTableTest, ASixthChapterIsOneRowPlusItsContent) {
    const Json table = SixRows();
    EXPECT_EQ(Check(table), std::vector<std::string>{});

    ChapterTable::Problems problems;
    auto rows = ChapterTable::Read(table.dump(), problems);
    ASSERT_TRUE(rows) << ChapterTable::Describe(problems);
    // The table in use is shared by the whole process, so from here on every lookup sees six rows
    // until UseBuilt.
    ChapterTable::Use(std::move(*rows));
    // A failed ASSERT returns from the test at once, and only a destructor still runs then. On the
    // normal path UseBuilt is simply called twice.
    struct Restore {
        ~Restore() { ChapterTable::UseBuilt(); }  // later tests see the shipped table even after a failure
    } restore;
    EXPECT_EQ(ChapterTable::Count(), 6);
    EXPECT_EQ(AllMissionNames().size(), 6u);
    // The enum value is the row index, so 5 stands for the sixth chapter.
    EXPECT_EQ(MissionNameText(static_cast<MissionName>(5)), "Mission6");
    EXPECT_EQ(GameDataManager::MissionFileName(5), "Mission6");
    EXPECT_EQ(GameDataManager::BagFileName(5), "Mission6Bag");
    EXPECT_EQ(ChapterNameIdText(5), "155");
    // The list of save files follows the table: the new bag file is known as a chapter's file in
    // list form, and is unknown again after UseBuilt.
    const SaveFileKind* bag = SaveFiles::Find("Mission6Bag");
    ASSERT_NE(bag, nullptr);
    EXPECT_TRUE(bag->ofChapter);
    EXPECT_EQ(bag->form, SaveFileKind::Form::List);
    ChapterTable::UseBuilt();
    // The count is taken from the built text, not written as a number, so it holds when a shipped
    // chapter is added.
    EXPECT_EQ(ChapterTable::Count(),
              static_cast<int>(Json::parse(ChapterTable::BuiltText())["chapters"].size()));
    EXPECT_EQ(SaveFiles::Find("Mission6Bag"), nullptr);
    EXPECT_EQ(GameDataManager::MissionFileName(5), "");
}

// Guards against tidying the names of rows 2 and 3. In both, the save file has the template's name
// while the class has the other row's, and setting row 2's class to Mission3 is one of the faults
// tested below.
TEST(ChapterTableTest, TheShippedCrossingStays) {
    // The fairground is index 2 with template "Mission3" and class Mission4; the seaside the reverse.
    const ChapterRow* fair = ChapterTable::Find(2);
    const ChapterRow* seaside = ChapterTable::Find(3);
    ASSERT_TRUE(fair && seaside);
    EXPECT_EQ(fair->Template + "/" + fair->Class + "/" + fair->SaveFile, "Mission3/Mission4/Mission3");
    EXPECT_EQ(seaside->Template + "/" + seaside->Class + "/" + seaside->SaveFile,
              "Mission4/Mission3/Mission4");
}

// Each case spoils one thing in the sound six-row table and expects exactly one error. The number
// in chapters[5] is the row's position, not its Index value, so it still points at the right row
// when Index itself is wrong.
TEST(ChapterTableTest, EachFaultNamesTheFileAndField) {
    struct Case {
        const char* name;
        // Edits the table in place. The misspelt key case adds "next" but keeps "Next", so no
        // missing key is reported beside the unknown one.
        std::function<void(Json&)> change;
        std::string error;
    };
    const std::string file = "gamedatas/Chapters.json: ";
    const std::vector<Case> cases = {
        {"unknown template", [](Json& t) { t["chapters"][5]["Template"] = "Mission7"; },
         file + "chapters[5].Template: no template \"Mission7\" in bundle prefabs"},
        {"class not registered", [](Json& t) { t["chapters"][5]["Class"] = "Mission6"; },
         file + "chapters[5].Class: no component class \"Mission6\" is registered"},
        {"class not a chapter", [](Json& t) { t["chapters"][5]["Class"] = "PanelBase"; },
         file + "chapters[5].Class: \"PanelBase\" is not a chapter class (MissionBase)"},
        {"class not on the template", [](Json& t) { t["chapters"][2]["Class"] = "Mission3"; },
         file + "chapters[2].Class: the root of template Mission3 has no \"Mission3\" component"},
        {"missing name text", [](Json& t) { t["chapters"][5]["NameTextId"] = "9999"; },
         file + "chapters[5].NameTextId: text \"9999\" is not in LanguageText"},
        {"next out of range", [](Json& t) { t["chapters"][5]["Next"] = 6; },
         file + "chapters[5].Next: chapter 6 is not a row (-1 for the last chapter, or 0 to 5)"},
        {"duplicate index", [](Json& t) { t["chapters"][5]["Index"] = 4; },
         file + "chapters[5].Index: index 4 is used twice"},
        {"index out of order", [](Json& t) { t["chapters"][5]["Index"] = 7; },
         file + "chapters[5].Index: is 7; rows must be in index order from 0, so this row's index is 5"},
        {"shared save file", [](Json& t) { t["chapters"][5]["BagFile"] = "Mission5Bag"; },
         file + "chapters[5].BagFile: save file \"Mission5Bag\" is chapters[4]'s too"},
        {"the game's own file", [](Json& t) { t["chapters"][5]["SaveFile"] = "Setting"; },
         file + "chapters[5].SaveFile: \"Setting\" is a save file of the game itself"},
        {"unsafe file name", [](Json& t) { t["chapters"][5]["SaveFile"] = "../Mission6"; },
         file + "chapters[5].SaveFile: a save file name is letters, digits and _"},
        {"shared hint prefix", [](Json& t) { t["chapters"][5]["HintPrefix"] = "1"; },
         file + "chapters[5].HintPrefix: hint prefix \"1\" is chapters[0]'s too"},
        {"unknown music", [](Json& t) { t["chapters"][5]["Music"] = "bgm9"; },
         file + "chapters[5].Music: \"bgm9\" is not a music clip name (SoundName)"},
        {"milestone object missing",
         [](Json& t) { t["chapters"][5]["PanelMilestones"][0]["Name"] = "Panel6Cellar"; },
         file + "chapters[5].PanelMilestones[0].Name: no object \"Panel6Cellar\" in template Mission6"},
        {"milestone level twice", [](Json& t) { t["chapters"][5]["EnterMilestone"] = 13; },
         file + "chapters[5].EnterMilestone: level 13 is reported twice"},
        {"misspelt key", [](Json& t) { t["chapters"][5]["next"] = t["chapters"][5]["Next"]; },
         file + "chapters[5].next: is not a key of this table (keys are case-sensitive)"},
        {"missing key", [](Json& t) { t["chapters"][5].erase("Music"); },
         file + "chapters[5].Music: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh table per case keeps one fault from leaking into the next.
        Json table = SixRows();
        c.change(table);
        // Comparing the whole list also fails on follow-on errors: a last row with Index 4 must
        // give only "used twice", not the index order message as well.
        EXPECT_EQ(Check(table), std::vector<std::string>{c.error});
    }
}

// Three bundled tables are tried: the built text itself, which must pass quietly, one with an
// extra row, and one that doesn't parse. The last two must give the same log message.
TEST(ChapterTableTest, ABundleMadeFromAnotherTableIsReported) {
    const std::string sixRows = SixRows().dump();
    // The texts are wrapped in std::string so that all three pairs have one type, which the braced
    // list needs.
    for (const auto& [bundled, reported] :
         {std::pair{std::string(ChapterTable::BuiltText()), false}, std::pair{sixRows, true},
          std::pair{std::string("{damaged"), true}}) {
        // Without this, a message from an earlier round would count for the next one.
        engine::Log::Clear();
        // The lambda refers to this round's text, so it is good only inside the loop; the reader
        // is cleared right after it.
        GameDataManager::TableReader = [&](const std::string& table) -> std::optional<std::string> {
            return table == "Chapters" ? std::optional<std::string>(bundled) : std::nullopt;
        };
        GameDataManager::CheckChapterTable();
        EXPECT_EQ(engine::Log::Contains("differs from the one this game was built with"), reported);
    }
    GameDataManager::TableReader = nullptr;
    EXPECT_EQ(ChapterTable::Count(), 5);  // the built copy stays in use
}

// The templates, texts and clips are there but the table isn't. That must be an error rather than
// an empty table that passes, and the only one reported.
TEST(ChapterTableTest, ShippedChaptersWithoutTheTableFailTheBuild) {
    EXPECT_EQ(Check(SixRows(), false),
              std::vector<std::string>{"gamedatas/Chapters.json: the chapter table is missing"});
}

}  // namespace
