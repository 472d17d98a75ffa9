// The bundler's item-popup check: every item of kind BagPop needs a template of its own name.
#include <gtest/gtest.h>

#include "engine/assets/ContentJson.h"
#include "engine/assets/ContentSet.h"
#include "game/bag/BagPopContentValidator.h"

namespace {

using engine::AssetKind;
using engine::ContentEntry;
using engine::ContentSet;

// Content sets are built in memory from small JSON texts, run through the item-popup check, and
// the reported errors compared with the expected item names. A helper parses each text into an
// entry and fails the test with the place of the error if it is malformed. One error list serves
// both for adding entries and for the check, so it has to be empty before the check runs.
ContentEntry JsonEntry(std::string bundle, std::string name, AssetKind kind, std::string file,
                       const std::string& text) {
    ContentEntry entry{std::move(bundle), std::move(name), kind, std::move(file)};
    std::string where, error;
    entry.hasJson = engine::ContentJson::Parse(text, true, entry.json, where, error);
    EXPECT_TRUE(entry.hasJson) << where << ": " << error;
    return entry;
}

TEST(BagPopContentValidatorTest, EveryItemPopupNeedsItsTemplate) {
    struct Case {
        const char* what;
        std::vector<std::string> templates;
        std::vector<std::string> errors;  // item names reported, in table order
    };
    const Case cases[] = {
        {"both popups there", {"M1Box", "M1Turnip"}, {}},
        {"one missing", {"M1Box"}, {"M1Turnip"}},
        {"a texture of the name is no template", {}, {"M1Box", "M1Turnip"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContentSet set;
        std::vector<engine::ContentError> errors;
        // Of the four items only M1Box and M1Turnip have "1" as their third text, and only these
        // two are expected to need a template.
        set.Add(
            JsonEntry("gamedatas", "BagItems", AssetKind::Text, "gamedatas/BagItems.json",
                      R"({"Infos":[{"Texts":["M1Knife","M1Knife","0",""]},{"Texts":["M1Box","M1Box","1",""]},
                              {"Texts":["M1Note","M1Note","2","M1NoteBig"]},{"Texts":["M1Turnip","M1Turnip","1",""]}]})"),
            errors);
        // Present in each case, so a check that looked for the name alone and ignored the kind
        // would fail to report M1Turnip.
        ContentEntry texture{"textures", "M1Turnip", AssetKind::Sprite, "textures/items/M1Turnip.svg"};
        set.Add(texture, errors);
        for (const std::string& name : c.templates)
            set.Add(JsonEntry("prefabs", name, AssetKind::Template, "prefabs/" + name + ".json",
                              R"({"name": ")" + name + R"("})"),
                    errors);
        ASSERT_TRUE(errors.empty());
        BagPopContentValidator::Check(set, errors);
        // Stops here on a different count, as the loop uses the same index for both lists.
        ASSERT_EQ(errors.size(), c.errors.size());
        for (std::size_t i = 0; i < errors.size(); ++i) {
            EXPECT_EQ(errors[i].file, "gamedatas/BagItems.json");
            // The quotes make sure the whole item name is matched and not a part of a longer one.
            EXPECT_NE(errors[i].message.find("\"" + c.errors[i] + "\""), std::string::npos)
                << errors[i].ToString();
        }
    }
}

}  // namespace
