// The term glossary check: the shipped texts keep to the shipped glossary, and a small fixture shows
// what fails (a variant, an inflected or compound form, in each table) and what passes (the chosen
// word, the same letters inside another word, placeholders, a recorded exception).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/ContentJson.h"
#include "engine/assets/ContentSet.h"
#include "game/i18n/TermGlossaryValidator.h"

namespace {

namespace fs = std::filesystem;
using engine::AssetKind;
using engine::ContentEntry;
using engine::ContentError;
using engine::ContentSet;

// Binary mode keeps the UTF-8 bytes and line ends exactly as they are on disk. A file that cannot
// be opened gives an empty string here, not an error, so a wrong path only shows up in what the
// caller does with the text.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Builds one entry of the content set from JSON text, keeping both the parsed document and the raw
// bytes. The ASSERT macros need a void function, and a failure leaves only this helper: the
// calling test is marked failed but goes on with the entry missing.
void AddJson(ContentSet& set, const std::string& bundle, const std::string& name, const std::string& file,
             const std::string& text) {
    ContentEntry entry{bundle, name, AssetKind::Text, file};
    std::string where, error;
    entry.hasJson = engine::ContentJson::Parse(text, false, entry.json, where, error);
    ASSERT_TRUE(entry.hasJson) << file << ": " << where << ": " << error;
    entry.bytes.assign(text.begin(), text.end());
    std::vector<ContentError> errors;
    // The entry is moved into the set, so its bytes and its parsed JSON have to be filled in
    // before this call.
    set.Add(std::move(entry), errors);
    ASSERT_TRUE(errors.empty());
}

// Puts each error on its own line. No errors give an empty string, which the test of passing texts
// compares against directly.
std::string Joined(const std::vector<ContentError>& errors) {
    std::string out;
    for (const ContentError& e : errors) out += e.ToString() + "\n";
    return out;
}

TEST(TermGlossaryValidatorTest, ShippedTextsKeepToTheGlossary) {
    const fs::path root = fs::path(KEYHOLE_SOURCE_DIR) / "content";
    ContentSet set;
    AddJson(set, "checks", "Glossary", "checks/Glossary.json", ReadText(root / "checks" / "Glossary.json"));
    // These are the same three tables that CheckFixture builds by hand. The path relative to
    // content/ serves both to read the file and as the name that errors print.
    for (const char* table : {"LanguageText", "ChatTexts", "Tipsword"}) {
        const std::string file = std::string("gamedatas/") + table + ".json";
        AddJson(set, "gamedatas", table, file, ReadText(root / file));
    }
    std::vector<ContentError> errors;
    TermGlossaryValidator::Check(set, errors);
    EXPECT_TRUE(errors.empty()) << Joined(errors);
}

// Two concepts in all seven languages; the French lamp box is excused.
const std::string kGlossary = R"({"concepts": [
  {"concept": "box", "terms": {
    "Chinese": {"use": "盒子", "avoid": ["箱子"]},
    "English": {"use": "box", "avoid": ["chest*"]},
    "German": {"use": "Kästchen", "avoid": ["*kiste*", "Schachtel*"]},
    "Russian": {"use": "шкатулка", "avoid": ["коробк*"]},
    "French": {"use": "coffret", "avoid": ["boîte*"]},
    "Japanese": {"use": "箱", "avoid": ["ボックス"]},
    "Korean": {"use": "상자", "avoid": ["박스"]}},
   "exceptions": [{"id": "3703", "language": "French", "reason": "the lamp box, another thing"}]},
  {"concept": "gold", "terms": {
    "Chinese": {"use": "金币", "avoid": []}, "English": {"use": "gold", "avoid": ["coin*"]},
    "German": {"use": "Gold", "avoid": ["Münze*"]}, "Russian": {"use": "золото", "avoid": ["монет*"]},
    "French": {"use": "or", "avoid": ["pièce* d'or"]}, "Japanese": {"use": "ゴールド", "avoid": []},
    "Korean": {"use": "골드", "avoid": []}}}
]})";

