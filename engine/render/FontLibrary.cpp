// Font chain and open sizes; see FontLibrary.h.
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/assets/AssetBundle.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
// A face of the chain, read on first use: a Latin text never reads the Chinese or Korean fonts.
struct Slot {
    std::string name;
    std::function<std::shared_ptr<FontAsset>()> load;  // unset once tried
    std::shared_ptr<FontAsset> asset;

    // Runs the loader at most once. Clearing it before the result is checked means a failed read
    // is logged once and later calls simply return null; it also drops the bundle reference the
    // loader captured.
    const FontAsset* Get() {
        if (load) {
            asset = load();
            load = nullptr;
            if (!asset)
                Log::Error("font " + name + " could not be read; its scripts may show boxes");
        }
        return asset.get();
    }
};

Slot Ready(std::shared_ptr<FontAsset> asset) {
    Slot slot;
    if (asset)
        slot.name = asset->Name();
    slot.asset = std::move(asset);
    return slot;
}

// Both caches depend on the chain: the key of open is (face, pixel size, bold) and faceOf stores
// chain positions, so they must be emptied whenever the chain is replaced.
struct State {
    std::vector<Slot> chain;
    Slot bold;  // a real bold cut of the first face, if shipped
    std::map<std::tuple<int, int, bool>, TTF_Font*> open;
    std::unordered_map<char32_t, int> faceOf;  // codepoint -> face, -1 = none
    bool tried = false;
};

State& S() {
    static State state;
    return state;
}

// Paired by index with ChainNames in UseSystemFonts, so both lists must keep the same order and
// length.
const char* const kSystemPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
};
const char* const kSystemBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kBoldName = "DejaVuSans-Bold";

bool EnsureTtf() {
    // TTF_Init counts its calls, so an engine that is already running is left as it is.
    if (TTF_WasInit() > 0)
        return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("font engine failed to start: ") + TTF_GetError());
        return false;
    }
    return true;
}
}  // namespace

const std::vector<std::string>& FontLibrary::ChainNames() {
    static const std::vector<std::string> names{"DejaVuSans", "DroidSansFallbackFull", "NanumGothic"};
    return names;
}

// Open fonts read directly from the asset bytes, so this has to run before the chain or bold slot
// lets go of its assets. Pointers handed out earlier by Face are invalid afterwards.
void FontLibrary::Clear() {
    for (auto& [key, font] : S().open) TTF_CloseFont(font);
    S().open.clear();
    S().faceOf.clear();
}

void FontLibrary::UseFonts(std::vector<std::shared_ptr<FontAsset>> chain, std::shared_ptr<FontAsset> bold) {
    Clear();
    // Dropping nulls moves later faces down: if the second of three fonts is absent, the third
    // becomes face 1. A face number is therefore a position in the current chain, not in
    // ChainNames.
    std::erase(chain, nullptr);
    S().chain.clear();
    for (auto& font : chain) S().chain.push_back(Ready(std::move(font)));
    S().bold = Ready(std::move(bold));
    // Set even for an empty chain, so EnsureLoaded does not replace an explicit choice with the
    // system fonts.
    S().tried = true;
}

bool FontLibrary::UseBundle(AssetBundle& bundle) {
    // The bundle must already be owned by a shared_ptr, or this throws. Each loader holds a
    // reference, keeping the bundle alive until its slot has been read.
    const std::shared_ptr<AssetBundle> owner = bundle.shared_from_this();
    auto slotFor = [&owner](const std::string& name) {
        Slot slot;
        slot.name = name;
        slot.load = [owner, name] { return owner->Load<FontAsset>(name); };
        return slot;
    };
    std::vector<Slot> chain;
    for (const std::string& name : ChainNames()) {
        if (bundle.Contains(name, AssetKind::Font)) {
            chain.push_back(slotFor(name));
        } else {
            Log::Warning("font \"" + name + "\" is missing from " + bundle.Path() +
                         "; its scripts may show boxes");
        }
    }
    // Leaving before Clear keeps the current chain and its open sizes usable when the bundle has
    // none of the fonts.
    if (chain.empty())
        return false;
    Clear();
    S().chain = std::move(chain);
    // An empty slot has no loader and no asset, so Get returns null and Face falls back to a drawn
    // bold.
    S().bold = bundle.Contains(kBoldName, AssetKind::Font) ? slotFor(kBoldName) : Slot{};
    S().tried = true;
    return true;
}

