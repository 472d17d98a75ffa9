// The shipped fonts of the label chain opened from their bundle bytes, for the build-time text
// checks: which characters some font can draw, and how wide a character is at a pixel size
// (the first font that has it, as a label draws it). Starts SDL_ttf when nobody has.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/ContentSet.h"

typedef struct _TTF_Font TTF_Font;

class FontChainProbe {
public:
    explicit FontChainProbe(const engine::ContentSet& content);
    ~FontChainProbe();
    FontChainProbe(const FontChainProbe&) = delete;
    FontChainProbe& operator=(const FontChainProbe&) = delete;

    // ---- glyphs ----
    bool CanDraw(char32_t cp) const;
    float Advance(char32_t cp, int pixelSize);  // 0 when no font is open

    // ---- what went wrong ----
    const std::string& Error() const { return m_Error; }                   // a font library or font fault
    const std::vector<std::string>& Missing() const { return m_Missing; }  // chain fonts not shipped
    std::string Names() const;                                             // the open fonts, or "none"

private:
    std::vector<TTF_Font*> m_Fonts;
    std::vector<std::string> m_Names;
    std::vector<std::string> m_Missing;
    std::string m_Error;
    bool m_OwnsTtf = false;
};
