// Rich-text parsing, line breaking over the font chain, and the cached text picture; see Text.h.
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LineBreak.h"
#include "engine/ui/RichTextTag.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// The look of a run of characters. While hasColor is false, color is only a filler and Rebuild
// paints the run in the component's own colour. The size is in font units, before FontOf applies
// the scale.
struct Style {
    Color color;
    bool hasColor = false;
    bool bold = false, italic = false;
    int size = 0;
    bool operator==(const Style&) const = default;
};

// style is an index into the list that Parse fills, not a pointer, so it stays valid while that
// list grows.
struct StyledChar {
    char32_t cp;
    int style;
};

// Splits text into characters with styles; malformed or unknown tags stay as plain text.
std::vector<StyledChar> Parse(const std::string& text, bool rich, int baseSize, bool baseBold,
                              std::vector<Style>& styles) {
    const std::vector<char32_t> cps = Utf8::Decode(text);
    std::vector<StyledChar> out;
    // Entry 0 is the untagged look. Characters before the first tag use it, and LayoutAt takes the
    // height of blank lines from it, so it must stay first.
    styles.push_back({Color::White(), false, baseBold, false, baseSize});
    std::vector<Color> colors;
    std::vector<int> sizes;
    // Bold and italic are depth counters, so in "<b>x<b>y</b>z</b>" the z is still bold. Colours
    // and sizes are stacks, because a closer has to bring back the enclosing value.
    int bold = 0, italic = 0;
    auto current = [&]() {
        Style s{colors.empty() ? Color::White() : colors.back(), !colors.empty(), baseBold || bold > 0,
                italic > 0, sizes.empty() ? baseSize : sizes.back()};
        // Only the newest entry is compared, so a look that returns after another gets a new
        // index. Characters on either side of a redundant tag keep one index and stay in one
        // segment.
        if (!(styles.back() == s))
            styles.push_back(s);
        return static_cast<int>(styles.size()) - 1;
    };
    int style = 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        if (rich && cps[i] == U'<') {
            // The search for '>' gives up at another '<' or at the length limit. In "<<b>" the
            // first '<' therefore becomes plain text and the second still opens a tag.
            std::size_t j = i + 1;
            while (j < cps.size() && cps[j] != U'>' && cps[j] != U'<' && j - i < RichTextTag::kMaxLength) ++j;
            if (j < cps.size() && cps[j] == U'>') {
                std::string tag;
                for (std::size_t k = i + 1; k < j; ++k) Utf8::Append(tag, cps[k]);
                const std::optional<RichTextTag> known = RichTextTag::Parse(tag);
                if (known) {
                    const int step = known->closing ? -1 : 1;
                    switch (known->kind) {
                        case RichTextTag::Kind::Bold:
                            // A closer without an opener is ignored. Without the floor at 0, a
                            // stray "</b>" would cancel the next "<b>".
                            bold = std::max(0, bold + step);
                            break;
                        case RichTextTag::Kind::Italic:
                            italic = std::max(0, italic + step);
                            break;
                        case RichTextTag::Kind::Color:
                            if (!known->closing)
                                colors.push_back(known->color);
                            else if (!colors.empty())
                                colors.pop_back();
                            break;
                        case RichTextTag::Kind::Size:
                            if (!known->closing)
                                sizes.push_back(known->size);
                            else if (!sizes.empty())
                                sizes.pop_back();
                            break;
                    }
                    style = current();
                    // Leaves i on the '>', and the loop's increment then steps past it.
                    i = j;
                    continue;
                }
            }
        }
        // When no tag is recognised only this one character is emitted, and scanning goes on right
        // after it.
        out.push_back({cps[i], style});
    }
    return out;
}

// Turns a font size into whole pixels, at least 1: size 14 at scale 1.25 is 17.5 and becomes 18.
// pixelSize is written even when the returned font is null, which callers must check. Italic is
// not part of the lookup; Rebuild sets it while drawing.
TTF_Font* FontOf(const Style& st, int face, float scale, int& pixelSize) {
    pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(st.size) * scale)));
    return FontLibrary::Face(face, pixelSize, st.bold);
}

}  // namespace

Text::Text() = default;
Text::~Text() = default;

