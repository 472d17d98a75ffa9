// A text on the canvas: font size, colour, alignment, wrapping, line spacing and rich-text
// tags (<color=#RRGGBB[AA]>, <b>, <i>, <size=N>, each with its closing tag). Characters missing
// from the first font fall back along FontLibrary's chain; lines break where LineBreak allows.
// The rendered picture is cached and redrawn only when text, size, colour, width or pixel scale
// change; alpha changes only tint it.
#pragma once

#include "engine/reflect/Reflect.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class Text : public Graphic {
    KEYHOLE_COMPONENT(Text)

public:
    Text();
    ~Text() override;

    // ---- content ----
    const std::string& GetText() const { return m_Text; }
    void SetText(const std::string& text);
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size);
    TextAnchor GetAlignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor alignment);
    bool GetWrap() const { return m_Wrap; }
    void SetWrap(bool wrap);  // wrap at the rectangle's width (otherwise lines only break at '\n')
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing);
    bool GetRichText() const { return m_RichText; }
    void SetRichText(bool rich);
    bool GetBold() const { return m_Bold; }
    void SetBold(bool bold);

    // ---- too much text ----
    // Best fit: the largest size from the font size down to the minimum at which the text fits
    // its rectangle with no word cut; when none does it is drawn at the minimum and overflows.
    // Without best fit the text keeps its size and overflows.
    bool GetBestFit() const { return m_BestFit; }
    void SetBestFit(bool bestFit);
    int GetMinFontSize() const { return m_MinFontSize; }
    void SetMinFontSize(int size);  // 0: the font size itself
    struct Fit {
        int fontSize = 0;
        std::vector<std::string> lines;  // as drawn, tags removed
        Vec2 size;                       // of the laid-out text, canvas units
        bool cutsWord = false;           // a word wider than the line was cut
        bool fits = false;               // no cut, within the width, and all lines within the height
    };
    // The text laid out in a box (canvas units), sized as it is drawn there at `scale` pixels per
    // unit: glyph sizes round per pixel size, so a tight fit at one scale may not be one at another.
    Fit FitIn(Vec2 box, float scale = 1.f) const;
    // In its rectangle, at the scale it was last drawn at (1 before it is drawn).
    Fit CurrentFit() const { return FitIn(Rect().Size(), m_HasPicture ? m_Key.scale : 1.f); }

    // ---- measuring (canvas units) ----
    float PreferredWidth() const;   // widest line, breaking only at '\n'
    float PreferredHeight() const;  // all lines, wrapped at the current width when wrapping
    // The characters shown, tags removed (what a typewriter counts).
    static std::string StripTags(const std::string& text);

    // ---- drawing ----
    void DrawSelf(RenderContext& context, Vec2 offset, const Color* overrideColor) override;
    unsigned RenderCount() const { return m_RenderCount; }  // how often the picture was re-made (tests)

    // Layout of one text at one scale; public for the tests and the renderer's cache.
    struct Segment {
        std::string utf8;
        int face = 0;
        int pixelSize = 0;
        bool bold = false, italic = false;
        Color color;
        bool hasColor = false;   // a tag set the colour
        float x = 0, width = 0;  // pixels from the line start
        float ascent = 0;
    };
    struct Line {
        std::vector<Segment> segments;
        float width = 0, height = 0, ascent = 0;
    };
    std::vector<Line> Layout(float scale, float wrapWidthPx) const;

private:
    std::vector<Line> LayoutAt(float scale, float wrapWidthPx, int fontSize, bool* cutsWord) const;
    Fit FitAt(Vec2 box, int fontSize, float scale) const;

    struct CacheKey {
        std::string text;
        int fontSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true, rich = true, bold = false;
        float lineSpacing = 1.f, width = 0.f, scale = 0.f;
        float r = 0, g = 0, b = 0;
        bool bestFit = false;
        int minFontSize = 0;
        float height = 0.f;  // only with best fit
        bool operator==(const CacheKey&) const = default;
    };
    Vec2 Measure(float wrapWidth) const;  // canvas units at scale 1
    void Rebuild(const CacheKey& key);

    std::string m_Text;
    int m_FontSize = 24;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    bool m_Wrap = true;
    float m_LineSpacing = 1.f;
    bool m_RichText = true;
    bool m_Bold = false;
    bool m_BestFit = false;
    int m_MinFontSize = 0;

    // Rendered picture and where it sits in the rectangle (pixels of the picture per canvas unit = scale).
    std::shared_ptr<Texture> m_Picture;
    std::shared_ptr<Texture> m_Silhouette;  // white copy for outlines, made on demand
    CacheKey m_Key;
    bool m_HasPicture = false;
    Vec2 m_PictureSize;     // canvas units
    Vec2 m_PictureTopLeft;  // local, relative to the rectangle's top-left
    unsigned m_RenderCount = 0;

    // Measurement cache.
    mutable std::string m_MeasuredText;
    mutable int m_MeasuredSize = -1;
    mutable float m_MeasuredWrap = -1.f, m_MeasuredSpacing = -1.f;
    mutable bool m_MeasuredRich = false, m_MeasuredBold = false;
    mutable Vec2 m_Measured;
};

}  // namespace engine
