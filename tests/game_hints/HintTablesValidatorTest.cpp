// The bundle build's checks of the hint and skip tables: a good set passes, and each kind of
// fault is reported against its file and field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/hints/HintTablesValidator.h"

namespace {

using engine::ContentEntry;
using engine::ContentError;
using engine::ContentSet;

// The constants form a small content set whose parts refer to each other: the hint has a caption
// row and a picture, and the template's skip has a price row. Set holds them as editable text, and
// Check loads them into a ContentSet, runs the validator and returns its errors as strings. The
// fault cases each start from the good set and change what they need, so an expected error can be
// traced to that change.
const char* kGoodTips =
    R"({"tipConfig":[{"ID":"1_1","PicName":"P1","UseGold":1,"UseGold_Free":0,"Condition":"A","InScene":"","Des":""}]})";
const char* kGoodWords =
    R"({"tipsword":[{"ID":"1_1","TextCN":"a","TextEN":"b","TextJP":"c","TextDE":"d","TextRU":"e","TextFR":"f","TextKO":"g"}]})";
const char* kGoodSkips = R"({"skipConfig":[{"ID":"S1","UseGold":2,"UseGold_Free":0,"Des":""}]})";
const char* kGoodTemplate = R"({"name":"Pop","components":[{"type":"ComponentSkip","SkipID":"S1"}]})";

// The defaults are the good texts, so an untouched Set passes and a case names only what it
// breaks.
struct Set {
    std::string tips = kGoodTips, words = kGoodWords, skips = kGoodSkips, templ = kGoodTemplate;
    bool picture = true;
};

// Builds an entry straight from text, with a file name made from bundle and name, such as
// "gamedatas/SkipConfig.json", which the expected errors quote.
void Add(ContentSet& content, const std::string& bundle, const std::string& name, engine::AssetKind kind,
         const std::string& text) {
    ContentEntry entry;
    entry.bundle = bundle;
    entry.name = name;
    entry.kind = kind;
    entry.file = bundle + "/" + name + ".json";
    entry.bytes.assign(text.begin(), text.end());
    // Parsing is told not to throw: broken text gives a discarded value, and hasJson is then
    // false.
    entry.json = nlohmann::json::parse(text, nullptr, false);
    entry.hasJson = !entry.json.is_discarded();
    // Errors from adding the entry are dropped, so the tests see only what the validator reports.
    std::vector<ContentError> ignored;
    content.Add(std::move(entry), ignored);
}

// The errors of a set, glyph reports left out (no fonts ship in this small set).
std::vector<std::string> Check(const Set& set) {
    ContentSet content;
    Add(content, "gamedatas", "TipConfig", engine::AssetKind::Text, set.tips);
    Add(content, "gamedatas", "Tipsword", engine::AssetKind::Text, set.words);
    Add(content, "gamedatas", "SkipConfig", engine::AssetKind::Text, set.skips);
    Add(content, "prefabs", "Pop", engine::AssetKind::Template, set.templ);
    if (set.picture)
        Add(content, "textures", "P1", engine::AssetKind::Sprite, "{}");
    std::vector<ContentError> errors;
    HintTablesValidator::Check(content, errors);
    std::vector<std::string> texts;
    for (const ContentError& e : errors) {
        if (e.message.find("glyph") == std::string::npos)
            texts.push_back(e.ToString());
    }
    return texts;
}

// The fault cases only look for one error among those returned; this exact comparison is what
// catches an error reported without cause.
TEST(HintTablesValidator, AGoodSetPasses) {
    EXPECT_EQ(Check({}), std::vector<std::string>{});
}

TEST(HintTablesValidator, EachFaultIsNamed) {
    struct Case {
        const char* what;
        Set set;
        const char* expected;
    };
    // Applies a change to a fresh good set and returns it, so no case sees another's edits.
    auto with = [](auto change) {
        Set s;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"key case", with([](Set& s) {
             // Only the case of the key differs: "id" does not count as "ID", so the field is
             // reported as missing.
             s.skips = R"({"skipConfig":[{"id":"S1","UseGold":2,"UseGold_Free":0,"Des":""}]})";
         }),
         "gamedatas/SkipConfig.json: skipConfig[0].ID: missing"},
        {"price type", with([](Set& s) {
             // The price is a quoted "1"; a number in text form is not accepted as an integer.
             s.tips =
                 R"({"tipConfig":[{"ID":"1_1","PicName":"P1","UseGold":"1","UseGold_Free":0,"Condition":"","InScene":"","Des":""}]})";
         }),
         "tipConfig[0].UseGold: must be an integer"},
        {"negative price", with([](Set& s) {
             s.skips = R"({"skipConfig":[{"ID":"S1","UseGold":-1,"UseGold_Free":0,"Des":""}]})";
         }),
         "skipConfig[0].UseGold: a price cannot be negative"},
        {"chapter 6", with([](Set& s) {
             s.tips =
                 R"({"tipConfig":[{"ID":"6_1","PicName":"P1","UseGold":1,"UseGold_Free":0,"Condition":"","InScene":"","Des":""}]})";
             // The caption row for 1_1 would have no hint left once the only hint is 6_1, so the
             // caption table is emptied too.
             s.words = R"({"tipsword":[]})";
         }),
         "hint ID \"6_1\" must start with a chapter's hint prefix (1, 2, 3, 4, 5)"},
        {"repeated ID", with([](Set& s) {
             s.skips =
                 R"({"skipConfig":[{"ID":"S1","UseGold":1,"UseGold_Free":0,"Des":""},{"ID":"S1","UseGold":1,"UseGold_Free":0,"Des":""}]})";
         }),
         "skip ID \"S1\" is used twice"},
        {"picture", with([](Set& s) { s.picture = false; }),
         "tipConfig[0].PicName: no picture \"P1\" in bundle textures"},
        {"caption missing", with([](Set& s) { s.words = R"({"tipsword":[]})"; }),
         "hint \"1_1\" has no caption row"},
        {"caption empty", with([](Set& s) {
             s.words =
                 R"({"tipsword":[{"ID":"1_1","TextCN":"a","TextEN":"","TextJP":"c","TextDE":"d","TextRU":"e","TextFR":"f","TextKO":"g"}]})";
         }),
         "tipsword[0].TextEN: the caption is empty"},
        // The game reads an older three-language table, but the shipped one has all seven.
        {"an older table without the new languages", with([](Set& s) {
             // Four columns are absent here; the case looks for the report on the last of them,
             // TextKO.
             s.words = R"({"tipsword":[{"ID":"1_1","TextCN":"a","TextEN":"b","TextJP":"c"}]})";
         }),
         "tipsword[0].TextKO: the caption is empty or missing"},
        {"skip without row", with([](Set& s) {
             // The price table is still good; the fault is in the template, which names a skip
             // that the table lacks.
             s.templ = R"({"name":"Pop","components":[{"type":"ComponentSkip","SkipID":"Gone"}]})";
         }),
         "prefabs/Pop.json: components[0].SkipID: skip \"Gone\" has no row in SkipConfig"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> errors = Check(c.set);
        bool found = false;
        std::string all;
        for (const std::string& e : errors) {
            // A match on part of the text is enough, so an expected error may leave out the file,
            // and further errors from the same change do not fail the case.
            found = found || e.find(c.expected) != std::string::npos;
            all += e + "\n";
        }
        EXPECT_TRUE(found) << c.what << ":\n" << all;
    }
}

}  // namespace