// An unchanged text returns early, so code may set the same string every frame without marking the
// component dirty.
void Text::SetText(const std::string& text) {
    if (m_Text == text)
        return;
    m_Text = text;
    SetDirty();
}
void Text::SetFontSize(int size) {
    m_FontSize = std::clamp(size, 1, 500);
    SetDirty();
}
void Text::SetAlignment(TextAnchor alignment) {
    m_Alignment = alignment;
    SetDirty();
}
void Text::SetWrap(bool wrap) {
    m_Wrap = wrap;
    SetDirty();
}
void Text::SetLineSpacing(float spacing) {
    m_LineSpacing = spacing;
    SetDirty();
}
void Text::SetRichText(bool rich) {
    m_RichText = rich;
    SetDirty();
}
void Text::SetBold(bool bold) {
    m_Bold = bold;
    SetDirty();
}
void Text::SetBestFit(bool bestFit) {
    m_BestFit = bestFit;
    SetDirty();
}
// Unlike the font size, 0 is allowed here: FitIn then never tries a smaller size.
void Text::SetMinFontSize(int size) {
    m_MinFontSize = std::clamp(size, 0, 500);
    SetDirty();
}

// Uses the same parser as layout, so exactly the tags that would take effect are removed:
// "<b>hi</b> <x>" gives "hi <x>". The size and boldness passed in don't matter, as the styles are
// thrown away.
std::string Text::StripTags(const std::string& text) {
    std::vector<Style> styles;
    std::string out;
    for (const StyledChar& c : Parse(text, true, 10, false, styles)) Utf8::Append(out, c.cp);
    return out;
}

// Lays out at the set font size even when best fit is on, so Measure and the preferred sizes built
// on it describe the unshrunk text.
std::vector<Text::Line> Text::Layout(float scale, float wrapPx) const {
    return LayoutAt(scale, wrapPx, m_FontSize, nullptr);
}

// Parses the text, finds a face and an advance for each character, lets LineBreak choose the
// lines, then groups each line into segments that can be drawn in one call. All results are in
// pixels at the given scale. A wrapPx of 0 breaks only at '\n', and cutsWord may be null.
std::vector<Text::Line> Text::LayoutAt(float scale, float wrapPx, int fontSize, bool* cutsWord) const {
    std::vector<Style> styles;
    const std::vector<StyledChar> chars = Parse(m_Text, m_RichText, fontSize, m_Bold, styles);

    struct Item {
        char32_t cp;
        int style, face, px;
        float advance;
    };
    std::vector<Item> items;
    items.reserve(chars.size());
    for (const StyledChar& c : chars) {
        // A line feed is never drawn, so it skips the face lookup and keeps an advance of 0.
        const int face = (c.cp == U'\n') ? 0 : FontLibrary::FaceFor(c.cp);
        int px = 0;
        TTF_Font* font = FontOf(styles[static_cast<std::size_t>(c.style)], face, scale, px);
        int advance = 0;
        if (font && c.cp != U'\n')
            TTF_GlyphMetrics32(font, static_cast<Uint32>(c.cp), nullptr, nullptr, nullptr, nullptr, &advance);
        items.push_back({c.cp, c.style, face, px, static_cast<float>(advance)});
    }

    // These arrays run parallel to items, so the ranges that Break returns index items directly.
    std::vector<char32_t> cps;
    std::vector<float> advances;
    cps.reserve(items.size());
    advances.reserve(items.size());
    for (const Item& it : items) {
        cps.push_back(it.cp);
        advances.push_back(it.advance);
    }
    const std::vector<LineBreak::Range> ranges = LineBreak::Break(cps, advances, wrapPx);
    if (cutsWord)
        *cutsWord = LineBreak::CutsWord(cps, ranges);

    std::vector<Line> lines;
    int basePx = 0;
    TTF_Font* baseFont = FontOf(styles[0], 0, scale, basePx);
    for (const LineBreak::Range& range : ranges) {
        const std::size_t b = range.begin;
        std::size_t e = range.end;
        while (e > b && LineBreak::IsSpace(items[e - 1].cp)) --e;  // trailing spaces take no room
        Line line;
        // Each pass takes the longest run with one face and one style. The inner loop always
        // accepts items[i] itself, so i moves forward every time.
        for (std::size_t i = b; i < e;) {
            std::size_t j = i;
            Segment seg;
            seg.face = items[i].face;
            seg.pixelSize = items[i].px;
            const Style& st = styles[static_cast<std::size_t>(items[i].style)];
            while (j < e && items[j].face == seg.face && items[j].style == items[i].style)
                Utf8::Append(seg.utf8, items[j++].cp);
            seg.bold = st.bold;
            seg.italic = st.italic;
            seg.color = st.color;
            seg.hasColor = st.hasColor;
            int px = 0;
            TTF_Font* font = FontOf(st, seg.face, scale, px);
            int w = 0, h = 0;
            if (font) {
                // The run is measured as a whole, which can differ from the sum of single advances
                // used for breaking. A wrapped line may thus end up slightly wider than wrapPx.
                TTF_SizeUTF8(font, seg.utf8.c_str(), &w, &h);
                seg.ascent = static_cast<float>(TTF_FontAscent(font));
                // The tallest run sets the line's height, so one large size tag pushes the
                // following lines down.
                line.height = std::max(line.height, static_cast<float>(TTF_FontLineSkip(font)));
            }
            seg.x = line.width;
            seg.width = static_cast<float>(w);
            line.width += seg.width;
            line.ascent = std::max(line.ascent, seg.ascent);
            line.segments.push_back(std::move(seg));
            i = j;
        }
        // Blank lines and lines of spaces have no segments. They take the base font's height,
        // otherwise an empty line between paragraphs would collapse.
        if (line.segments.empty() && baseFont) {
            line.height = static_cast<float>(TTF_FontLineSkip(baseFont));
            line.ascent = static_cast<float>(TTF_FontAscent(baseFont));
        }
        // Spacing scales the height but not the ascent, so the extra room falls below the text. A
        // skip of 20 with spacing 1.5 gives 30, with the baseline still at its old distance from
        // the line's top.
        line.height *= m_LineSpacing;
        lines.push_back(std::move(line));
    }
    return lines;
}

