// Texts: measuring, glyph coverage of the seven languages across the font chain, rich-text
// tags and the rendered-picture cache.
#include <SDL_ttf.h>

#include <filesystem>

#include "UiFixture.h"
#include "engine/assets/AssetBundle.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace uitest {
namespace {

// Measures and draws engine::Text with real fonts and compares the results with one another more
// than with fixed numbers, so most expectations hold whatever the exact glyph widths are. Texts
// are built under the fixture's root by MakeText and then asked for sizes, lines or a fit; only
// the cache and ink tests at the end draw a frame. The font chain is static state shared by the
// tests: some choose the system fonts themselves, others use the chain already in effect. A test
// that switches the chain therefore has to put it back.
struct Sample {
    const char* language;
    const char* line;
};
// Lines with the letters each language needs beyond plain ASCII.
const Sample kSamples[] = {
    {"Chinese", "钥匙在抽屉里，用金币购买提示。"},
    {"English", "The key is in the drawer! Spend 10 gold?"},
    {"German", "Schlüssel für Größe: Übermäßig schön, Ärger & Öl."},
    {"Russian", "Ключ в ящике. Ёлка, щётка, съешь же ещё этих булок!"},
    {"French", "Où est la clé ? Ça coûte très cher, garçon ; élève, naïf, cœur."},
    {"Japanese", "鍵は引き出しの中にあります。ヒントを購入しますか？ゴールド"},
    {"Korean", "열쇠는 서랍 안에 있습니다. 골드를 사용해 힌트를 여시겠습니까?"},
};

class TextTest : public UiFixture {
protected:
    // Each call adds another child at the origin and returns its component, so a test can hold
    // several texts at once. The default width of 2000 keeps short samples on one line; pass a
    // smaller one to make the text wrap.
    engine::Text* MakeText(const std::string& s, int size, float width = 2000.f) {
        auto* t = Child(root, "Text", {0, 0}, {width, 100})->AddComponent<engine::Text>();
        t->SetText(s);
        t->SetFontSize(size);
        return t;
    }
};

TEST_F(TextTest, EveryCharacterOfEachLanguageHasAGlyphSomewhereInTheChain) {
    ASSERT_TRUE(engine::FontLibrary::UseSystemFonts());
    for (const Sample& s : kSamples) {
        for (char32_t cp : engine::Utf8::Decode(s.line)) {
            bool found = false;
            for (int face = 0; face < static_cast<int>(engine::FontLibrary::FaceCount()) && !found; ++face) {
                TTF_Font* f = engine::FontLibrary::Face(face, 20, false);
                // The null check comes first, so a face that could not be had counts as having no
                // glyph and is never passed to SDL_ttf.
                found = f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp));
            }
            EXPECT_TRUE(found) << s.language << " U+" << std::hex << static_cast<unsigned>(cp);
            // The library's own answer has to agree with the face-by-face search above.
            EXPECT_TRUE(engine::FontLibrary::HasGlyph(cp));
        }
    }
}

