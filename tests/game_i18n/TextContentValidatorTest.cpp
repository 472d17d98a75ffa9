// The bundler's text checks: the shipped content passes, and each kind of fault fails naming
// the file and field. Faults are made in small content sets with the real fonts.
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "game/i18n/TextContentValidator.h"

namespace {

using namespace contentfixture;

std::string Joined(const std::vector<ContentError>& errors) {
    std::string out;
    for (const ContentError& e : errors) out += e.ToString() + "\n";
    return out;
}

TEST(TextContentValidatorTest, ShippedContentPasses) {
    std::vector<std::string> fonts;
    ContentSet content = ShippedContent(fonts);
    // Each font the checker falls back through must be in the shipped list, which ShippedContent
    // fills in. EXPECT lets the loop name all the missing fonts, and the content check still runs
    // after it.
    for (const std::string& name : TextContentValidator::FontChain()) {
        EXPECT_NE(std::find(fonts.begin(), fonts.end(), name), fonts.end())
            << "content/others/fonts.json does not ship " << name;
    }
    std::vector<ContentError> errors;
    TextContentValidator::Check(content, errors);
    EXPECT_TRUE(errors.empty()) << Joined(errors);
}

// A row in all seven languages.
std::string Row(const std::string& id, const std::string& text, const std::string& extra = "") {
    // The extra part is pasted in as raw JSON after the seventh text, so it has to bring its own
    // leading comma. For chat rows it is the speaker: ",\"0\"" becomes Texts[8].
    std::string row = "{\"Texts\":[\"" + id + "\"";
    for (int i = 0; i < 7; ++i) row += ",\"" + text + "\"";
    return row + extra + "]}";
}

TEST(TextContentValidatorTest, FaultsFailNamingFileAndField) {
    std::string fixedRows;
    // The check demands a row for each ID the game code uses, so these rows come first to keep
    // that fault out of the other cases. A case's own first row then has the index
    // CodeTextIds().size(), which the first expected path below relies on.
    for (const std::string& id : TextContentValidator::CodeTextIds()) fixedRows += Row(id, "ok") + ",";
    struct Case {
        const char* what;
        std::string languageRows;  // appended after the fixed IDs
        std::string chatRows;
        std::string chats;     // "Chats" table rows
        std::string templ;     // a template document, or empty
        std::string expected;  // part of one error's text
    };
    // The key sits in the second component of the first child, hence children[0].components[1] in
    // the expected error. No row in the fixture has the ID "777".
    const std::string keyTemplate =
        R"({"name":"Window_Test","components":[{"type":"Image"}],"children":[{"name":"Title",
            "components":[{"type":"Text"},{"type":"LanguageText","m_LanguageKey":"777"}]}]})";
    // The short row stops after English, so German is the first language found missing. A Chats
    // row lists its lines split by semicolons: of "10101;10102" only the first is in ChatTexts.
    // The bytes EE 80 80 are UTF-8 for U+E000, a private-use character that none of the three
    // fonts draws.
    const Case cases[] = {
        {"a language column is empty", R"({"Texts":["5000","一","one","eins","один","un","いち",""]})", "",
         "", "",
         "gamedatas/LanguageText.json: Infos[" + std::to_string(TextContentValidator::CodeTextIds().size()) +
             "].Texts[7]: text ID \"5000\" has no Korean text"},
        {"a short row", R"({"Texts":["5000","一","one"]})", "", "", "",
         "text ID \"5000\" has no German text"},
        {"a template uses an unknown ID", Row("5000", "ok"), "", "", keyTemplate,
         "prefabs/Window_Test.json: children[0].components[1].m_LanguageKey: the template uses text ID "
         "\"777\""},
        {"a chat line has no text", Row("5000", "ok"), Row("10101", "hi", ",\"0\""),
         R"({"Texts":["1","10101;10102"]})", "",
         "gamedatas/Chats.json: Infos[0].Texts[1]: chat paragraph \"1\" uses text ID \"10102\""},
        {"an ID in both tables", Row("10101", "ok"), Row("10101", "hi", ",\"0\""), "", "",
         "gamedatas/ChatTexts.json: Infos[0].Texts[0]: text ID \"10101\" is already used in "
         "gamedatas/LanguageText.json"},
        {"a speaker out of range", "", Row("10101", "hi", ",\"4\""), "", "",
         "must be 0, 1, 2 or 3, not \"4\""},
        {"a character no font draws", Row("5000", "ok \xEE\x80\x80"), "", "", "",
         "Texts[1]: character U+E000"},
        {"a code ID is missing", "", "", "", "", "the game code uses text ID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContentSet set;
        std::vector<ContentError> errors;
        // The last case is picked out by its label, so rewording that label means changing it here
        // too; otherwise the fixed rows come back and nothing is missing.
        std::string language = "{\"Infos\":[" +
                               (std::string(c.what) == "a code ID is missing" ? std::string() : fixedRows) +
                               c.languageRows;
        // The fixed rows end in a comma, which JSON does not allow before the closing bracket. It
        // is still there when a case adds no rows, as in the speaker case. With no rows at all the
        // last character is '[' and must stay.
        if (language.back() == ',')
            language.pop_back();
        language += "]}";
        set.Add(
            JsonEntry("gamedatas", "LanguageText", AssetKind::Text, "gamedatas/LanguageText.json", language),
            errors);
        set.Add(JsonEntry("gamedatas", "ChatTexts", AssetKind::Text, "gamedatas/ChatTexts.json",
                          "{\"Infos\":[" + c.chatRows + "]}"),
                errors);
        // Chats and the template are left out of the set entirely when a case has none, while
        // ChatTexts is added even with no rows.
        if (!c.chats.empty()) {
            set.Add(JsonEntry("gamedatas", "Chats", AssetKind::Text, "gamedatas/Chats.json",
                              "{\"Infos\":[" + c.chats + "]}"),
                    errors);
        }
        if (!c.templ.empty()) {
            set.Add(
                JsonEntry("prefabs", "Window_Test", AssetKind::Template, "prefabs/Window_Test.json", c.templ),
                errors);
        }
        // The fonts are read from fixed system paths, so the machine running the test needs these
        // three installed.
        AddFont(set, "DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        AddFont(set, "DroidSansFallbackFull", "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf");
        AddFont(set, "NanumGothic", "/usr/share/fonts/truetype/nanum/NanumGothic.ttf");
        // Separates faults in building the fixture from faults the check finds, since both are
        // collected in the same vector.
        ASSERT_TRUE(errors.empty()) << Joined(errors);
        TextContentValidator::Check(set, errors);
        EXPECT_NE(Joined(errors).find(c.expected), std::string::npos) << Joined(errors);
    }
}

TEST(TextContentValidatorTest, HangulNeedsTheKoreanFont) {
    ContentSet set;
    std::vector<ContentError> errors;
    std::string language = "{\"Infos\":[";
    // The Korean word fills all seven columns of each row, so the only faults left to find are
    // those of the fonts.
    for (const std::string& id : TextContentValidator::CodeTextIds()) language += Row(id, "한국어") + ",";
    // Turns the comma after the last row into the closing bracket. This relies on CodeTextIds()
    // not being empty: without rows it would overwrite the opening bracket instead.
    language.back() = ']';
    language += "}";
    set.Add(JsonEntry("gamedatas", "LanguageText", AssetKind::Text, "gamedatas/LanguageText.json", language),
            errors);
    AddFont(set, "DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    AddFont(set, "DroidSansFallbackFull", "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf");
    TextContentValidator::Check(set, errors);
    const std::string text = Joined(errors);
    // The missing font is reported in two ways: once by name, because the font chain expects it,
    // and once through a character it would have drawn. The other two fonts have no glyph for
    // U+D55C.
    EXPECT_NE(text.find("the font \"NanumGothic\", which is not shipped"), std::string::npos) << text;
    EXPECT_NE(text.find("character U+D55C '한' has no glyph"), std::string::npos) << text;

    errors.clear();
    // The same set, now with the third font, must pass without being rebuilt. Passing also shows
    // that a set without a ChatTexts table is accepted.
    AddFont(set, "NanumGothic", "/usr/share/fonts/truetype/nanum/NanumGothic.ttf");
    TextContentValidator::Check(set, errors);
    EXPECT_TRUE(errors.empty()) << Joined(errors);
}

}  // namespace