// One LanguageText row: the given texts, or the chosen words where a text is empty.
std::string LanguageRow(const std::string& id, std::vector<std::string> texts) {
    // The order is that of the columns after the ID: Chinese is Texts[1], English 2, German 3,
    // Russian 4, French 5, Japanese 6 and Korean 7. The words are the "use" words of the "box"
    // concept, so a column left to its default raises no error.
    const char* chosen[] = {"盒子", "box", "Kästchen", "шкатулка", "coffret", "箱", "상자"};
    std::string row = "{\"Texts\":[\"" + id + "\"";
    // A short list is fine. With {"", "", "Die Kiste ist offen!"} only i = 2 takes the given text,
    // which lands in Texts[3], and the other six columns get the chosen words. Texts are pasted in
    // unescaped, so a quote or a backslash in one would break the JSON.
    for (std::size_t i = 0; i < 7; ++i)
        row += ",\"" + (i < texts.size() && !texts[i].empty() ? texts[i] : std::string(chosen[i])) + "\"";
    return row + "]}";
}

// The cases fill this by position, so the order of the fields matters: language rows, chat rows,
// hint rows. Fields a case leaves out become empty, except the glossary, which falls back to the
// shared one.
struct Fixture {
    std::string languageRows;
    std::string chatRows;
    std::string hintRows;
    std::string glossary = kGlossary;
};

// Runs the check over a full set of four documents. An empty row string still gives a valid table
// with no rows, so a case that sets only one table is not mixed up with a missing file. The hint
// table keeps its rows under "tipsword" instead of "Infos", and error paths show that key.
std::string CheckFixture(const Fixture& f) {
    ContentSet set;
    AddJson(set, "checks", "Glossary", "checks/Glossary.json", f.glossary);
    AddJson(set, "gamedatas", "LanguageText", "gamedatas/LanguageText.json",
            "{\"Infos\":[" + f.languageRows + "]}");
    AddJson(set, "gamedatas", "ChatTexts", "gamedatas/ChatTexts.json", "{\"Infos\":[" + f.chatRows + "]}");
    AddJson(set, "gamedatas", "Tipsword", "gamedatas/Tipsword.json", "{\"tipsword\":[" + f.hintRows + "]}");
    std::vector<ContentError> errors;
    TermGlossaryValidator::Check(set, errors);
    return Joined(errors);
}

