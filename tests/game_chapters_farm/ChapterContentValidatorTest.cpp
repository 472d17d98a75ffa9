// The build check of chapter templates: items need a row and a name text, message IDs a text,
// chat paragraphs their row and every line; templates that are not chapters are not checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ContentJson.h"
#include "engine/assets/ContentSet.h"
#include "game/mission/ChapterContentValidator.h"

namespace {

using engine::AssetKind;
using engine::ContentEntry;
using engine::ContentError;
using engine::ContentSet;

// The tests build a tiny content set in memory, four data tables and one template, run the
// validator over it and compare the errors it reports. The tables have gaps on purpose, and a case
// picks its error by naming an entry beside a gap. Loading and checking write to the same error
// list, so a broken test table would show up as an extra error too.
ContentEntry JsonEntry(std::string bundle, std::string name, AssetKind kind, const std::string& text) {
    // The path built here is the one errors report as their file, for example
    // "prefabs/Mission2.json".
    ContentEntry entry{bundle, name, kind, bundle + "/" + name + ".json"};
    std::string where, error;
    entry.hasJson = engine::ContentJson::Parse(text, true, entry.json, where, error);
    EXPECT_TRUE(entry.hasJson) << where << ": " << error;
    return entry;
}

// The component text is pasted into the components of the only child, so its errors start with
// children[0].components[0]. It may hold several components separated by commas. The template name
// decides whether the content is checked at all.
std::vector<ContentError> Check(const std::string& templateName, const std::string& component) {
    ContentSet set;
    std::vector<ContentError> errors;
    // M2Nameless has a row here but no entry in LanguageText, which gives the error for a missing
    // name text alone.
    set.Add(
        JsonEntry(
            "gamedatas", "BagItems", AssetKind::Text,
            R"({"Infos":[{"Texts":["M2Key","M2Key","0",""]},{"Texts":["M2Nameless","M2Nameless","0",""]}]})"),
        errors);
    // M2Rowless is the opposite gap, a text without a row in BagItems. 3550 is the one message ID
    // that exists.
    set.Add(
        JsonEntry(
            "gamedatas", "LanguageText", AssetKind::Text,
            R"({"Infos":[{"Texts":["M2Key","Key"]},{"Texts":["M2Rowless","x"]},{"Texts":["3550","x"]}]})"),
        errors);
    set.Add(
        JsonEntry(
            "gamedatas", "Chats", AssetKind::Text,
            R"({"Infos":[{"Texts":["4","10401;10402"]},{"Texts":["5","10501;10502"]},{"Texts":["6",""]}]})"),
        errors);
    set.Add(
        JsonEntry("gamedatas", "ChatTexts", AssetKind::Text,
                  R"({"Infos":[{"Texts":["10401","a"]},{"Texts":["10402","b"]},{"Texts":["10501","c"]}]})"),
        errors);
    set.Add(JsonEntry("prefabs", templateName, AssetKind::Template,
                      R"({"name": "x", "children": [{"name": "Op", "components": [)" + component + "]}]}"),
            errors);
    ChapterContentValidator::Check(set, errors);
    return errors;
}

TEST(ChapterContentValidatorTest, ChapterTemplatesNameOnlyKnownItemsTextsAndChats) {
    struct Case {
        const char* what;
        std::string component;
        // Each entry is only a part of the expected message, but number and order must match. An
        // item missing from both tables gives two errors, the row first.
        std::vector<std::string> errors;  // each found in one error, in order
    };
    const std::vector<Case> cases = {
        {"known everything",
         R"({"type": "GetOrSetItem", "m_NeedItemName": "M2Key", "m_GetItemName": ["M2Key"], "m_FloatingTextId": "3550"},
            {"type": "ComponentChargeChat", "m_ParagraphId": "4"})",
         {}},
        {"empty fields are not names",
         R"({"type": "GetOrSetItem", "m_NeedItemName": "", "m_FloatingTextId": ""})",
         {}},
        {"item without a row",
         R"({"type": "GetOrSetItem", "m_GetItemName": ["M2Key", "M2Rowless"]})",
         {"children[0].components[0].m_GetItemName: item \"M2Rowless\" has no row in BagItems"}},
        {"item without a name text",
         R"({"type": "GetSetItem", "m_ItemName": "M2Nameless"})",
         {"item \"M2Nameless\" has no name text"}},
        {"unknown item, both",
         R"({"type": "GetOrSetItem", "m_NeedItemName": "M2Ghost"})",
         {"\"M2Ghost\" has no row", "\"M2Ghost\" has no name text"}},
        {"unknown message",
         R"({"type": "GetOrSetItem", "m_FloatingTextId": "3599"})",
         {"m_FloatingTextId: text \"3599\" is not in LanguageText"}},
        {"unknown paragraph",
         R"({"type": "ComponentLockChat", "m_ParagraphId": "9"})",
         {"chat paragraph \"9\" is not in the Chats table"}},
        {"paragraph with a missing line",
         R"({"type": "ComponentChargeChat", "m_ParagraphId": "5"})",
         {"chat paragraph \"5\": line \"10502\" is not in ChatTexts"}},
        {"paragraph without lines",
         R"({"type": "ComponentChargeChat", "m_ParagraphId": "6"})",
         {"chat paragraph \"6\" has no lines"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ContentError> errors = Check("Mission2", c.component);
        // Stops the test on a different count, because the loop below reads c.errors with the
        // index of the found errors.
        ASSERT_EQ(errors.size(), c.errors.size()) << (errors.empty() ? "" : errors.front().ToString());
        for (std::size_t i = 0; i < errors.size(); ++i) {
            EXPECT_NE(errors[i].ToString().find(c.errors[i]), std::string::npos) << errors[i].ToString();
            EXPECT_EQ(errors[i].file, "prefabs/Mission2.json");
        }
    }
}

TEST(ChapterContentValidatorTest, NestedOverridesAreCheckedAndOtherTemplatesAreNot) {
    const std::string ghost = R"({"type": "GetOrSetItem", "m_GetItemName": ["M2Ghost"]})";
    // The same unknown item goes unreported here, because Gallery is not a chapter template.
    EXPECT_TRUE(Check("Gallery", ghost).empty());
    // This text closes the first child and opens a second one, a template reference whose override
    // names the unknown item. Its last components array stays open because Check appends the
    // closing brackets.
    const std::string nested =
        R"({"type": "Image"}]}, {"template": "Slot", "overrides": {"": {"GetOrSetItem": {"m_NeedItemName": "M2Ghost"}}}, "components": [{"type": "Image"})";
    const std::vector<ContentError> errors = Check("Mission5", nested);
    // One error for the missing row and one for the missing name text, both from the override; the
    // plain Image components add none.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].field.find("overrides"), std::string::npos) << errors[0].field;
}

}  // namespace
