// The font fallback chain used by every text: each character is drawn with the first face
// that has a glyph for it (DejaVu Sans for Latin and Cyrillic, Droid Sans Fallback for Chinese and
// kana, Nanum Gothic for Hangul). Faces come from font assets (the "others" bundle) or, until one
// is given, from the system font folder. A bundle's faces are read on first use, so a text that
// needs only the first face never reads the others. Sizes are opened on demand and kept. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/FontAsset.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class AssetBundle;

class FontLibrary {
public:
    // ---- the chain ----
    static const std::vector<std::string>&
    ChainNames();  // "DejaVuSans", "DroidSansFallbackFull", "NanumGothic"
    static void UseFonts(std::vector<std::shared_ptr<FontAsset>> chain,
                         std::shared_ptr<FontAsset> bold = nullptr);
    static bool UseBundle(AssetBundle& bundle);  // the chain's fonts by name; false when none was found
    static bool UseSystemFonts();                // the same fonts from /usr/share/fonts
    static void Clear();                         // closes every open size
    static std::size_t FaceCount();

    // ---- glyphs ----
    static bool HasGlyph(char32_t codepoint);  // some face of the chain has it
    static int FaceFor(char32_t codepoint);    // first face with the glyph; 0 when none has it
    static TTF_Font* Face(int face, int pixelSize, bool bold);  // none when the chain is empty

private:
    static void EnsureLoaded();
};

}  // namespace engine