// The box and the returned size are in canvas units, while layout works in pixels, hence the
// multiplying and dividing by scale. The wrap width is kept at 1 pixel or more because 0 would
// switch wrapping off. A cut word counts as not fitting, so best fit shrinks until words stay
// whole.
Text::Fit Text::FitAt(Vec2 box, int fontSize, float scale) const {
    Fit fit;
    fit.fontSize = fontSize;
    if (m_Text.empty()) {
        fit.fits = true;
        return fit;
    }
    const std::vector<Line> lines =
        LayoutAt(scale, m_Wrap ? std::max(box.x * scale, 1.f) : 0.f, fontSize, &fit.cutsWord);
    for (const Line& l : lines) {
        std::string text;
        for (const Segment& seg : l.segments) text += seg.utf8;
        fit.lines.push_back(std::move(text));
        fit.size.x = std::max(fit.size.x, l.width / scale);
        fit.size.y += l.height / scale;
    }
    // Half a unit of slack for rounding; a single line may stand out of a low rectangle.
    fit.fits =
        !fit.cutsWord && fit.size.x <= box.x + 0.5f && (lines.size() <= 1 || fit.size.y <= box.y + 0.5f);
    return fit;
}

// Tries the set size first, then one less each time: with size 20 and minimum 18 it tries 20, 19
// and 18. If none fits, the result for the smallest is returned with fits false. Without best fit
// only the set size is tried.
Text::Fit Text::FitIn(Vec2 box, float scale) const {
    // FitAt divides by the scale, so it must not be zero.
    scale = std::max(scale, 0.01f);
    const int smallest = m_BestFit && m_MinFontSize > 0 ? std::min(m_MinFontSize, m_FontSize) : m_FontSize;
    Fit fit = FitAt(box, m_FontSize, scale);
    // Only the base size shrinks; text inside a size tag keeps the tag's size.
    for (int size = m_FontSize - 1; !fit.fits && size >= smallest; --size) fit = FitAt(box, size, scale);
    return fit;
}

// Remembers a single result along with every setting it came from. A new setting that affects
// layout must be added both to this comparison and to the values stored below, or stale sizes are
// returned.
Vec2 Text::Measure(float wrapWidth) const {
    if (m_MeasuredText == m_Text && m_MeasuredSize == m_FontSize && m_MeasuredWrap == wrapWidth &&
        m_MeasuredSpacing == m_LineSpacing && m_MeasuredRich == m_RichText && m_MeasuredBold == m_Bold) {
        return m_Measured;
    }
    Vec2 size{};
    if (!m_Text.empty()) {
        // At scale 1 a pixel equals a canvas unit, so nothing needs converting.
        for (const Line& l : Layout(1.f, wrapWidth)) {
            size.x = std::max(size.x, l.width);
            size.y += l.height;
        }
    }
    m_MeasuredText = m_Text;
    m_MeasuredSize = m_FontSize;
    m_MeasuredWrap = wrapWidth;
    m_MeasuredSpacing = m_LineSpacing;
    m_MeasuredRich = m_RichText;
    m_MeasuredBold = m_Bold;
    m_Measured = size;
    return size;
}

