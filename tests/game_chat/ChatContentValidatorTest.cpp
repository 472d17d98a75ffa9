// The build check of chat triggers: each names a paragraph of "Chats", whether written directly
// or as a nested template's field; the shipped content passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ContentJson.h"
#include "engine/assets/ContentSet.h"
#include "game/chat/ChatContentValidator.h"

namespace {

using engine::AssetKind;
using engine::ContentEntry;
using engine::ContentError;
using engine::ContentSet;

// Builds a small content set in memory for each case, a Chats table and a Room template holding
// the component under test, and runs the validator over it. Entries and check write to one error
// list, which must end up empty or hold a single error naming the template's file.
ContentEntry JsonEntry(std::string bundle, std::string name, AssetKind kind, std::string file,
                       const std::string& text) {
    ContentEntry entry{std::move(bundle), std::move(name), kind, std::move(file)};
    std::string where, error;
    entry.hasJson = engine::ContentJson::Parse(text, true, entry.json, where, error);
    // EXPECT, because ASSERT cannot be used in a function that returns a value; a typo in a case's
    // JSON shows up here with its position.
    EXPECT_TRUE(entry.hasJson) << where << ": " << error;
    return entry;
}

TEST(ChatContentValidatorTest, TriggersMustNameAKnownParagraph) {
    struct Case {
        const char* what;
        std::string component;
        // Otherwise a fragment searched for in the error's text, so a case can pin the path, the
        // message or both.
        std::string error;  // empty: passes
    };
    const std::vector<Case> cases = {
        {"known", R"({"type": "ComponentChargeChat", "m_ParagraphId": "1"})", ""},
        {"unknown", R"({"type": "ComponentChargeChat", "m_ParagraphId": "99"})",
         "children[0].components[0].m_ParagraphId: chat paragraph \"99\" is not in the Chats table"},
        {"lock chat, none", R"({"type": "ComponentLockChat"})", "needs a chat paragraph ID"},
        {"nested fields", R"({"type": "ComponentLockChat", "fields": {"m_ParagraphId": "2"}})",
         ".fields.m_ParagraphId: chat paragraph \"2\""},
        {"other component", R"({"type": "Image", "m_ParagraphId": "99"})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh set and error list per case, so no error carries over to the next one.
        ContentSet set;
        std::vector<ContentError> errors;
        // Paragraph "1" is the one row, which makes "2" and "99" unknown.
        set.Add(JsonEntry("gamedatas", "Chats", AssetKind::Text, "gamedatas/Chats.json",
                          R"({"Infos":[{"Texts":["1","10101"]}]})"),
                errors);
        // The component sits on the first child as its first component, hence
        // children[0].components[0] in the expected path.
        set.Add(JsonEntry("prefabs", "Room", AssetKind::Template, "prefabs/Room.json",
                          R"({"name": "Room", "children": [{"name": "Bed", "components": [)" + c.component +
                              "]}]}"),
                errors);
        ChatContentValidator::Check(set, errors);
        if (c.error.empty()) {
            // The message after << is evaluated only on failure, so front() is never called on an
            // empty list.
            EXPECT_TRUE(errors.empty()) << errors.front().ToString();
        } else {
            // ASSERT, since errors[0] is read next; a failure here also ends the remaining cases.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].ToString().find(c.error), std::string::npos) << errors[0].ToString();
            EXPECT_EQ(errors[0].file, "prefabs/Room.json");
        }
    }
}

}  // namespace
