// The bundle build's check of store buttons against the products table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shop/IAPConfig.h"
#include "game/shop/StoreContentValidator.h"
#include "tests/game_i18n/ContentFixture.h"

namespace {

using engine::ContentError;
using engine::ContentSet;

// Runs StoreContentValidator on a content set built in memory from two entries: a products table
// with IDs 1 and 3, and a store window template holding the components under test. Check puts the
// set together, runs the validator and returns its errors as text, which the cases compare with
// the expected fault. Errors raised while adding an entry are dropped, so only the validator's own
// are counted.
void Add(ContentSet& content, const std::string& bundle, const std::string& name, engine::AssetKind kind,
         const std::string& text) {
    std::vector<ContentError> ignored;
    content.Add(contentfixture::JsonEntry(bundle, name, kind, bundle + "/" + name + ".json", text), ignored);
}

std::vector<std::string> Check(const std::string& button) {
    ContentSet content;
    Add(content, "resources", IAPConfig::kResourceName, engine::AssetKind::Text,
        R"({"iAPConfig":[{"ID":1},{"ID":3}]})");
    // `button` is pasted raw into the components array, so a case may pass several objects
    // separated by commas.
    Add(content, "prefabs", "Window_Store", engine::AssetKind::Template,
        R"({"name":"Window_Store","children":[{"name":"Item","components":[)" + button + "]}]}");
    std::vector<ContentError> errors;
    StoreContentValidator::Check(content, errors);
    std::vector<std::string> texts;
    for (const ContentError& e : errors) texts.push_back(e.ToString());
    return texts;
}

TEST(StoreContentValidator, EveryButtonNamesAKnownProduct) {
    struct Case {
        const char* button;
        const char* fault;  // "" = passes
    };
    // The quoted "3" fails although product 3 exists: the number must be a JSON number, and a
    // missing one gets the same message.
    const Case cases[] = {
        {R"({"type":"StoreItem","m_ID":3})", ""},
        {R"({"type":"Image"},{"type":"StoreItem","m_ID":1})", ""},
        {R"({"type":"StoreItem","m_ID":7})", "children[0].components[0].m_ID: product 7 is not in"},
        {R"({"type":"StoreItem"})", "m_ID: a store button needs a whole product number"},
        {R"({"type":"StoreItem","m_ID":"3"})", "m_ID: a store button needs a whole product number"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> errors = Check(c.button);
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(errors.empty()) << c.button << ": " << (errors.empty() ? "" : errors[0]);
        } else {
            // One bad button gives exactly one error, which names both the template file and the
            // path inside it.
            ASSERT_EQ(errors.size(), 1u) << c.button;
            EXPECT_NE(errors[0].find("prefabs/Window_Store.json"), std::string::npos) << errors[0];
            EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
        }
    }
}

}  // namespace