// The shipped fonts are read when a text first needs them: Latin lines read only the first
// face, Chinese the second, Korean the third.
TEST_F(TextTest, ShippedFontsAreReadOnlyForTheScriptsThatNeedThem) {
    const auto path = std::filesystem::path(KEYHOLE_BINARY_DIR) / "StreamingAssets/AssetBundles/Linux/others";
    // Without built bundles the test is skipped, not failed, as it has nothing to open.
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "bundles not built: " << path;
    auto others = engine::AssetBundle::Open(path.string());
    ASSERT_TRUE(engine::FontLibrary::UseBundle(*others));
    // Looks only at what the bundle already holds, so asking does not itself read the font; null
    // stands for not read yet.
    auto read = [&others](const char* font) {
        return others->Cached(font, engine::AssetKind::Font) != nullptr;
    };
    // Choosing the bundle must not read even the first face; that waits for a text.
    EXPECT_FALSE(read("DejaVuSans"));
    struct Step {
        const char* line;
        bool latin, chinese, korean;  // read once the line is drawn
    };
    // Samples are picked by position, so reordering kSamples changes this test: 1 to 3 are
    // English, German and Russian, 0 is Chinese and 6 Korean. The flags add up, because a font
    // once read stays cached; a script needing a later face must come after those that do not.
    const Step steps[] = {{kSamples[1].line, true, false, false},
                          {kSamples[2].line, true, false, false},
                          {kSamples[3].line, true, false, false},
                          {kSamples[0].line, true, true, false},
                          {kSamples[6].line, true, true, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.line);
        // Measuring is enough to make the library look for glyphs, so no frame is drawn.
        MakeText(step.line, 20)->PreferredWidth();
        EXPECT_EQ(read("DejaVuSans"), step.latin);
        EXPECT_EQ(read("DroidSansFallbackFull"), step.chinese);
        EXPECT_EQ(read("NanumGothic"), step.korean);
    }
    // Done while the bundle is still open: it closes at the end of this scope, and later tests use
    // the same library.
    engine::FontLibrary::UseSystemFonts();
}

// Broken bytes never read past the end and never decode to a character they are not.
TEST(Utf8Test, DecodesValidTextAndReplacesEachBrokenByte) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string decoded;  // lenient: U+FFFD per broken byte
        bool valid;
    };
    // Each bad byte yields its own U+FFFD, not one per sequence: E9 92 is the start of a
    // three-byte character, and lead and continuation give two. C0 AF would spell a slash in two
    // bytes, ED A0 80 would be U+D800 and F4 90 80 80 would be U+110000; none of these is legal
    // UTF-8, so they are replaced byte by byte.
    const Case cases[] = {
        {"ascii", "Gold 10", U"Gold 10", true},
        {"two to four bytes", "é钥😀", U"é钥😀", true},
        {"cut-off sequence", "a\xE9\x92", U"a\uFFFD\uFFFD", false},
        {"stray continuation", "\x80z", U"\uFFFDz", false},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD", false},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", false},
        {"invalid lead", "\xFF", U"\uFFFD", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<char32_t> decoded = engine::Utf8::Decode(c.bytes);
        EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), c.decoded);
        // The strict decoder rejects the whole text where the lenient one replaces bytes.
        EXPECT_EQ(engine::Utf8::DecodeStrict(c.bytes).has_value(), c.valid);
        // Only valid text can make the round trip, since a replacement character no longer tells
        // which byte it stood for.
        if (c.valid) {
            std::string again;
            for (char32_t cp : decoded) engine::Utf8::Append(again, cp);
            EXPECT_EQ(again, c.bytes);
        }
    }
}

// The expected numbers are positions in the font chain, so changing the order of the faces changes
// them.
TEST_F(TextTest, FallbackPicksTheFaceThatHasTheGlyph) {
    EXPECT_EQ(engine::FontLibrary::FaceFor(U'A'), 0);
    EXPECT_EQ(engine::FontLibrary::FaceFor(U'Ж'), 0);
    EXPECT_EQ(engine::FontLibrary::FaceFor(U'钥'), 1);
    EXPECT_EQ(engine::FontLibrary::FaceFor(U'ヒ'), 1);
    EXPECT_EQ(engine::FontLibrary::FaceFor(U'열'), 2);  // Droid Sans Fallback has no Hangul syllables
    // A private-use code point, which has no standard character and so stands for one that no face
    // covers.
    EXPECT_FALSE(engine::FontLibrary::HasGlyph(0x10FFFD));
}