TEST(TermGlossaryValidatorTest, VariantsFailNamingRowAndLanguage) {
    struct Case {
        const char* what;
        Fixture fixture;
        std::string expected;  // one error, whole or in part
    };
    // The reported word is the whole word from the text, not the pattern: "*kiste*" finds
    // "Holzkiste", and "коробк*" finds "коробки". Case is ignored, as "CHEST" shows, and the curly
    // apostrophe in "pièces d’or" matches the straight one in the glossary. In the last case row
    // 3703 holds only chosen words, so its exception excuses nothing and is itself reported,
    // against the glossary file.
    const Case cases[] = {
        {"a variant in German",
         {LanguageRow("5000", {"", "", "Die Kiste ist offen!"})},
         "gamedatas/LanguageText.json: Infos[0].Texts[3]: text \"5000\" (German) says \"Kiste\"; the "
         "glossary's German word for \"box\" is \"Kästchen\""},
        {"a Russian inflected form",
         {LanguageRow("5000", {"", "", "", "Внутри коробки пусто."})},
         "Infos[0].Texts[4]: text \"5000\" (Russian) says \"коробки\""},
        {"a German compound",
         {LanguageRow("5000", {"", "", "Eine alte Holzkiste."})},
         "(German) says \"Holzkiste\""},
        {"another case", {LanguageRow("5000", {"", "A CHEST of drawers."})}, "(English) says \"CHEST\""},
        {"a French phrase with an inflected word",
         {LanguageRow("5000", {"", "", "", "", "Trois pièces d’or !"})},
         "(French) says \"pièces d’or\""},
        {"a chat line",
         {"", "{\"Texts\":[\"10101\",\"a\",\"b\",\"c\",\"d\",\"La boîte est ouverte.\",\"e\",\"f\",\"0\"]}"},
         "gamedatas/ChatTexts.json: Infos[0].Texts[5]: text \"10101\" (French) says \"boîte\""},
        {"a hint caption",
         {"", "",
          R"({"ID":"1_8","TextCN":"打开盒子","TextEN":"Open the box.","TextJP":"ボックスを開こう。"})"},
         "gamedatas/Tipsword.json: tipsword[0].TextJP: text \"1_8\" (Japanese) says \"ボックス\""},
        {"an exception for another row",
         {LanguageRow("3704", {"", "", "", "", "Une boîte à lampe."})},
         "text \"3704\" (French) says \"boîte\""},
        {"an exception that is no longer needed",
         {LanguageRow("3703", {})},
         "checks/Glossary.json: concepts[0].exceptions[0]: text \"3703\" (French) no longer uses a variant "
         "of \"box\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string errors = CheckFixture(c.fixture);
        // Looks for a part, not for equality, because other errors can stand beside the expected
        // one. The shared glossary excuses row 3703, and a case without that row also gets the
        // complaint that no such text exists.
        EXPECT_NE(errors.find(c.expected), std::string::npos) << errors;
    }
}

TEST(TermGlossaryValidatorTest, ChosenWordsAndLookAlikesPass) {
    Fixture f;
    // Row 3703 has to be here with "boîte" in its French column, or the exception in the glossary
    // would itself be an error. In row 5000, "coin*" has no leading star, so "Bitcoins" does not
    // match; "Spielmünze" escapes "Münze*" the same way, and "Pièce" without "d'or" is not the
    // listed phrase.
    f.languageRows =
        LanguageRow("3703", {"", "", "", "", "Un cadenas garde la boîte à lampe fermée."}) + "," +
        // letters of a variant inside another word, a placeholder, a tag, and plain chosen words
        LanguageRow("5000", {"", "Bitcoins are not gold. [coins] <color=#C8553D>gold</color>",
                             "Die Spielmünze im Kästchen.", "Шкатулки с золотом.", "Pièce de puzzle, 3 or."});
    // A chat row is the ID, the seven languages in the same order as LanguageText, and one more
    // column, here "0".
    f.chatRows =
        "{\"Texts\":[\"10101\",\"盒子\",\"The box.\",\"Das Kästchen.\",\"Шкатулка.\",\"Le coffret.\","
        "\"小箱\",\"작은 상자\",\"0\"]}";
    f.hintRows = R"({"ID":"1_8","TextCN":"打开盒子","TextEN":"Open the box.","TextJP":"小箱を開こう。"})";
    EXPECT_EQ(CheckFixture(f), "");
}

TEST(TermGlossaryValidatorTest, GlossaryFaultsFailNamingTheEntry) {
    struct Case {
        const char* what;
        std::string from, to;  // an edit of the fixture glossary
        std::string expected;
    };
    // Each edit hits the first place where its text occurs in the glossary, which is in the "box"
    // concept, so the expected paths start with concepts[0]. Swapping "Korean" for "Klingon"
    // leaves the concept without a Korean word. Japanese variants are found as plain substrings,
    // so a star there has no job to do.
    const Case cases[] = {
        {"a language is missing", R"("Korean": {"use": "상자", "avoid": ["박스"]})",
         R"("Klingon": {"use": "x"})",
         "checks/Glossary.json: concepts[0].terms.Korean: concept \"box\" has no Korean word"},
        {"a variant catches the chosen word", R"(["*kiste*", "Schachtel*"])", R"(["Kästchen*"])",
         "concepts[0].terms.German.avoid[0]: catches the chosen word \"Kästchen\" itself"},
        {"a star in a substring language", R"(["ボックス"])", R"(["ボックス*"])",
         "concepts[0].terms.Japanese.avoid[0]: \"*\" means nothing"},
        {"an exception without a reason", R"(, "reason": "the lamp box, another thing")", "",
         "concepts[0].exceptions[0]: an exception needs a text id, a language and the reason"},
        {"an exception for a row that does not exist", R"("id": "3703")", R"("id": "9999")",
         "concepts[0].exceptions[0]: no text \"9999\" has a French column"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        // With the glossary unedited this row passes: its "boîte" is excused and the other columns
        // hold chosen words. An edit that breaks the exception can therefore add a second error
        // about this row, which is why the result is searched for a part.
        f.languageRows = LanguageRow("3703", {"", "", "", "", "La boîte à lampe."});
        const std::size_t at = f.glossary.find(c.from);
        // Stops the test if the glossary text has changed and an edit no longer applies; replace()
        // at npos would throw.
        ASSERT_NE(at, std::string::npos);
        f.glossary.replace(at, c.from.size(), c.to);
        const std::string errors = CheckFixture(f);
        EXPECT_NE(errors.find(c.expected), std::string::npos) << errors;
    }
}

}  // namespace
