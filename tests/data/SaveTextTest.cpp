// Parse and format rules of saved values: integers, floats and the daily-reset stamp.
#include <gtest/gtest.h>

#include <optional>

#include "game/data/SaveText.h"

// Each row runs ParseInt on one text; an empty optional means the text must be refused. Spaces,
// tabs and line ends around the number are skipped and one sign is accepted, but "12abc" and "1 2"
// give no value because the whole text has to be the number.
TEST(SaveText, IntegerParseRules) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int, so a
    // plain -2147483648 would be a wider type.
    const Case cases[] = {
        {"0", 0},           {"-1", -1},
        {"3", 3},           {" 42 ", 42},
        {"+7", 7},          {"\t12\r\n", 12},
        {"", {}},           {" ", {}},
        {"abc", {}},        {"1.5", {}},
        {"12abc", {}},      {"+-1", {}},
        {"--1", {}},        {"2147483647", 2147483647},
        {"2147483648", {}}, {"-2147483648", -2147483647 - 1},
        {"0x10", {}},       {"1 2", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveText::ParseInt(c.text), c.value) << "text: \"" << c.text << "\"";
    }
    EXPECT_EQ(SaveText::ParseInt64("1700000000123"), 1700000000123);
}

TEST(SaveText, FloatsReadBackExactlyAndRejectNonFinite) {
    // The last two values are the largest float and the smallest normal one. 0.1f has no exact
    // binary form, so it fails here if FromFloat writes too few digits.
    for (float value : {0.0f, -137.0f, 0.1f, -45.25f, 1e7f, 3.4028235e38f, 1.17549435e-38f}) {
        std::string text = SaveText::FromFloat(value);
        // Checked with ASSERT because the next line dereferences the optional, which is undefined
        // when it is empty.
        ASSERT_TRUE(SaveText::ParseFloat(text).has_value()) << text;
        EXPECT_EQ(*SaveText::ParseFloat(text), value) << text;
    }
    EXPECT_EQ(SaveText::FromFloat(-137.5f), "-137.5");
    EXPECT_EQ(SaveText::ParseFloat("3"), 3.0f);
    EXPECT_EQ(SaveText::ParseFloat(" 2.5 "), 2.5f);
    // "1e999" is well formed but too large for a float, so it must be refused rather than become
    // infinity.
    for (const char* bad : {"", "abc", "1,5", "nan", "inf", "-inf", "1e999", "1.5x"}) {
        EXPECT_FALSE(SaveText::ParseFloat(bad).has_value()) << bad;
    }
}

TEST(SaveText, YesterdayTimeParts) {
    struct Case {
        const char* text;
        YesterdayTime day;
    };
    const Case cases[] = {
        {"2024#3#70", {2024, 3, 70}},
        {"0#0#0", {0, 0, 0}},
        {"2024#x#70", {2024, 0, 70}},    // a part that is not a number is 0
        {"2024#3#70#9", {2024, 3, 70}},  // extra parts ignored
        {"2024#3", {0, 0, 0}},           // fewer than three parts: as "0#0#0"
        {"2024", {0, 0, 0}},
        {"", {0, 0, 0}},
        {"##", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveText::ParseYesterdayTime(c.text), c.day) << "text: \"" << c.text << "\"";
    }
    // Parts are written without zero padding: day 7 gives "7", not "07".
    EXPECT_EQ(SaveText::FormatYesterdayTime({2024, 3, 7}), "2024#3#7");
    EXPECT_EQ(SaveText::ParseYesterdayTime(SaveText::FormatYesterdayTime({1999, 12, 365})),
              (YesterdayTime{1999, 12, 365}));
}
