// Line breaking as a table: each character one unit wide, so a width is a number of characters
// and the expected lines can be read off the case. Trailing spaces are trimmed as the layout does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/LineBreak.h"
#include "engine/ui/Utf8.h"

namespace {

using engine::LineBreak;

std::vector<std::string> Lines(const std::string& utf8, float width) {
    const std::vector<char32_t> text = engine::Utf8::Decode(utf8);
    const std::vector<float> advances(text.size(), 1.f);
    std::vector<std::string> out;
    for (const LineBreak::Range& r : LineBreak::Break(text, advances, width)) {
        std::size_t end = r.end;
        while (end > r.begin && LineBreak::IsSpace(text[end - 1])) --end;
        std::string line;
        for (std::size_t i = r.begin; i < end; ++i) engine::Utf8::Append(line, text[i]);
        out.push_back(line);
    }
    return out;
}

struct Case {
    const char* name;
    const char* text;
    float width;
    std::vector<std::string> lines;
};

TEST(LineBreakTest, LinesForAWidthInEveryLanguage) {
    const Case cases[] = {
        // English: at spaces; a word wider than the line is cut where it overflows.
        {"english words", "open the red box", 8, {"open the", "red box"}},
        {"english long word", "unbelievably", 5, {"unbel", "ievab", "ly"}},
        {"english no wrap", "open the red box", 0, {"open the red box"}},
        {"hard break", "one\ntwo three", 6, {"one", "two", "three"}},
        {"english closing bracket stays", "a (red) box", 6, {"a", "(red)", "box"}},
        {"ascii marks after a cjk char stay", "钥匙在这里!", 5, {"钥匙在这", "里!"}},
        // Chinese: between any two characters, but 。，！？」』）never start a line and
        // 「『（【《“ never end one.
        {"chinese plain", "钥匙在抽屉里面", 4, {"钥匙在抽", "屉里面"}},
        {"chinese full stop", "钥匙在抽屉。", 5, {"钥匙在抽", "屉。"}},
        {"chinese comma", "打开盒子，拿出钥匙", 4, {"打开盒", "子，拿出", "钥匙"}},
        {"chinese two closers", "他说「去吧。」好", 6, {"他说「去", "吧。」好"}},
        {"chinese opening quote", "找到了“钥匙”", 4, {"找到了", "“钥匙”"}},
        {"chinese opening bracket", "一二三【钥匙】", 4, {"一二三", "【钥匙】"}},
        {"chinese book title", "读一读《日记》", 4, {"读一读", "《日记》"}},
        // Japanese: small kana and the long mark stay with what comes before.
        {"japanese kana", "ゴールドを使う", 2, {"ゴー", "ルド", "を使", "う"}},
        {"japanese small tsu", "ちょっと待って", 3, {"ちょっ", "と待っ", "て"}},
        {"japanese corner brackets", "鍵は「引き」", 3, {"鍵は", "「引", "き」"}},
        {"japanese question", "開けますか？", 5, {"開けます", "か？"}},
        // Korean: only at spaces, never between syllables.
        {"korean words", "열쇠는 서랍 안에 있습니다", 6, {"열쇠는 서랍", "안에", "있습니다"}},
        {"korean long word is cut", "골드를사용하시겠습니까", 5, {"골드를사용", "하시겠습니", "까"}},
        {"korean cut keeps the mark", "골드를사용!", 5, {"골드를사", "용!"}},
        {"korean with ascii marks", "정말요? 네.", 4, {"정말요?", "네."}},
        // French: "!?:;" and » after a space stay with the word before, « with the word after,
        // whether the space is plain, no-break or narrow no-break.
        {"french exclamation", "Bien joué !", 9, {"Bien", "joué !"}},
        {"french question", "La clé ? Oui", 8, {"La clé ?", "Oui"}},
        {"french colon", "Indice : la boîte", 8, {"Indice :", "la boîte"}},
        {"french no-break space", "Bien joué\u00A0!", 10, {"Bien", "joué\u00A0!"}},
        {"french narrow no-break space", "Oui merci\u202F!", 8, {"Oui", "merci\u202F!"}},
        {"french guillemets", "Il dit « ouvre » puis", 10, {"Il dit", "« ouvre »", "puis"}},
        {"french word wider than the line keeps its mark", "Merci\u00A0!", 5, {"Merc", "i\u00A0!"}},
        {"french guillemets wider than the line", "dit « ouvre »", 7, {"dit", "« ouvr", "e »"}},
        // A hyphen inside a word is a break after it; a leading or spaced one is not.
        {"german compound after its hyphen", "Gold-Angebot", 6, {"Gold-", "Angebo", "t"}},
        {"hyphen inside the line", "Ja-Wort bitte", 8, {"Ja-Wort", "bitte"}},
        {"russian hyphen", "кто-нибудь", 5, {"кто-", "нибуд", "ь"}},
        {"leading minus stays", "-5 Gold", 4, {"-5", "Gold"}},
        {"spaced dash is no word break", "ab - cd", 3, {"ab", "-", "cd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lines(c.text, c.width), c.lines);
    }
}

TEST(LineBreakTest, OpportunitiesBetweenPairs) {
    struct Pair {
        const char* text;  // a break is asked for before the second character
        bool canBreak;
    };
    const Pair pairs[] = {
        {"a b", false},  // before the space: breaks come after it
        {"钥匙", true},  {"钥。", false}, {"「钥", false},    {"钥a", true},   {"a钥", true},
        {"열쇠", false}, {"쇠钥", false}, {"ab", false},      {"ゴー", false}, {"とっ", false},
        {"钥（", true},  {"（钥", false}, {"\u00A0!", false},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.text);
        const std::vector<char32_t> text = engine::Utf8::Decode(p.text);
        EXPECT_EQ(LineBreak::CanBreakBefore(text, 1), p.canBreak);
    }
    const std::vector<char32_t> spaced = engine::Utf8::Decode("a b");
    EXPECT_TRUE(LineBreak::CanBreakBefore(spaced, 2));
    const std::vector<char32_t> guillemet = engine::Utf8::Decode("« b");
    EXPECT_FALSE(LineBreak::CanBreakBefore(guillemet, 2));
}

// A layout cuts a word when some line starts where no break is allowed; breaks at spaces,
// hyphens, between CJK characters and at '\n' are no cut.
TEST(LineBreakTest, CutsWordTellsAWordCutFromAnAllowedBreak) {
    struct Cut {
        const char* text;
        float width;
        bool cuts;
    };
    const Cut cases[] = {
        {"open the red box", 8, false},      {"unbelievably", 5, true},    {"Gold-Angebot", 8, false},
        {"Überspringen", 8, true},           {"钥匙在抽屉里面", 4, false}, {"열쇠는 서랍", 4, false},
        {"골드를사용하시겠습니까", 5, true}, {"one\ntwo", 3, false},       {"Überspringen", 0, false},
    };
    for (const Cut& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<char32_t> text = engine::Utf8::Decode(c.text);
        const std::vector<float> advances(text.size(), 1.f);
        EXPECT_EQ(LineBreak::CutsWord(text, LineBreak::Break(text, advances, c.width)), c.cuts);
    }
}

// An overflowing word whose every possible cut would start a line with a closing mark is cut
// where it overflows rather than not at all.
TEST(LineBreakTest, WordOfClosingMarksIsStillCut) {
    EXPECT_EQ(Lines("!!!!!!", 4), (std::vector<std::string>{"!!!!", "!!"}));
    EXPECT_EQ(Lines("a", 0.5f), (std::vector<std::string>{"a"}));
    EXPECT_EQ(Lines("", 4), (std::vector<std::string>{""}));
}

}  // namespace
