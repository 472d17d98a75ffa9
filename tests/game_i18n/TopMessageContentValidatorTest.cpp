// The bundler's top-message check: the shipped texts fit their strip; in a small content set a
// text one line too long fails naming its row and language; and the code's own top-message IDs,
// read from the game's sources, are exactly the ones the check covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "ContentFixture.h"
#include "game/i18n/FontChainProbe.h"
#include "game/i18n/TopMessageContentValidator.h"

namespace {

using namespace contentfixture;
using Validator = TopMessageContentValidator;

std::string Joined(const std::vector<ContentError>& errors) {
    std::string out;
    for (const ContentError& e : errors) out += e.ToString() + "\n";
    return out;
}

TEST(TopMessageContentValidatorTest, ShippedTopMessagesFitInEveryLanguage) {
    std::vector<std::string> fonts;
    ContentSet content = ShippedContent(fonts);
    std::vector<ContentError> errors;
    Validator::Check(content, errors);
    EXPECT_TRUE(errors.empty()) << Joined(errors);

    std::string field, error;
    const auto strip = Validator::ReadStrip(content.Find("prefabs", "UIRoot")->json, field, error);
    ASSERT_TRUE(strip) << field << ": " << error;
    EXPECT_GT(strip->textWidth, 200.f);  // the walk reached the text, not the canvas or a default
    EXPECT_LT(strip->textWidth, 1136.f);
}

// A strip 400 wide holding a text 300 wide at 20 px, two levels below the canvas.
const char* kUIRoot = R"({"name":"UIRoot",
  "components":[{"type":"Canvas","m_ReferenceResolution":[1136,640]},{"type":"UIRoot","m_TopText":"@Strip/Label:Text"}],
  "children":[{"name":"Strip","rect":{"anchorMin":[0.5,1],"anchorMax":[0.5,1],"size":[400,84]},
    "children":[{"name":"Label","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[-100,-24]},
      "components":[{"type":"Text","m_FontSize":20}]}]}]})";

std::string Row(const std::string& id, int column, const std::string& text) {
    std::string row = "{\"Texts\":[\"" + id + "\"";
    for (int c = 1; c <= 7; ++c) row += ",\"" + (c == column ? text : std::string("Ok")) + "\"";
    return row + "]}";
}

// Words added until the text takes `lines` lines in the strip.
std::string TextOfLines(FontChainProbe& fonts, const Validator::Strip& strip, std::size_t lines,
                        const std::string& word) {
    std::string text = word;
    while (Validator::LineCount(fonts, text, strip) < lines) text += word;
    return text;
}

