// Content folder walk; see ContentCollector.h.
#include "tools/bundler/ContentCollector.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <span>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClipValidator.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/ContentJson.h"
#include "engine/assets/SpriteMeta.h"
#include "engine/audio/AudioClip.h"
#include "tools/bundler/OggEncoder.h"
#include "tools/bundler/SpriteRaster.h"

#if __has_include("tools/synth/Synth.h")
#include "tools/synth/Synth.h"
// Set by whether the synthesiser header can be found at compile time. With 0, recipe files in the
// sounds folder are skipped with a note and RenderSound just sets an error.
#define KEYHOLE_HAVE_SYNTH 1
#else
#define KEYHOLE_HAVE_SYNTH 0
#endif

using engine::AssetKind;
using engine::ContentEntry;
namespace fs = std::filesystem;

namespace {

bool EndsWith(std::string_view text, std::string_view tail) {
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the tail.
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

std::string Lower(std::string text) {
    // Changes ASCII letters only, whatever the locale, so the length stays the same and extensions
    // compare alike on each machine. The unsigned char parameter keeps bytes above 127 from
    // turning negative.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

// File name without its final extension, or without a given compound one (".synth.json").
std::string StemWithout(const fs::path& file, std::string_view suffix) {
    const std::string name = file.filename().string();
    // The suffix is measured, not checked, so callers test for it with EndsWith first.
    // "door.synth.json" has 15 characters and ".synth.json" has 11, which leaves "door".
    return name.substr(0, name.size() - suffix.size());
}

bool HasMagic(const std::vector<std::uint8_t>& bytes, std::size_t at, std::string_view magic) {
    // The length test guards the comparison, so a file too short for the magic gives false instead
    // of a read past its end.
    return bytes.size() >= at + magic.size() &&
           std::equal(magic.begin(), magic.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

bool IsWav(const std::vector<std::uint8_t>& b) {
    // Bytes 4 to 7 lie between the two tags and are not looked at.
    return HasMagic(b, 0, "RIFF") && HasMagic(b, 8, "WAVE");
}
bool IsOgg(const std::vector<std::uint8_t>& b) {
    return HasMagic(b, 0, "OggS");
}
bool IsFont(const std::vector<std::uint8_t>& b) {
    // The explicit length 4 matters: the tag starts with a zero byte, so building it from a plain
    // C string would give an empty one, and an empty magic matches any file.
    static const std::string trueType("\x00\x01\x00\x00", 4);
    return HasMagic(b, 0, trueType) || HasMagic(b, 0, "true") || HasMagic(b, 0, "OTTO") ||
           HasMagic(b, 0, "ttcf");
}

// Whole-file read in one call; empty and false when the file cannot be read.
bool ReadAll(const fs::path& file, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    // Opening at the end lets tellg give the file size; the seek back to 0 must then come before
    // the read.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    if (size < 0)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // A read that stops early counts as a failure. An empty file succeeds with no bytes, so
    // callers that care must check for that themselves.
    return static_cast<std::streamoff>(in.gcount()) == size;
}

// Views the string's own bytes without copying, so the key must outlive the span. Its one caller
// is in the synthesiser branch, hence maybe_unused.
[[maybe_unused]] std::span<const std::uint8_t> KeyBytes(const std::string& key) {
    return {reinterpret_cast<const std::uint8_t*>(key.data()), key.size()};
}

// Looked up with a lower-cased extension, so entries here need the dot and must be lower case.
const std::set<std::string> kTextExtensions{".txt", ".html", ".htm", ".csv", ".xml", ".md"};

}  // namespace

ContentCollector::ContentCollector(fs::path contentDir) : m_Dir(std::move(contentDir)) {}

// Both values must be non-empty for cached renders to be looked up or stored; otherwise each
// recipe is rendered on each run.
void ContentCollector::SetSoundCache(fs::path cacheDir, std::string toolStamp) {
    m_CacheDir = std::move(cacheDir);
    m_ToolStamp = std::move(toolStamp);
}

// Looks for a cached render, else renders the recipe, compresses it if it is long enough and
// stores the result. Failure shows as a non-empty error or an empty result, so the caller has to
// check both.
std::vector<std::uint8_t> ContentCollector::RenderSound([[maybe_unused]] const std::string& name,
                                                        [[maybe_unused]] const nlohmann::json& recipe,
                                                        std::string& format, std::string& error) {
    format = "wav";
#if KEYHOLE_HAVE_SYNTH
    auto isSound = [](const std::vector<std::uint8_t>& b) { return IsWav(b) || IsOgg(b); };
    fs::path cachedWav, cachedOgg;
    std::error_code ec;
    if (!m_CacheDir.empty() && !m_ToolStamp.empty()) {
        // The key is made from the parsed recipe, not the file text, so changing comments, spacing
        // or the order of object keys still finds the cached render. Changing a value or the tool
        // stamp does not.
        const std::string key = recipe.dump() + "|" + m_ToolStamp;
        const std::string stem = name + "-" + engine::BundleFormat::HashHex(KeyBytes(key));
        cachedWav = m_CacheDir / (stem + ".wav");
        cachedOgg = m_CacheDir / (stem + ".ogg");
        std::vector<std::uint8_t> bytes;
        // Whether this recipe ended up as Ogg or WAV is not known before rendering, so both names
        // are tried. The header check makes an empty or foreign file count as a miss, and the
        // sound is rendered again.
        if (ReadAll(cachedOgg, bytes) && IsOgg(bytes)) {
            format = "ogg";
            return bytes;
        }
        if (ReadAll(cachedWav, bytes) && IsWav(bytes))
            return bytes;
    }
    std::vector<std::uint8_t> sound = RenderSynthRecipe(recipe, error);
    // An error, or bytes without a WAV header, goes back at once: there is nothing to measure or
    // compress, and it must not reach the cache.
    if (!error.empty() || !IsWav(sound))
        return sound;
    // Kept apart from error on purpose. If the clip cannot be parsed here, its length is unknown
    // and the sound simply stays WAV instead of failing.
    std::string clipError;
    const auto clip = engine::AudioClip::FromBytes(name, sound, clipError);
    // The limit itself counts as long: 2.0 seconds is compressed, 1.9 stays WAV.
    if (clip && clip->Length() >= kCompressFromSeconds) {
        std::vector<std::uint8_t> ogg;
        // The encoder needs a working folder even when there is no cache, so the system's
        // temporary folder stands in.
        const fs::path work = m_CacheDir.empty() ? fs::temp_directory_path(ec) : m_CacheDir;
        if (!OggEncoder::Encode(sound, work, ogg, error))
            return {};
        sound = std::move(ogg);
        format = "ogg";
    }
    // Both paths are still empty when caching is off, and the test below then skips the cleanup
    // and the write.
    const fs::path& cached = format == "ogg" ? cachedOgg : cachedWav;
    if (!cached.empty() && isSound(sound)) {
        // Drop this sound's older renders, then keep the new one; a failed write only costs time.
        for (fs::directory_iterator it(m_CacheDir, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string file = it->path().filename().string();
            // A cached name is the sound name, a dash, the hash and a four-character extension; 21
            // leaves 16 for the hash. The length test protects sounds that share a prefix: for
            // "door" a match has 25 characters, while a render of "door-open" has 30 and is kept.
            if (file.rfind(name + "-", 0) == 0 && file.size() == name.size() + 21)
                fs::remove(it->path(), ec);
        }
        bool changed = false;
        std::string ignored;
        engine::BundleWriter::WriteIfChanged(cached, sound, changed, ignored);
    }
    return sound;
#else
    error = "this bundler was built without the sound synthesiser";
    return {};
#endif
}

// Runs the folder passes one after another. The helpers report through m_Errors and m_Notes, which
// borrow the caller's vectors for the length of this call and are null outside it, so no helper
// that reports may run before they are set or after they are cleared.
void ContentCollector::Collect(engine::ContentSet& content, std::vector<engine::ContentError>& errors,
                               std::vector<std::string>& notes) {
    m_Errors = &errors;
    m_Notes = &notes;
    CollectTables("gamedatas", content);
    CollectTextures("textures", "textures", content);
    CollectTemplates(content);
    CollectSounds(content);
    CollectOthers(content);
    CollectResources(content);
    CollectChecks(content);
    m_Errors = nullptr;
    m_Notes = nullptr;
}

// ---- helpers ----

std::vector<fs::path> ContentCollector::Files(const std::string& folder) const {
    std::vector<fs::path> files;
    const fs::path root = m_Dir / folder;
    std::error_code ec;
    // A missing folder gives an empty list and no error, so a content tree may leave folders out.
    if (!fs::is_directory(root, ec))
        return files;
    // The error_code overloads make a listing failure end the loop instead of throwing. It is
    // reported below, and the files found so far are still returned.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.empty() && name[0] == '.') {
            // Skipping the entry alone would still descend into it on the next step, so a hidden
            // folder must also have its recursion switched off.
            if (it->is_directory(ec))
                it.disable_recursion_pending();
            continue;  // editor and system clutter
        }
        if (it->is_regular_file(ec))
            files.push_back(it->path());
    }
    if (ec) {
        m_Errors->push_back({folder, "", "cannot list folder: " + ec.message()});
    }
    // Directory iteration has no defined order. Sorting gives the same sequence of entries and
    // messages on each run and machine.
    std::sort(files.begin(), files.end());
    return files;
}

std::string ContentCollector::Relative(const fs::path& file) const {
    // Works on the path text alone, without touching the disk, and uses forward slashes on each
    // platform. With m_Dir "content", "content/sounds/door.wav" becomes "sounds/door.wav". These
    // names end up in errors and in shipped metadata, so they must not depend on the machine.
    return file.lexically_relative(m_Dir).generic_string();
}

bool ContentCollector::Read(const fs::path& file, std::vector<std::uint8_t>& bytes) {
    if (!ReadAll(file, bytes)) {
        Fail(file, "", "cannot read file");
        return false;
    }
    return true;
}

void ContentCollector::Fail(const fs::path& file, std::string field, std::string message) {
    // An empty field means the problem concerns the file as a whole.
    m_Errors->push_back({Relative(file), std::move(field), std::move(message)});
}

void ContentCollector::Add(ContentEntry entry, engine::ContentSet& content) {
    content.Add(std::move(entry), *m_Errors);
}

// Parses the file and hands it to Add. Add returns nothing, so true says the file was read and
// parsed, not that the set accepted the entry.
bool ContentCollector::AddJson(const fs::path& file, const std::string& bundle, const std::string& name,
                               AssetKind kind, bool allowComments, engine::ContentSet& content) {
    std::vector<std::uint8_t> bytes;
    if (!Read(file, bytes))
        return false;
    ContentEntry entry{bundle, name, kind, Relative(file)};
    std::string where, error;
    // A view into bytes, so parsing has to finish before bytes is moved into the entry.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!engine::ContentJson::Parse(text, allowComments, entry.json, where, error)) {
        Fail(file, where, "invalid JSON: " + error);
        return false;
    }
    entry.hasJson = true;
    if (allowComments) {
        // Ship commented JSON (templates, clips) compact and without comments, so any JSON reader can load
        // it.
        const std::string compact = entry.json.dump();
        entry.bytes.assign(compact.begin(), compact.end());
    } else {
        // Strict JSON ships byte for byte, including its spacing, so even a change of layout
        // changes the bundle.
        entry.bytes = std::move(bytes);
    }
    Add(std::move(entry), content);
    return true;
}

// Reads the sidecar first because its scale is needed to rasterise an SVG, then decodes the
// picture, then merges and checks the settings. Any failure is reported and no entry is added.
bool ContentCollector::AddSprite(const fs::path& file, const std::string& bundle, const std::string& name,
                                 engine::ContentSet& content) {
    std::vector<std::uint8_t> bytes;
    if (!Read(file, bytes))
        return false;

    // Optional sidecar "<name>.sprite.json": pivot, scale, border.
    double scale = 1.0;
    engine::SpriteMeta sprite;
    bool hasBorder = false;
    // Held back as raw JSON until the picture is decoded, because it is checked together with the
    // picture's width and height.
    nlohmann::json border = nlohmann::json::object();
    const fs::path sidecar = file.parent_path() / (file.stem().string() + ".sprite.json");
    std::error_code ec;
    if (fs::exists(sidecar, ec)) {
        std::vector<std::uint8_t> sideBytes;
        if (!Read(sidecar, sideBytes))
            return false;
        nlohmann::json side;
        std::string where, error;
        const std::string_view text(reinterpret_cast<const char*>(sideBytes.data()), sideBytes.size());
        if (!engine::ContentJson::Parse(text, true, side, where, error)) {
            Fail(sidecar, where, "invalid JSON: " + error);
            return false;
        }
        if (!side.is_object()) {
            Fail(sidecar, "", "must be a JSON object");
            return false;
        }
        for (const auto& [key, value] : side.items()) {
            if (key == "scale") {
                // The type test must come before get, which throws when the value is not a number.
                if (!value.is_number() || value.get<double>() <= 0.0) {
                    Fail(sidecar, "scale", "must be a number above 0");
                    return false;
                }
                scale = value.get<double>();
            } else if (key == "pivot") {
                // Presence is tested before indexing because value is const, and reading a missing
                // key from a const JSON object is undefined.
                if (!value.is_object() || !value.contains("x") || !value.contains("y") ||
                    !value["x"].is_number() || !value["y"].is_number()) {
                    Fail(sidecar, "pivot", "must be an object with numbers x and y");
                    return false;
                }
                sprite.pivotX = value["x"].get<float>();
                sprite.pivotY = value["y"].get<float>();
            } else if (key == "border") {
                if (!value.is_object()) {
                    Fail(sidecar, "border", "must be an object with left, top, right, bottom");
                    return false;
                }
                border = value;
                hasBorder = true;
            } else {
                // Unknown keys are errors, so a misspelt setting such as "pivots" is reported
                // instead of silently having no effect.
                Fail(sidecar, key, "unknown sprite setting (expected pivot, scale or border)");
                return false;
            }
        }
    }

    RasterImage image;
    std::string error;
    const bool isSvg = Lower(file.extension().string()) == ".svg";
    // A scale of exactly 1 passes for a PNG, since it asks for no change.
    if (!isSvg && scale != 1.0) {
        Fail(sidecar, "scale", "only SVG pictures can be scaled");
        return false;
    }
    if (!(isSvg ? SpriteRaster::FromSvg(bytes, scale, image, error)
                : SpriteRaster::FromPng(bytes, image, error))) {
        Fail(file, "", error);
        return false;
    }
    sprite.width = image.width;
    sprite.height = image.height;
    // The settings make a round trip: ToJson writes size and pivot, the raw border is laid on top,
    // and FromJson reads it all back and can refuse it. The second ToJson then ships the form
    // SpriteMeta itself writes. The source is added after that, because the assignment replaces
    // the whole object.
    nlohmann::json meta = sprite.ToJson();
    if (hasBorder)
        meta["border"] = border;
    if (!engine::SpriteMeta::FromJson(meta, sprite, error)) {
        Fail(sidecar, "border", error);
        return false;
    }
    meta = sprite.ToJson();
    meta["source"] = Relative(file);
    // The entry carries the raster's PNG bytes, so an SVG ships as a picture and its source text
    // does not.
    ContentEntry entry{bundle,         name, AssetKind::Sprite, Relative(file), std::move(image.png),
                       std::move(meta)};
    Add(std::move(entry), content);
    return true;
}

// ---- folders ----

void ContentCollector::CollectTables(const std::string& folder, engine::ContentSet& content) {
    // The folder name doubles as the bundle name. Entry names are bare stems, so
    // "gamedatas/a/items.json" and "gamedatas/b/items.json" would both be "items" and clash.
    for (const fs::path& file : Files(folder)) {
        if (Lower(file.extension().string()) == ".json") {
            AddJson(file, folder, file.stem().string(), AssetKind::Text, false, content);
        } else {
            m_Notes->push_back("skipped " + Relative(file) + " (tables are .json files)");
        }
    }
}

void ContentCollector::CollectTextures(const std::string& folder, const std::string& bundle,
                                       engine::ContentSet& content) {
    const std::vector<fs::path> files = Files(folder);
    // Holds picture paths without extension, gathered before the main loop because a sidecar can
    // sort ahead of its picture: "door.sprite.json" comes before "door.svg". The folder is part of
    // the path, so a picture elsewhere does not count.
    std::set<fs::path> pictures;
    for (const fs::path& file : files) {
        const std::string ext = Lower(file.extension().string());
        if (ext == ".png" || ext == ".svg")
            pictures.insert(file.parent_path() / file.stem());
    }
    for (const fs::path& file : files) {
        const std::string ext = Lower(file.extension().string());
        if (ext == ".png" || ext == ".svg") {
            AddSprite(file, bundle, file.stem().string(), content);
        } else if (EndsWith(file.filename().string(), ".sprite.json")) {
            // AddSprite reads the sidecar along with its picture; here it is only checked for
            // having one. Without this test, settings left behind by a renamed picture would go
            // unnoticed.
            const std::string stem = StemWithout(file, ".sprite.json");
            if (!pictures.count(file.parent_path() / stem)) {
                Fail(file, "",
                     "sprite settings without a picture " + stem + ".svg or " + stem + ".png beside them");
            }
        } else {
            m_Notes->push_back("skipped " + Relative(file) + " (sprites are .svg or .png files)");
        }
    }
}

void ContentCollector::CollectTemplates(engine::ContentSet& content) {
    for (const fs::path& file : Files("prefabs")) {
        if (Lower(file.extension().string()) == ".json") {
            // Animation clips live beside the templates but are text assets read by Animation.
            const std::string name = file.stem().string();
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            const bool clip = name.rfind(engine::AnimationClipValidator::kPrefix, 0) == 0;
            AddJson(file, "prefabs", name, clip ? AssetKind::Text : AssetKind::Template, true, content);
        } else {
            m_Notes->push_back("skipped " + Relative(file) + " (templates are .json files)");
        }
    }
}

void ContentCollector::CollectSounds(engine::ContentSet& content) {
    for (const fs::path& file : Files("sounds")) {
        const std::string ext = Lower(file.extension().string());
        const std::string filename = file.filename().string();
        // Tested on the whole file name and before the plain extensions, because the extension of
        // "door.synth.json" is just ".json".
        if (EndsWith(filename, ".synth.json")) {
            const std::string name = StemWithout(file, ".synth.json");
#if KEYHOLE_HAVE_SYNTH
            std::vector<std::uint8_t> bytes;
            if (!Read(file, bytes))
                continue;
            nlohmann::json recipe;
            std::string where, error;
            const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            if (!engine::ContentJson::Parse(text, true, recipe, where, error)) {
                Fail(file, where, "invalid JSON: " + error);
                continue;
            }
            std::string format;
            std::vector<std::uint8_t> sound = RenderSound(name, recipe, format, error);
            // Rendering can fail without a message, so an empty result is an error too and gets
            // its own text.
            if (!error.empty() || sound.empty()) {
                Fail(file, "", "cannot render sound: " + (error.empty() ? std::string("no samples") : error));
                continue;
            }
            ContentEntry entry{"sounds",
                               name,
                               AssetKind::AudioClip,
                               Relative(file),
                               std::move(sound),
                               {{"format", format}, {"source", Relative(file)}}};
            // The parsed recipe stays with the entry for code that reads the ContentSet.
            // BundleOutput passes on only bytes and metadata, so the recipe is not written to the
            // bundle.
            entry.hasJson = true;
            entry.json = std::move(recipe);
            Add(std::move(entry), content);
#else
            m_Notes->push_back("skipped " + Relative(file) +
                               " (this bundler was built without the sound synthesiser)");
#endif
        } else if (ext == ".wav" || ext == ".ogg") {
            std::vector<std::uint8_t> bytes;
            if (!Read(file, bytes))
                continue;
            // The shipped format is taken from the extension, so the header has to agree with it:
            // an Ogg file renamed to .wav is refused here.
            if (ext == ".wav" ? !IsWav(bytes) : !IsOgg(bytes)) {
                Fail(file, "",
                     ext == ".wav" ? "not a WAV file (no RIFF/WAVE header)"
                                   : "not an OGG file (no OggS header)");
                continue;
            }
            ContentEntry entry{"sounds",
                               file.stem().string(),
                               AssetKind::AudioClip,
                               Relative(file),
                               std::move(bytes),
                               {{"format", ext.substr(1)}, {"source", Relative(file)}}};
            Add(std::move(entry), content);
        } else {
            m_Notes->push_back("skipped " + Relative(file) + " (sounds are .wav, .ogg or .synth.json files)");
        }
    }
}

// Ships the list itself as the text asset "fonts", then reads the parsed copy back from the set
// and adds one font asset per valid item. A bad item is reported and skipped, and the rest are
// still added.
void ContentCollector::AddFonts(const fs::path& listFile, engine::ContentSet& content) {
    if (!AddJson(listFile, "others", "fonts", AssetKind::Text, false, content))
        return;
    const nlohmann::json* list = content.Json("others", "fonts");
    if (!list)
        return;
    const auto fonts = list->find("fonts");
    // The order matters: fonts may be dereferenced only once it is known not to be end().
    if (!list->is_object() || fonts == list->end() || !fonts->is_array()) {
        Fail(listFile, "fonts", "must be an array of {\"name\", \"file\"}");
        return;
    }
    for (std::size_t i = 0; i < fonts->size(); ++i) {
        const nlohmann::json& font = (*fonts)[i];
        // Names the item by its position from 0, so a missing file in the second item is reported
        // as "fonts[1].file".
        const std::string field = "fonts[" + std::to_string(i) + "]";
        if (!font.is_object() || !font.contains("name") || !font["name"].is_string() ||
            !font.contains("file") || !font["file"].is_string() || font["name"].get<std::string>().empty()) {
            Fail(listFile, field, "needs a non-empty string name and a string file");
            continue;
        }
        fs::path path = font["file"].get<std::string>();
        // Relative paths start at the list's own folder, not the working directory; absolute paths
        // are used as they stand.
        if (path.is_relative())
            path = listFile.parent_path() / path;
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            Fail(listFile, field + ".file", "font file " + path.string() + " is missing");
            continue;
        }
        std::vector<std::uint8_t> bytes;
        // Uses ReadAll instead of Read so that a failure is reported once, against the list item
        // that named the font.
        if (!ReadAll(path, bytes) || !IsFont(bytes)) {
            Fail(listFile, field + ".file",
                 "font file " + path.string() + " cannot be read as a TrueType font");
            continue;
        }
        // Only the file name goes into the metadata, which keeps a machine's absolute path from
        // changing the bundle bytes.
        ContentEntry entry{"others",         font["name"].get<std::string>(),
                           AssetKind::Font,  Relative(listFile),
                           std::move(bytes), {{"source", path.filename().string()}}};
        Add(std::move(entry), content);
    }
}

void ContentCollector::CollectOthers(engine::ContentSet& content) {
    for (const fs::path& file : Files("others")) {
        // Matches this one path exactly. A fonts.json in a subfolder is taken as an ordinary
        // table, and a font file lying in this folder gets a skip note here even when the list
        // uses it.
        if (file.lexically_relative(m_Dir).generic_string() == "others/fonts.json") {
            AddFonts(file, content);
        } else if (Lower(file.extension().string()) == ".json") {
            AddJson(file, "others", file.stem().string(), AssetKind::Text, false, content);
        } else {
            m_Notes->push_back("skipped " + Relative(file) + " (others holds fonts.json and .json tables)");
        }
    }
}

// These entries stay out of the output because BundleOutput::Write visits just kBundles and
// kResources, and "checks" is in neither.
void ContentCollector::CollectChecks(engine::ContentSet& content) {
    const std::string bundle(kChecks);
    for (const fs::path& file : Files(bundle)) {
        if (Lower(file.extension().string()) == ".json") {
            AddJson(file, bundle, file.stem().string(), AssetKind::Text, false, content);
        } else {
            m_Notes->push_back("skipped " + Relative(file) + " (checks holds .json tables)");
        }
    }
}

void ContentCollector::CollectResources(engine::ContentSet& content) {
    const std::string bundle(kResources);
    const fs::path root = m_Dir / bundle;
    for (const fs::path& file : Files(bundle)) {
        const std::string rel = file.lexically_relative(root).generic_string();
        const std::string ext = Lower(file.extension().string());
        // Resource names keep their subfolder, unlike those in the bundles: "ui/door.png" has 11
        // characters, and taking off 4 leaves "ui/door". Equal file names in different folders
        // therefore do not clash.
        const std::string name = rel.substr(0, rel.size() - file.extension().string().size());
        // Compound suffixes must be tested before plain ".json", which would match them as well.
        // The 14 is the length of ".template.json", so "ui/menu.template.json" becomes "ui/menu".
        if (EndsWith(rel, ".template.json")) {
            AddJson(file, bundle, rel.substr(0, rel.size() - 14), AssetKind::Template, true, content);
        } else if (EndsWith(rel, ".sprite.json")) {
            continue;  // read with its picture
        } else if (ext == ".json") {
            // Sound recipes get no special handling here: "beep.synth.json" would ship as a text
            // asset named "beep.synth" and not be rendered.
            AddJson(file, bundle, name, AssetKind::Text, false, content);
        } else if (kTextExtensions.count(ext)) {
            // Text files are not parsed or converted; their bytes ship as read.
            std::vector<std::uint8_t> bytes;
            if (!Read(file, bytes))
                continue;
            Add({bundle, name, AssetKind::Text, Relative(file), std::move(bytes)}, content);
        } else if (ext == ".png" || ext == ".svg") {
            AddSprite(file, bundle, name, content);
        } else if (ext == ".wav" || ext == ".ogg") {
            std::vector<std::uint8_t> bytes;
            if (!Read(file, bytes))
                continue;
            if (ext == ".wav" ? !IsWav(bytes) : !IsOgg(bytes)) {
                Fail(file, "", "not a " + ext.substr(1) + " sound file");
                continue;
            }
            Add({bundle,
                 name,
                 AssetKind::AudioClip,
                 Relative(file),
                 std::move(bytes),
                 {{"format", ext.substr(1)}}},
                content);
        } else if (ext == ".ttf" || ext == ".otf") {
            std::vector<std::uint8_t> bytes;
            if (!Read(file, bytes))
                continue;
            Add({bundle, name, AssetKind::Font, Relative(file), std::move(bytes)}, content);
        } else {
            // An unknown type gives a note, not an error, so a stray file is mentioned without
            // counting as bad content.
            m_Notes->push_back("skipped " + Relative(file) + " (unknown resource type)");
        }
    }
}