TEST_F(TextTest, PreferredSizeGrowsWithTextAndFontSize) {
    auto* shortText = MakeText("Gold", 24);
    auto* longText = MakeText("Gold and more gold", 24);
    auto* bigText = MakeText("Gold", 48);
    auto* twoLines = MakeText("Gold\nGold", 24);
    EXPECT_GT(shortText->PreferredWidth(), 0.f);
    EXPECT_GT(longText->PreferredWidth(), shortText->PreferredWidth() * 2);
    // Twice the font size should give about twice the width; 1.6 leaves room for rounding of glyph
    // sizes.
    EXPECT_GT(bigText->PreferredWidth(), shortText->PreferredWidth() * 1.6f);
    EXPECT_GT(bigText->PreferredHeight(), shortText->PreferredHeight() * 1.6f);
    // The width of a text is that of its widest line, not the sum of its lines.
    EXPECT_NEAR(twoLines->PreferredWidth(), shortText->PreferredWidth(), 0.5f);
    EXPECT_NEAR(twoLines->PreferredHeight(), shortText->PreferredHeight() * 2, 1.f);
    auto* spaced = MakeText("Gold\nGold", 24);
    spaced->SetLineSpacing(1.5f);
    EXPECT_NEAR(spaced->PreferredHeight(), twoLines->PreferredHeight() * 1.5f, 1.f);
    for (const Sample& s : kSamples) EXPECT_GT(MakeText(s.line, 24)->PreferredWidth(), 100.f) << s.language;
}

TEST_F(TextTest, WrappingBreaksAtTheWidthBetweenWordsAndBetweenCjkCharacters) {
    auto* latin = MakeText("one two three four five six seven eight", 24, 150.f);
    // More than three line heights means at least four lines.
    EXPECT_GT(latin->PreferredHeight(), MakeText("one", 24)->PreferredHeight() * 3);
    for (const auto& line : latin->Layout(1.f, 150.f)) {
        EXPECT_LE(line.width, 150.f);
        // Must stop the test here, because front() on an empty list is undefined.
        ASSERT_FALSE(line.segments.empty());
        EXPECT_NE(line.segments.front().utf8.front(), ' ');  // no line starts with the breaking space
    }
    // No spaces or punctuation, so every break falls between two characters. If each of the 19 is
    // about 24 wide, four fit into 100 and five lines result; the check asks for four or more.
    auto* cjk = MakeText("钥匙在抽屉里用金币购买提示钥匙在抽屉里", 24, 100.f);
    const auto lines = cjk->Layout(1.f, 100.f);
    EXPECT_GE(lines.size(), 4u);
    for (const auto& line : lines) EXPECT_LE(line.width, 100.f);
    latin->SetWrap(false);
    EXPECT_NEAR(latin->PreferredHeight(), MakeText("one", 24)->PreferredHeight(), 0.5f);
}