bool FontLibrary::UseSystemFonts() {
    std::vector<std::shared_ptr<FontAsset>> chain;
    for (std::size_t i = 0; i < ChainNames().size(); ++i) {
        auto font = FontAsset::FromFile(ChainNames()[i], kSystemPaths[i]);
        if (!font)
            Log::Warning(std::string("font file ") + kSystemPaths[i] + " is missing");
        chain.push_back(std::move(font));
    }
    // Must be worked out before the chain is moved away. The bold cut does not count towards
    // success.
    const bool any = std::any_of(chain.begin(), chain.end(), [](const auto& f) { return f != nullptr; });
    UseFonts(std::move(chain), FontAsset::FromFile(kBoldName, kSystemBold));
    return any;
}

void FontLibrary::EnsureLoaded() {
    if (!S().tried)
        UseSystemFonts();
}

std::size_t FontLibrary::FaceCount() {
    EnsureLoaded();
    return S().chain.size();
}

TTF_Font* FontLibrary::Face(int face, int pixelSize, bool bold) {
    EnsureLoaded();
    if (face < 0 || face >= static_cast<int>(S().chain.size()) || !EnsureTtf())
        return nullptr;
    // Clamping before the key is built lets out-of-range requests share an entry: 0 and -5 both
    // become 1, and 900 becomes 512.
    pixelSize = std::clamp(pixelSize, 1, 512);
    const auto key = std::make_tuple(face, pixelSize, bold);
    if (auto it = S().open.find(key); it != S().open.end())
        return it->second;
    // Only face 0 can have a real bold cut. When it loads, the regular face is not read for this
    // request.
    const FontAsset* boldCut = bold && face == 0 ? S().bold.Get() : nullptr;
    const bool realBold = boldCut != nullptr;
    const FontAsset* regular = realBold ? nullptr : S().chain[static_cast<std::size_t>(face)].Get();
    if (!realBold && !regular)
        return nullptr;
    const FontAsset& asset = realBold ? *boldCut : *regular;
    // SDL does not copy this memory, so the asset must outlive the font. The 1 passed to
    // TTF_OpenFontRW hands the stream over to be closed with the font.
    SDL_RWops* rw = SDL_RWFromConstMem(asset.Bytes().data(), static_cast<int>(asset.Bytes().size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) {
        Log::Error("font " + asset.Name() + " does not open: " + TTF_GetError());
        return nullptr;
    }
    if (bold && !realBold)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);  // faces without a bold cut get a drawn bold
    S().open.emplace(key, font);
    return font;
}

namespace {
// Searches in chain order and remembers the result, including -1, so a missing glyph is searched
// for once per chain. A character found only in face 2 causes faces 0 and 1 to be read on the way.
// Callers run EnsureLoaded first.
int Lookup(char32_t cp) {
    if (auto it = S().faceOf.find(cp); it != S().faceOf.end())
        return it->second;
    int found = -1;
    for (int i = 0; i < static_cast<int>(S().chain.size()) && found < 0; ++i) {
        // Whether a glyph exists does not depend on size, so one fixed size serves every lookup.
        TTF_Font* f = FontLibrary::Face(i, 16, false);
        if (f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp)))
            found = i;
    }
    S().faceOf.emplace(cp, found);
    return found;
}
}  // namespace

int FontLibrary::FaceFor(char32_t cp) {
    EnsureLoaded();
    return std::max(Lookup(cp), 0);
}

bool FontLibrary::HasGlyph(char32_t cp) {
    EnsureLoaded();
    return Lookup(cp) >= 0;
}

}  // namespace engine