float Text::PreferredWidth() const {
    return Measure(0.f).x;
}
// With wrapping on, the height depends on the rectangle's current width, so the width has to be
// settled before this is asked.
float Text::PreferredHeight() const {
    return Measure(m_Wrap ? std::max(Rect().Size().x, 1.f) : 0.f).y;
}

void Text::Rebuild(const CacheKey& key) {
    ++m_RenderCount;
    // The key is stored before any early return. A text that yields no picture is then not laid
    // out again on each draw, only once the key changes.
    m_Key = key;
    m_HasPicture = true;
    m_Picture.reset();
    // The silhouette is a copy of the picture and has to go with it.
    m_Silhouette.reset();
    const float scale = key.scale;
    const int fontSize = key.bestFit ? FitIn({key.width, key.height}, scale).fontSize : m_FontSize;
    const std::vector<Line> lines = LayoutAt(scale, key.wrap ? key.width * scale : 0.f, fontSize, nullptr);
    float contentW = 0.f, contentH = 0.f;
    for (const Line& l : lines) {
        contentW = std::max(contentW, l.width);
        contentH += l.height;
    }
    const Vec2 align = AnchorFraction(key.alignment);
    // The picture spans the rectangle's width, or the widest line if that sticks out, so lines can
    // be aligned inside it. Vertically it holds just the lines.
    const float boxW = std::max(key.width * scale, contentW);
    // Leaves a spare pixel on the left and right and one at the bottom: a box 150 pixels wide
    // gives a picture of 152.
    const int w = static_cast<int>(std::ceil(boxW)) + 2, h = static_cast<int>(std::ceil(contentH)) + 1;
    if (contentW <= 0.f || contentH <= 0.f)
        return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    // Alpha stays at 1 here because DrawSelf applies it to the quad, so fading a text needs no new
    // picture.
    const Color base{key.r, key.g, key.b, 1.f};
    float top = 0.f;
    for (const Line& line : lines) {
        // With a box of 150, a line of 90 and centre alignment (0.5), the line starts at 30.
        const float left = (boxW - line.width) * align.x;
        for (const Segment& seg : line.segments) {
            TTF_Font* font = FontLibrary::Face(seg.face, seg.pixelSize, seg.bold);
            if (!font)
                continue;
            // The font comes from FontLibrary and is not owned here. Its style is changed for this
            // one render and put back before the null check below can skip ahead.
            const int oldStyle = TTF_GetFontStyle(font);
            if (seg.italic)
                TTF_SetFontStyle(font, oldStyle | TTF_STYLE_ITALIC);
            const Color c = seg.hasColor ? seg.color : base;
            const SDL_Color sc{static_cast<Uint8>(std::clamp(c.r, 0.f, 1.f) * 255.f),
                               static_cast<Uint8>(std::clamp(c.g, 0.f, 1.f) * 255.f),
                               static_cast<Uint8>(std::clamp(c.b, 0.f, 1.f) * 255.f),
                               static_cast<Uint8>(std::clamp(c.a, 0.f, 1.f) * 255.f)};
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, seg.utf8.c_str(), sc);
            if (seg.italic)
                TTF_SetFontStyle(font, oldStyle);
            if (!glyphs)
                continue;
            // Runs never overlap, so copying keeps the glyph colours unblended with the empty picture.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
            // The 1 added to x is the left margin. Subtracting the run's ascent from the line's
            // puts mixed sizes on one baseline: in a line with ascent 20, a run with ascent 14
            // starts 6 pixels lower.
            SDL_Rect dst{static_cast<int>(std::lround(left + seg.x)) + 1,
                         static_cast<int>(std::lround(top + line.ascent - seg.ascent)), glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, surface, &dst);
            SDL_FreeSurface(glyphs);
        }
        top += line.height;
    }
    m_Picture = Texture::FromSurface(surface);
    SDL_FreeSurface(surface);
    m_PictureSize = {static_cast<float>(w) / scale, static_cast<float>(h) / scale};
    const Vec2 rect = Rect().Size();
    // Offset from the rectangle's top-left corner in canvas units, y downwards. The last term of x
    // takes back the one-pixel margin. For lines wider than the rectangle the difference is
    // negative, so centred text sticks out equally on both sides.
    m_PictureTopLeft = {(rect.x - boxW / scale) * align.x - 1.f / scale,
                        (rect.y - contentH / scale) * align.y};
}

