// Font look-ups for the text checks; see FontChainProbe.h.
#include "game/i18n/FontChainProbe.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "game/i18n/TextContentValidator.h"

// Opens each font of the label chain from the content bundle and answers glyph and width questions
// by trying them in chain order. A font that is absent or does not open is recorded and passed
// over, so the probe works with whatever did open. The destructor closes the fonts and stops
// SDL_ttf if this probe started it.
FontChainProbe::FontChainProbe(const engine::ContentSet& content) {
    m_OwnsTtf = TTF_WasInit() == 0;
    if (m_OwnsTtf && TTF_Init() != 0) {
        m_Error = std::string("the font library did not start: ") + TTF_GetError();
        // Cleared so the destructor does not shut down a library that never started.
        m_OwnsTtf = false;
        return;
    }
    for (const std::string& name : TextContentValidator::FontChain()) {
        const engine::ContentEntry* entry = content.Find("others", name, engine::AssetKind::Font);
        if (!entry) {
            m_Missing.push_back(name);
            continue;
        }
        // The stream reads the bundle bytes in place, so the content set must outlive the probe.
        // The 1 makes SDL_ttf close the stream; the size 16 is provisional, as Advance sets its
        // own.
        SDL_RWops* rw = SDL_RWFromConstMem(entry->bytes.data(), static_cast<int>(entry->bytes.size()));
        TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, 16) : nullptr;
        if (!font) {
            m_Error = "font \"" + name + "\" does not open: " + TTF_GetError();
            continue;
        }
        m_Fonts.push_back(font);
        m_Names.push_back(name);
    }
}

FontChainProbe::~FontChainProbe() {
    // Fonts have to be closed before TTF_Quit.
    for (TTF_Font* font : m_Fonts) TTF_CloseFont(font);
    if (m_OwnsTtf)
        TTF_Quit();
}

bool FontChainProbe::CanDraw(char32_t cp) const {
    for (TTF_Font* font : m_Fonts) {
        if (TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)))
            return true;
    }
    return false;
}

float FontChainProbe::Advance(char32_t cp, int pixelSize) {
    if (m_Fonts.empty())
        return 0.f;
    TTF_Font* face = m_Fonts.front();  // a character no font has is measured in the first, as drawn
    for (TTF_Font* font : m_Fonts) {
        if (TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) {
            face = font;
            break;
        }
    }
    // The size stays set on the shared font, which is why each call sets it again before
    // measuring.
    if (TTF_SetFontSize(face, pixelSize) != 0)
        return 0.f;
    int advance = 0;
    TTF_GlyphMetrics32(face, static_cast<Uint32>(cp), nullptr, nullptr, nullptr, nullptr, &advance);
    return static_cast<float>(advance);
}

std::string FontChainProbe::Names() const {
    std::string out;
    for (const std::string& n : m_Names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? std::string("none") : out;
}
