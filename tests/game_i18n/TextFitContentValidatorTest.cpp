// The bundler's text-fit check: every shipped template text fits in every language; in a small
// content set a label one word too long for its button fails naming template, object, text ID,
// language and overflow, whether the label names its text or code fills it.
#include <gtest/gtest.h>

#include <iostream>
#include <set>

#include "ContentFixture.h"
#include "engine/reflect/TemplateValidator.h"
#include "engine/scene/SceneObject.h"
#include "game/i18n/LanguageCode.h"
#include "game/i18n/LanguageText.h"
#include "game/ui/LanguageLabel.h"
#include "game/ui/TextFitContentValidator.h"

namespace {

using namespace contentfixture;
using Validator = TextFitContentValidator;

std::string Joined(const std::vector<ContentError>& errors) {
    std::string out;
    for (const ContentError& e : errors) out += e.ToString() + "\n";
    return out;
}

TEST(TextFitContentValidatorTest, ShippedTextsFitInEveryLanguage) {
    std::vector<std::string> fonts;
    ContentSet content = ShippedContent(fonts);
    std::vector<ContentError> errors;
    const std::vector<Validator::Measured> measured = Validator::Measure(content, errors);
    EXPECT_TRUE(errors.empty()) << Joined(errors);

    // What it measured, for the record, and that the HUD's skip label and the hint caption were
    // among it in every language.
    std::set<std::string> files;
    std::set<int> skipLanguages, captionLanguages;
    for (const auto& m : measured) {
        files.insert(m.file);
        if (m.file == "prefabs/Window_Common.json" && m.path == "Skip/Label" && m.id == "208")
            skipLanguages.insert(m.language);
        if (m.path == "TipsPanel/Caption" && m.id == "hint 1_1")
            captionLanguages.insert(m.language);
    }
    std::cout << "measured " << measured.size() << " layouts in " << files.size() << " templates\n";
    // Each text code fills was found where the check looks for it: a renamed field or object
    // would otherwise drop out of the check unnoticed.
    std::set<std::string> ids;
    for (const auto& m : measured) ids.insert(m.id);
    for (const auto& code : Validator::CodeTexts()) {
        for (const std::string& id : code.ids) {
            if (id.find('*') == std::string::npos) {
                EXPECT_TRUE(ids.count(id[0] == '=' ? id.substr(1) : id)) << code.component << " " << id;
            }
        }
    }
    EXPECT_EQ(skipLanguages.size(), static_cast<std::size_t>(LanguageCode::Count));
    EXPECT_EQ(captionLanguages.size(), static_cast<std::size_t>(LanguageCode::Count));
    EXPECT_GE(files.size(), 10u);
}

std::string Row(const std::string& id, int column, const std::string& text) {
    std::string row = "{\"Texts\":[\"" + id + "\"";
    for (int c = 1; c <= 7; ++c) row += ",\"" + (c == column ? text : std::string("Ok")) + "\"";
    return row + "]}";
}

// A window with a 120 x 40 button label at 20 px, shrinking to 16, that names text 9001; a
// settings title code fills with 101; and the HUD's gold counter, 60 wide.
const char* kWindow = R"({"name":"Window_Test",
  "components":[{"type":"Window_Setting","m_TitleText":"@Panel/Title:Text"},
                {"type":"Window_Common","m_TotalGold":"@Gold:Text"}],
  "children":[
    {"name":"Panel","rect":{"size":[600,400]},"children":[
      {"name":"Btn","rect":{"size":[140,50]},"children":[
        {"name":"Label","rect":{"size":[120,40]},
         "components":[{"type":"Text","m_FontSize":20,"m_BestFit":true,"m_MinFontSize":16},
                       {"type":"LanguageText","m_LanguageKey":"9001"}]}]},
      {"name":"Title","rect":{"size":[300,44]},"components":[{"type":"Text","m_FontSize":30}]}]},
    {"name":"Gold","rect":{"size":[60,40]},"components":[{"type":"Text","m_FontSize":24}]}]})";