void Text::DrawSelf(RenderContext& context, Vec2 offset, const Color* overrideColor) {
    if (m_Text.empty())
        return;
    const Color final = FinalColor();
    // A pass with an override colour goes by that colour's alpha alone.
    if ((overrideColor ? overrideColor->a : final.a) <= 0.f)
        return;
    const Affine2 world = Rect().WorldMatrix();
    // Render at the output's pixel density (in quarter steps) so text stays sharp when scaled.
    const float density = context.PixelsPerUnit() * std::sqrt(std::fabs(world.Determinant()));
    // A density of 1.3 becomes 1.25. The coarse steps keep a smooth zoom from rebuilding the
    // picture every frame, and the lower limit keeps the scale from reaching zero, by which
    // Rebuild divides.
    const float scale = std::max(0.25f, std::round(density * 4.f) / 4.f);
    CacheKey key{
        m_Text,       m_FontSize,    m_Alignment,     m_Wrap,        m_RichText,
        m_Bold,       m_LineSpacing, Rect().Size().x, scale,         GetColor().r,
        GetColor().g, GetColor().b,  m_BestFit,       m_MinFontSize, m_BestFit ? Rect().Size().y : 0.f};
    if (!m_HasPicture || !(key == m_Key))
        Rebuild(key);
    if (!m_Picture)
        return;

    Texture* texture = m_Picture.get();
    // The text's own colour is already in the picture, so the quad adds only the tint and the
    // final alpha.
    Color color{GetTint().r, GetTint().g, GetTint().b, final.a};
    if (overrideColor) {
        // Built on the first override pass and kept until the next Rebuild. Making every pixel
        // white but leaving its alpha lets the override colour show unmixed, even over runs with a
        // colour tag.
        if (!m_Silhouette) {
            m_Silhouette = std::make_shared<Texture>(m_Picture->Width(), m_Picture->Height());
            m_Silhouette->CopyFrom(*m_Picture);
            std::uint8_t* p = m_Silhouette->Data();
            for (std::size_t i = 0; i < static_cast<std::size_t>(m_Picture->Width()) * m_Picture->Height();
                 ++i) {
                p[i * 4] = p[i * 4 + 1] = p[i * 4 + 2] = 255;
            }
            m_Silhouette->Apply();
        }
        texture = m_Silhouette.get();
        color = *overrideColor;
    }
    const engine::Rect r = Rect().LocalRect();
    // Local y points up while the picture's offset counts down from the top, hence the
    // subtraction: a rectangle from -20 to 20 with an offset of 10 puts the picture's top at 10.
    const float x0 = r.x + m_PictureTopLeft.x, y1 = r.y + r.height - m_PictureTopLeft.y;
    const float x1 = x0 + m_PictureSize.x, y0 = y1 - m_PictureSize.y;
    // Corners run bottom-left, top-left, top-right, bottom-right. The offset is added after the
    // world transform, so it does not turn or scale with the text.
    const std::array<Vec2, 4> corners{world.Apply({x0, y0}) + offset, world.Apply({x0, y1}) + offset,
                                      world.Apply({x1, y1}) + offset, world.Apply({x1, y0}) + offset};
    context.DrawQuad(texture, corners, {0, 0, 1, 1}, color);
}

// Registered through getters and setters instead of bare fields, so a value set by name is clamped
// and marks the text dirty just as one set from code.
KEYHOLE_REGISTER(Text) {
    type.Base<Graphic>();
    type.Property("m_Text", &Text::GetText, &Text::SetText);
    type.Property("m_FontSize", &Text::GetFontSize, &Text::SetFontSize);
    type.Property("m_Alignment", &Text::GetAlignment, &Text::SetAlignment);
    type.Property("m_Wrap", &Text::GetWrap, &Text::SetWrap);
    type.Property("m_LineSpacing", &Text::GetLineSpacing, &Text::SetLineSpacing);
    type.Property("m_RichText", &Text::GetRichText, &Text::SetRichText);
    type.Property("m_Bold", &Text::GetBold, &Text::SetBold);
    type.Property("m_BestFit", &Text::GetBestFit, &Text::SetBestFit);
    type.Property("m_MinFontSize", &Text::GetMinFontSize, &Text::SetMinFontSize);
}

}  // namespace engine