// The lines real fonts give at a width just wide enough for the start of each text: closing
// marks, opening brackets, Korean syllables and French marks move with their neighbours.
TEST_F(TextTest, LinesAtAWidthKeepPunctuationAndKoreanWordsTogether) {
    struct Case {
        const char* text;
        const char* fits;  // the width is this text's, plus a pixel
        std::vector<std::string> lines;
    };
    // In the first case six characters fit, but the comma after them may not start a line, so it
    // takes the sixth down with it and five remain. In the same way the opening bracket after
    // "key" moves down to "in", the French exclamation mark pulls "joué" with it, and the Korean
    // word is moved whole although its first syllable would fit.
    const Case cases[] = {
        {"钥匙在抽屉里，用金币购买提示。", "钥匙在抽屉里", {"钥匙在抽屉", "里，用金币购", "买提示。"}},
        {"鍵は「引き出し」の中。", "鍵は「", {"鍵は", "「引き", "出し」", "の中。"}},
        {"열쇠는 서랍 안에 있습니다", "열쇠는 서랍 안", {"열쇠는 서랍", "안에 있습니다"}},
        {"Bien joué ! Encore", "Bien joué", {"Bien", "joué !", "Encore"}},
        {"The key (in the drawer)", "The key (", {"The key", "(in the", "drawer)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The extra pixel keeps rounding from pushing out the last character that should fit.
        const float width = MakeText(c.fits, 24)->PreferredWidth() + 1.f;
        std::vector<std::string> lines;
        for (const auto& line : MakeText(c.text, 24, width)->Layout(1.f, width)) {
            std::string joined;
            // A line can consist of several segments, so they are joined before comparing. The
            // expected lines have no space at the break.
            for (const auto& seg : line.segments) joined += seg.utf8;
            lines.push_back(joined);
            EXPECT_LE(line.width, width);
        }
        EXPECT_EQ(lines, c.lines);
    }
}

// Best fit shrinks a text until it fits its rectangle with no word cut, never below its minimum;
// without best fit the text keeps its size and reports that it does not fit.
TEST_F(TextTest, BestFitShrinksToTheLargestSizeThatFitsDownToTheMinimum) {
    ASSERT_TRUE(engine::FontLibrary::UseSystemFonts());
    const float word20 = MakeText("Überspringen", 20)->PreferredWidth();
    const float word16 = MakeText("Überspringen", 16)->PreferredWidth();
    const float lineHeight = MakeText("Ü", 20)->PreferredHeight();
    const float chapter20 = MakeText("Kapitel eins", 20)->PreferredWidth();
    struct Case {
        const char* what;
        const char* text;
        float width, height;
        bool bestFit;
        int minSize;
        // 0 means some size below 20, as the exact one depends on the font's widths.
        int size;  // drawn at
        std::size_t lines;
        bool fits, cuts;
    };
    // The widths come from measuring at 20 and 16. At word16 + 2 the word is too wide at 20 but
    // fits by 16; at word16 - 10 even the minimum is too wide, so the word is cut over two lines.
    // Wrapping at spaces is no cut, so the four words stay at 20 when the height allows two lines.
    const Case cases[] = {
        {"fits as it is", "Überspringen", word20 + 2, lineHeight, true, 16, 20, 1, true, false},
        {"shrinks until the word fits", "Überspringen", word16 + 2, lineHeight, true, 16, 0, 1, true, false},
        {"stops at the minimum and cuts", "Überspringen", word16 - 10, lineHeight, true, 16, 16, 2, false,
         true},
        {"no best fit keeps the size", "Überspringen", word16 + 2, lineHeight, false, 16, 20, 2, false, true},
        {"wraps at spaces when two lines fit", "Gold kaufen Gold kaufen", word20, lineHeight * 2.2f, true, 16,
         20, 2, true, false},
        {"two lines too high shrink to one", "Kapitel eins", chapter20 - 4, lineHeight, true, 12, 0, 1, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Text* t = MakeText(c.text, 20, c.width);
        // MakeText made the rectangle 100 high; the fit has to see the height of the case.
        t->Rect().SetSizeDelta({c.width, c.height});
        t->SetBestFit(c.bestFit);
        t->SetMinFontSize(c.minSize);
        const engine::Text::Fit fit = t->CurrentFit();
        if (c.size)
            EXPECT_EQ(fit.fontSize, c.size);
        else
            EXPECT_LT(fit.fontSize, 20);
        EXPECT_GE(fit.fontSize, std::min(c.minSize, 20));
        EXPECT_EQ(fit.lines.size(), c.lines);
        EXPECT_EQ(fit.fits, c.fits);
        EXPECT_EQ(fit.cutsWord, c.cuts);
        // A text still at 20 was not shrunk, so there is no larger size to rule out.
        if (c.fits && c.bestFit && fit.fontSize < 20) {
            // The next size up would not have fitted: it is the largest.
            engine::Text* bigger = MakeText(c.text, fit.fontSize + 1, c.width);
            bigger->Rect().SetSizeDelta({c.width, c.height});
            EXPECT_FALSE(bigger->CurrentFit().fits);
        }
    }
}

TEST_F(TextTest, RichTextTagsAreKeptWholeAndStyleTheirRuns) {
    auto* t = MakeText("Get <color=#FFD700>10 gold</color> <b>now</b> <size=40>!</size>", 24);
    EXPECT_EQ(engine::Text::StripTags(t->GetText()), "Get 10 gold now !");
    // Width 0 sets no limit, so the whole text is expected on one line.
    const auto lines = t->Layout(1.f, 0.f);
    ASSERT_EQ(lines.size(), 1u);
    // The flags start false, so a run that is missing or split into pieces fails as well as one
    // with the wrong style.
    bool sawGold = false, sawBold = false, sawBig = false;
    for (const auto& seg : lines[0].segments) {
        EXPECT_EQ(seg.utf8.find('<'), std::string::npos);
        // FFD700 has green 215 of 255, about 0.84, and blue 0, which these bounds tell from white.
        if (seg.utf8 == "10 gold")
            sawGold = seg.hasColor && seg.color.g > 0.8f && seg.color.b < 0.1f;
        if (seg.utf8 == "now")
            sawBold = seg.bold;
        if (seg.utf8 == "!")
            sawBig = seg.pixelSize == 40;
    }
    EXPECT_TRUE(sawGold);
    EXPECT_TRUE(sawBold);
    EXPECT_TRUE(sawBig);
    // Broken or unknown tags stay visible text; without rich text, tags are text too.
    EXPECT_EQ(engine::Text::StripTags("a <color=zz>b</color> <u>c"), "a <color=zz>b <u>c");
    t->SetRichText(false);
    EXPECT_NE(t->Layout(1.f, 0.f)[0].segments[0].utf8.find("<color"), std::string::npos);
}

TEST_F(TextTest, PictureIsRenderedOnceUntilTextSizeColourOrWidthChange) {
    auto* t = MakeText("Cached", 30, 300.f);
    Draw();
    EXPECT_EQ(t->RenderCount(), 1u);
    Draw();
    t->SetAlpha(0.5f);  // fades only tint the picture
    Draw();
    // Setting the text it already has must not count as a change.
    t->SetText("Cached");
    Draw();
    EXPECT_EQ(t->RenderCount(), 1u);
    struct Change {
        const char* what;
        void (*apply)(engine::Text&);
    };
    // The changes pile up on one text, so each must differ from what the earlier ones left.
    const Change changes[] = {
        {"text", [](engine::Text& x) { x.SetText("Changed"); }},
        {"size", [](engine::Text& x) { x.SetFontSize(40); }},
        {"colour",
         [](engine::Text& x) {
             x.SetColor({1, 0, 0, 0.5f});
         }},
        {"width",
         [](engine::Text& x) {
             // The height stays at 100, so only the width differs.
             x.Rect().SetSizeDelta({200, 100});
         }},
    };
    unsigned expected = 1;
    for (const Change& c : changes) {
        c.apply(*t);
        // The first draw has to render the picture again and the second has to reuse it, so the
        // count rises by exactly one per change, from 2 after the text to 5 after the width.
        Draw();
        Draw();
        EXPECT_EQ(t->RenderCount(), ++expected) << c.what;
    }
}

TEST_F(TextTest, DrawnTextPutsInkInsideItsRectangle) {
    auto* t = MakeText("HHHH", 60, 400.f);
    t->SetColor({1, 0, 0, 1});
    t->SetAlignment(engine::TextAnchor::MiddleCenter);
    Draw();
    int red = 0;
    // The rectangle is 400 wide around the origin, so this takes 100 samples along its middle row,
    // where the letters' stems and crossbars lie.
    for (int x = -200; x < 200; x += 4) {
        if (PixelAt({static_cast<float>(x), 0}).r > 128)
            ++red;
    }
    EXPECT_GT(red, 5);
    // 100 units left of the rectangle but still on the canvas, whose left edge is at -568.
    EXPECT_EQ(PixelAt({-300, 0}).r, 0);
}

}  // namespace
}  // namespace uitest