TEST(TextFitContentValidatorTest, ATextThatDoesNotFitFailsNamingWhereAndHowFar) {
    struct Case {
        const char* what;
        std::string rows;      // LanguageText rows besides 101's default
        std::string expected;  // one error's text; empty: none
    };
    const Case cases[] = {
        {"a German label that fits", Row("9001", 3, "Rechte"), ""},
        {"a German label one word too long", Row("9001", 3, "Berechtigungseinstellungen"),
         "prefabs/Window_Test.json: Panel/Btn/Label:Text: text \"9001\" in German "
         "(\"Berechtigungseinstellungen\") cuts a word "},
        {"words that need more lines than the label holds",
         Row("9001", 5, "Tout en haut de la tour du vieux phare"),
         "text \"9001\" in French (\"Tout en haut de la tour du vieux phare\") takes "},
        {"Chinese wraps between characters", Row("9001", 1, "钥匙在抽屉里面"), ""},
        {"a Korean word too long is cut", Row("9001", 7, "골드를사용하시겠습니까"),
         "text \"9001\" in Korean"},
        {"a title code fills", Row("9001", 3, "Rechte") + "," + Row("101", 4, "Настройки звука и языка игры"),
         "Panel/Title:Text: text \"101\" in Russian"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContentSet set;
        std::vector<ContentError> errors;
        set.Add(JsonEntry("prefabs", "Window_Test", AssetKind::Template, "prefabs/Window_Test.json", kWindow),
                errors);
        std::string rows = c.rows;
        if (rows.find("\"101\"") == std::string::npos)
            rows += "," + Row("101", 1, "Ok");
        set.Add(JsonEntry("gamedatas", "LanguageText", AssetKind::Text, "gamedatas/LanguageText.json",
                          "{\"Infos\":[" + rows + "]}"),
                errors);
        AddSystemFonts(set);
        ASSERT_TRUE(errors.empty()) << Joined(errors);
        const auto measured = Validator::Measure(set, errors);
        // The label, the title and the gold counter, each in seven languages.
        EXPECT_EQ(measured.size(), 3u * LanguageCode::Count);
        // The gold counter shows six digits; 60 units is too narrow for them at 24 px.
        std::vector<ContentError> others;
        for (const ContentError& e : errors) {
            if (e.ToString().find("\"999999\"") == std::string::npos)
                others.push_back(e);
        }
        EXPECT_EQ(errors.size() - others.size(), static_cast<std::size_t>(LanguageCode::Count))
            << Joined(errors);
        if (c.expected.empty()) {
            EXPECT_TRUE(others.empty()) << Joined(others);
        } else {
            ASSERT_EQ(others.size(), 1u) << Joined(others);
            EXPECT_NE(others[0].ToString().find(c.expected), std::string::npos) << Joined(others);
            EXPECT_NE(others[0].ToString().find(" units "), std::string::npos) << Joined(others);
        }
    }
}

// Template fields through which code fills a text. Code puts no text ID into these, so the fit
// check has nothing to measure there; every other such field must be in CodeTexts or name a
// label that shows its own ID.
const std::set<std::pair<std::string, std::string>> kNoTextId = {
    {"SampleClickCounter", "m_Label"},      // a sample template's click count
    {"UIRoot", "m_FloatingText"},           // notices in a plate sized to them
    {"UIRoot", "m_TopText"},                // the top-message check's strip
    {"Window_AlreadyBuyTip", "m_PicName"},  // the hint's own ID
    {"Window_Setting", "m_SoundText"},      // "ON" / "OFF", the game's own words
};

void FindTextFields(const nlohmann::json& node, const std::string& file, engine::SceneObject& root,
                    std::set<std::string>& unknown) {
    if (node.is_object() && !node.contains("template")) {
        if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
            for (const auto& comp : *comps) {
                if (!comp.is_object())
                    continue;
                const std::string type = comp.value("type", "");
                for (const auto& [field, value] : comp.items()) {
                    if (!value.is_string())
                        continue;
                    const std::string ref = value.get<std::string>();
                    if (ref.size() < 7 || ref[0] != '@' || ref.substr(ref.size() - 5) != ":Text")
                        continue;
                    bool known = kNoTextId.count({type, field}) > 0;
                    for (const auto& code : Validator::CodeTexts())
                        known = known || (code.field && type == code.component && field == code.field);
                    engine::SceneObject* target = root.Find(ref.substr(1, ref.size() - 6));
                    known = known || (target && (target->GetComponent<LanguageText>() ||
                                                 target->GetComponent<LanguageLabel>()));
                    if (!known)
                        unknown.insert(file + ": " + type + "." + field);
                }
            }
        }
        if (auto children = node.find("children"); children != node.end() && children->is_array()) {
            for (const auto& child : *children) FindTextFields(child, file, root, unknown);
        }
    }
}

// A window gaining a text that code fills fails here until the fit check learns its IDs (or
// the text is listed above as showing none).
TEST(TextFitContentValidatorTest, EveryTextCodeFillsIsMeasuredOrShowsNoTextId) {
    std::vector<std::string> fonts;
    ContentSet content = ShippedContent(fonts);
    std::set<std::string> unknown;
    for (const ContentEntry* entry : content.Entries("prefabs", AssetKind::Template)) {
        std::unique_ptr<engine::SceneObject> root =
            engine::TemplateValidator::BuildTree(content, entry->name);
        if (root && entry->hasJson)
            FindTextFields(entry->json, entry->file, *root, unknown);
    }
    std::string all;
    for (const std::string& u : unknown) all += u + "\n";
    EXPECT_TRUE(unknown.empty()) << all;
}

}  // namespace