TEST(TopMessageContentValidatorTest, ATextOneLineTooLongFailsNamingRowAndLanguage) {
    ContentSet fontsOnly;
    AddSystemFonts(fontsOnly);
    FontChainProbe fonts(fontsOnly);
    std::string field, error;
    const auto strip = Validator::ReadStrip(nlohmann::json::parse(kUIRoot), field, error);
    ASSERT_TRUE(strip) << field << ": " << error;
    EXPECT_FLOAT_EQ(strip->textWidth, 300.f);
    EXPECT_EQ(strip->fontSize, 20);

    const std::string german2 = TextOfLines(fonts, *strip, 2, "Schublade ");
    const std::string german3 = TextOfLines(fonts, *strip, 3, "Schublade ");
    const std::string korean3 = TextOfLines(fonts, *strip, 3, "서랍 ");
    const std::string chinese3 = TextOfLines(fonts, *strip, 3, "抽屉里");
    struct Case {
        const char* what;
        std::string language;  // LanguageText rows
        std::string bagItems;  // BagItems rows
        std::string mission;   // a chapter template, or empty
        std::string expected;  // one error's text; empty: no error
    };
    const std::string code = Validator::CodeIds().front();
    const Case cases[] = {
        {"two lines fit", Row(code, 3, german2), "", "", ""},
        {"a code ID with three lines", Row(code, 3, german3), "", "",
         "gamedatas/LanguageText.json: Infos[0].Texts[3]: top message \"" + code +
             "\" (the game code) takes 3 lines in German"},
        {"an item name", Row("Key", 7, korean3), R"({"Texts":["Key","Key"]})", "",
         "Infos[0].Texts[7]: top message \"Key\" (bag item name) takes 3 lines in Korean"},
        {"an operation's message", Row("9001", 1, chinese3), "",
         R"({"name":"M","components":[{"type":"OperationBase","m_FloatingTextId":"9001"}]})",
         "top message \"9001\" (prefabs/Mission_Test.json (m_FloatingTextId)) takes 3 lines in Chinese"},
        {"a label's own text is no top message", Row("9001", 1, chinese3), "",
         R"({"name":"M","components":[{"type":"LanguageLabel","m_TextId":"9001"}]})", ""},
        {"a text nobody shows on top", Row("9002", 2, german3), "", "", ""},
        {"a maze lock's message has no text", Row("9001", 1, "Ok"), "",
         R"({"name":"M","components":[{"type":"LockMaze","m_SetFloatingTextId":"9100"}]})",
         "prefabs/Mission_Test.json: components[0].m_SetFloatingTextId: prefabs/Mission_Test.json "
         "(m_SetFloatingTextId) shows top message \"9100\", which neither LanguageText nor ChatTexts has"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContentSet set;
        std::vector<ContentError> errors;
        set.Add(JsonEntry("prefabs", "UIRoot", AssetKind::Template, "prefabs/UIRoot.json", kUIRoot), errors);
        std::string language = c.language;  // then every code ID the case leaves out, with a short text
        for (const std::string& id : Validator::CodeIds()) {
            if (c.language.find("\"" + id + "\"") == std::string::npos)
                language += "," + Row(id, 1, "Ok");
        }
        set.Add(JsonEntry("gamedatas", "LanguageText", AssetKind::Text, "gamedatas/LanguageText.json",
                          "{\"Infos\":[" + language + "]}"),
                errors);
        if (!c.bagItems.empty()) {
            set.Add(JsonEntry("gamedatas", "BagItems", AssetKind::Text, "gamedatas/BagItems.json",
                              "{\"Infos\":[" + c.bagItems + "]}"),
                    errors);
        }
        if (!c.mission.empty()) {
            set.Add(JsonEntry("prefabs", "Mission_Test", AssetKind::Template, "prefabs/Mission_Test.json",
                              c.mission),
                    errors);
        }
        AddSystemFonts(set);
        ASSERT_TRUE(errors.empty()) << Joined(errors);
        Validator::Check(set, errors);
        if (c.expected.empty()) {
            EXPECT_TRUE(errors.empty()) << Joined(errors);
        } else {
            ASSERT_EQ(errors.size(), 1u) << Joined(errors);
            EXPECT_NE(errors[0].ToString().find(c.expected), std::string::npos) << Joined(errors);
        }
    }
}

TEST(TopMessageContentValidatorTest, AStripTheTemplateCannotTellFailsNamingTheField) {
    struct Case {
        const char* what;
        std::string from, to;  // replaced in the fixture template
        std::string expected;
    };
    const Case cases[] = {
        {"no reference resolution", R"("m_ReferenceResolution":[1136,640])", R"("m_Other":1)",
         "components[0].m_ReferenceResolution: the top-message check needs"},
        {"a path the template lacks", "@Strip/Label:Text", "@Strip/Missing:Text",
         "components[1].m_TopText: m_TopText names \"Missing\""},
        {"no text component", R"("type":"Text")", R"("type":"Image")", "has no Text component"},
        {"a text with no room", R"("size":[-100,-24])", R"("size":[-400,-24])", "nothing fits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string templ = kUIRoot;
        const std::size_t at = templ.find(c.from);
        ASSERT_NE(at, std::string::npos);
        templ.replace(at, c.from.size(), c.to);
        ContentSet set;
        std::vector<ContentError> errors;
        set.Add(JsonEntry("prefabs", "UIRoot", AssetKind::Template, "prefabs/UIRoot.json", templ), errors);
        AddSystemFonts(set);
        Validator::Check(set, errors);
        ASSERT_EQ(errors.size(), 1u) << Joined(errors);
        EXPECT_EQ(errors[0].file, "prefabs/UIRoot.json");
        EXPECT_NE(errors[0].ToString().find(c.expected), std::string::npos) << Joined(errors);
    }
}

// Every ShowTop call in game/ passes an ID the check covers: a literal (or a named constant of
// its file) listed in CodeIds, a template field listed in TemplateFields, or a bag item's name.
// CodeIds holds nothing the code no longer shows. A new kind of argument fails here until the
// check learns where its IDs come from.
TEST(TopMessageContentValidatorTest, TheCodesTopMessageIdsAreExactlyTheCheckedOnes) {
    const fs::path game = fs::path(KEYHOLE_SOURCE_DIR) / "game";
    std::set<std::string> fields;
    for (const auto& tf : Validator::TemplateFields()) fields.insert(tf.field);
    const std::regex call(R"(\b(ShowTop|TopMessage)\s*\(([^;]*?)\)\s*;)");
    const std::regex literal(R"re("([^"]*)")re");
    std::set<std::string> found;
    std::size_t calls = 0;
    for (const auto& file : fs::recursive_directory_iterator(game)) {
        const std::string name = file.path().filename().string();
        if (!file.is_regular_file() || file.path().extension() != ".cpp" || name == "UIRoot.cpp")
            continue;
        const std::string source = ReadText(file.path());
        const std::string where = fs::relative(file.path(), KEYHOLE_SOURCE_DIR).string();
        for (auto it = std::sregex_iterator(source.begin(), source.end(), call); it != std::sregex_iterator();
             ++it) {
            const std::string function = (*it)[1], argument = (*it)[2];
            if (function == "TopMessage" && argument.find("const char*") != std::string::npos)
                continue;  // the forwarder's own definition
            ++calls;
            bool literalSeen = false;
            for (auto lit = std::sregex_iterator(argument.begin(), argument.end(), literal);
                 lit != std::sregex_iterator(); ++lit) {
                found.insert((*lit)[1]);
                literalSeen = true;
            }
            if (literalSeen)
                continue;
            // A named constant of the file, the forwarder passing its parameter on (Mission4's
            // TopMessage, whose callers are read as calls), a template field or an item name.
            const bool identifier = std::regex_match(argument, std::regex(R"(\w+)"));
            std::smatch constant;
            if (identifier && std::regex_search(source, constant,
                                                std::regex("\\b" + argument + R"re(\s*=\s*"([^"]*)")re"))) {
                found.insert(constant[1]);
            } else if (!(fields.count(argument) != 0 || argument == "m_Info->m_ItemName" ||
                         (identifier && source.find("void TopMessage(const char* " + argument + ")") !=
                                            std::string::npos))) {
                ADD_FAILURE() << where << ": ShowTop(" << argument
                              << ") shows IDs the top-message check does not know";
            }
        }
    }
    EXPECT_GT(calls, 10u) << "the scan found too few calls to be reading the sources";
    const std::vector<std::string>& listed = Validator::CodeIds();
    for (const std::string& id : found) {
        EXPECT_NE(std::find(listed.begin(), listed.end(), id), listed.end())
            << "the code shows top message \"" << id << "\"; add it to TopMessageContentValidator::CodeIds";
    }
    for (const std::string& id : listed) {
        EXPECT_EQ(found.count(id), 1u) << "CodeIds lists \"" << id << "\", which no ShowTop call passes";
    }
}

}  // namespace
