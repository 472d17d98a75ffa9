// Content checks: duplicate names, JSON errors with line and column, the validator
// registry, and the bundler run end to end on a tiny content folder made here.
#include <cstdlib>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/ContentJson.h"
#include "engine/assets/ContentValidators.h"
#include "engine/assets/PlatformFolder.h"
#include "engine/assets/RawAsset.h"
#include "engine/assets/SpriteMeta.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Log.h"
#include "tests/engine_assets/AssetsTestFiles.h"

using namespace engine;
namespace fs = std::filesystem;

// These tests follow content from single checks up to finished bundles. The first three call
// ContentSet, ContentJson and ContentValidators directly and look at the errors they hand back.
// The BundlerTest cases start the real executable through RunBundler on a folder made by
// WriteValidContent, then read its log and, for the good case, open what it wrote through
// AssetBundle. The failing cases lay one bad file over that same valid folder, so a change to
// WriteValidContent affects both the exact values checked after a good run and the starting point
// of the bad ones.
TEST(ContentSetTest, DuplicateNameInABundleNamesBothFiles) {
    ContentSet set;
    std::vector<ContentError> errors;
    EXPECT_TRUE(set.Add({"textures", "Boy", AssetKind::Sprite, "textures/chat/Boy.svg"}, errors));
    EXPECT_TRUE(
        set.Add({"prefabs", "Boy", AssetKind::Template, "prefabs/Boy.json"}, errors));  // other bundle
    // The bundle and the asset name clash although folder and extension differ, because only the
    // name "Boy" counts. The refused entry is not stored, so the count below stays at 2.
    EXPECT_FALSE(set.Add({"textures", "Boy", AssetKind::Sprite, "textures/old/Boy.png"}, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "textures/old/Boy.png");
    // The error is filed under the newcomer, and its message must also name the file that took the
    // name first.
    EXPECT_NE(errors[0].message.find("textures/chat/Boy.svg"), std::string::npos) << errors[0].ToString();
    EXPECT_EQ(set.Count(), 2u);
    EXPECT_NE(set.Find("textures", "Boy", AssetKind::Sprite), nullptr);
    // Lookup includes the kind: the name exists in this bundle, but as a sprite, so asking for
    // text finds nothing.
    EXPECT_EQ(set.Find("textures", "Boy", AssetKind::Text), nullptr);
}

TEST(ContentJsonTest, ParseErrorsPointAtLineAndColumn) {
    // Columns count from 1 and point at the offending token. In the first case the third line is
    // two spaces, "b", a colon and a space, which puts the stray comma at column 8. Input that
    // stops too early is reported just past its last character, so text ending in a newline gives
    // column 1 of the next line. An out-of-range number is reported where it begins.
    const struct {
        const char* text;
        bool comments;
        const char* where;
    } cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": ,\n}", false, "line 3, column 8"},
        {"{\"a\": 1}\n// note", false, "line 2, column 1"},
        {"{\n\"a\": [1, 2\n", true, "line 3, column 1"},
        {"", false, "line 1, column 1"},
        {"{\"a\": 1,\n \"b\": 1e999}", false, "line 2, column 7"},  // out of range, not a crash
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        nlohmann::json out;
        std::string where, error;
        EXPECT_FALSE(ContentJson::Parse(c.text, c.comments, out, where, error));
        EXPECT_EQ(where, c.where);
        EXPECT_FALSE(error.empty());
        // The JSON library starts its exception texts with this tag, so finding it would mean the
        // raw text leaked into a message meant for content authors.
        EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
    }
    nlohmann::json out;
    std::string where, error;
    // With comments allowed, both the block and the line form have to pass, including one between
    // the last value and the closing brace.
    ASSERT_TRUE(ContentJson::Parse("{ /* why */ \"a\": 1 // trailing\n}", true, out, where, error));
    EXPECT_EQ(out["a"], 1);
}

TEST(ContentValidatorsTest, RegisteredValidatorsSeeContentAndExceptionsBecomeErrors) {
    ContentSet set;
    std::vector<ContentError> errors;
    ContentEntry table{"gamedatas", "SkipConfig", AssetKind::Text, "gamedatas/SkipConfig.json"};
    // No file is read in this test, so the parsed document and its flag are filled in by hand.
    table.hasJson = true;
    table.json = nlohmann::json::parse(R"({"skipConfig": [{"ID": "1", "UseGold": "five"}]})");
    set.Add(table, errors);

    ContentValidators::Register("zz-test-skip",
                                [](const ContentSet& content, std::vector<ContentError>& out) {
                                    const nlohmann::json* doc = content.Json("gamedatas", "SkipConfig");
                                    // Indexing a const document requires the keys to exist. That
                                    // holds here because the table above was built with them, and
                                    // its "five" is a string, so the integer check fails and one
                                    // error is added.
                                    if (doc && !(*doc)["skipConfig"][0]["UseGold"].is_number_integer()) {
                                        out.push_back({content.Find("gamedatas", "SkipConfig")->file,
                                                       "skipConfig[0].UseGold", "must be an integer"});
                                    }
                                });
    // An exception in one validator must not end the run. RunAll turns it into an error that
    // carries the validator's name and the exception's text.
    ContentValidators::Register("zz-test-throws", [](const ContentSet&, std::vector<ContentError>&) {
        throw std::runtime_error("boom");
    });
    ContentValidators::RunAll(set, errors);
    // The registry is not tied to this test, so both entries are taken out again, or a later
    // RunAll in the same process would still call them.
    ContentValidators::Unregister("zz-test-skip");
    ContentValidators::Unregister("zz-test-throws");

    // Searches the whole error list for a piece of text, so the checks depend neither on the order
    // in which validators ran nor on errors from other registered ones.
    auto has = [&](const std::string& text) {
        for (const ContentError& e : errors) {
            if (e.ToString().find(text) != std::string::npos)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(has("gamedatas/SkipConfig.json: skipConfig[0].UseGold: must be an integer"));
    EXPECT_TRUE(has("(validator zz-test-throws): failed: boom"));
}

// ---- the bundler executable ----

namespace {

// exitCode holds what std::system returned. On Linux that is a wait status, where an exit code of
// 1 arrives as 256, so compare it with zero only.
struct BundlerRun {
    int exitCode;
    std::string output;
};

// Runs the bundler through the shell and waits for it. Each path is quoted so that spaces survive,
// and stderr is joined to stdout after the redirect so that both end up in the log, which is read
// back as the output. The parent folder of out must already exist, since the shell creates the log
// there before the bundler starts.
BundlerRun RunBundler(const fs::path& content, const fs::path& out) {
    const fs::path log = out.parent_path() / "bundler.log";
    const std::string command =
        "\"" KEYHOLE_BINARY_DIR "/keyhole_bundler\" --skip-validators --platform Linux --content \"" +
        content.string() + "\" --out \"" + out.string() + "\" > \"" + log.string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    const auto bytes = assets_test::ReadFile(log);
    return {status, std::string(bytes.begin(), bytes.end())};
}

// The 8 by 4 size is the base for the 16 by 8 sprite expected once the sidecar's scale of 2 is
// applied.
const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"><rect width="8" height="4" fill="#c00"/></svg>)";

// Has SDL_image encode a 3 by 5 picture to disk and returns the bytes of that file. The unequal
// sides would expose swapped width and height. If the surface or the save fails, the result is
// empty.
std::vector<std::uint8_t> TinyPng(const fs::path& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 5, 32, SDL_PIXELFORMAT_RGBA32);
    std::vector<std::uint8_t> bytes;
    if (!s)
        return bytes;
    // The fill value is a raw pixel. On a little-endian machine it is stored as 00 ff 00 ff, which
    // RGBA32 reads as opaque green.
    SDL_FillRect(s, nullptr, 0xff00ff00u);
    fs::create_directories(path.parent_path());
    if (IMG_SavePNG(s, path.string().c_str()) == 0)
        bytes = assets_test::ReadFile(path);
    SDL_FreeSurface(s);
    return bytes;
}

// Writes the smallest folder that gives every bundle something to hold. The expected values in the
// build test come from these texts, so change the two together.
void WriteValidContent(const fs::path& c) {
    using assets_test::WriteFile;
    WriteFile(c / "gamedatas/BagItems.json", R"({"Infos": [{"Texts": ["M1Key", "M1Key", "0", ""]}]})");
    WriteFile(c / "textures/chat/Boy.svg", kSvg);
    WriteFile(c / "textures/chat/Boy.sprite.json", R"({"pivot": {"x": 0, "y": 1}, "scale": 2})");
    // The scratch copy goes beside the content folder, not into it, so the bundler does not meet a
    // second picture.
    WriteFile(c / "textures/Dot.png", TinyPng(c.parent_path() / "tiny.png"));
    // One comment of each form, both of which have to be gone from the stored template.
    WriteFile(c / "prefabs/UIRoot.json", "{\n  // the root canvas\n  \"name\": \"UIRoot\" /* more */\n}\n");
    WriteFile(c / "prefabs/AnimClip_Wave.json", "// a clip\n{\"length\": 1}\n");
    // The length is given because the text contains zero bytes. Without it the string would end
    // after five characters instead of 16.
    WriteFile(c / "sounds/Click.wav", std::string("RIFF\4\0\0\0WAVEdata", 16));
    // The font is named by an absolute path, so a good run needs that file installed on the
    // machine.
    WriteFile(
        c / "others/fonts.json",
        R"({"fonts": [{"name": "DejaVuSans", "file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}]})");
    WriteFile(c / "resources/VeltrixSdk/IAPConfig.json", R"({"iAPConfig": []})");
    WriteFile(c / "resources/VeltrixSdk/VeltrixSdk.template.json", "{\"name\": \"VeltrixSdk\"} // overlay");
    WriteFile(c / "resources/termsandprivacy.html", "<html>terms</html>");
}

}  // namespace

// Builds once from valid content, opens each output file and compares it with what
// WriteValidContent wrote, then builds again to check that unchanged output is left alone.
TEST(BundlerTest, BuildsEveryBundleManifestAndResources) {
    Log::SetEcho(false);
    const fs::path dir = assets_test::ScratchDir();
    WriteValidContent(dir / "content");
    const fs::path out = dir / "StreamingAssets";
    const BundlerRun run = RunBundler(dir / "content", out);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const fs::path folder = PlatformFolder::BundleFolder(out, "Linux");
    // The manifest is itself an asset, kept in a bundle file named after the platform.
    auto manifestBundle = AssetBundle::Open((folder / "Linux").string());
    ASSERT_TRUE(manifestBundle->IsOpen()) << manifestBundle->Error();
    auto manifest = manifestBundle->Load<BundleManifest>(BundleManifest::kAssetName);
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->Platform(), "Linux");
    // The comparison includes order, and the order is not alphabetical. Resources are missing from
    // the list because they go to a file of their own, opened further down.
    EXPECT_EQ(manifest->BundleNames(),
              (std::vector<std::string>{"gamedatas", "textures", "prefabs", "sounds", "others"}));
    // Hash and size must describe the complete file as it lies on disk, so both are worked out
    // again from its bytes.
    for (const BundleManifestEntry& e : manifest->Bundles()) {
        const auto bytes = assets_test::ReadFile(folder / e.name);
        EXPECT_EQ(e.hash, BundleFormat::HashHex(bytes)) << e.name;
        EXPECT_EQ(e.size, bytes.size()) << e.name;
    }

    auto gamedatas = AssetBundle::Open((folder / "gamedatas").string());
    ASSERT_TRUE(gamedatas->Load<TextAsset>("BagItems"));
    EXPECT_NE(gamedatas->Load<TextAsset>("BagItems")->Text().find("M1Key"), std::string::npos);

    auto textures = AssetBundle::Open((folder / "textures").string());
    SpriteMeta boy, dot;
    std::string error;
    // The pointers are dereferenced from here on, so a missing sprite has to stop the test at this
    // point.
    ASSERT_TRUE(textures->Find("Boy") && textures->Find("Dot"));
    ASSERT_TRUE(SpriteMeta::FromJson(textures->Find("Boy")->meta, boy, error)) << error;
    EXPECT_EQ(boy.width, 16);  // rasterised at scale 2
    EXPECT_EQ(boy.height, 8);
    EXPECT_FLOAT_EQ(boy.pivotX, 0.0f);
    EXPECT_FLOAT_EQ(boy.pivotY, 1.0f);
    const auto boyPng = textures->Bytes(*textures->Find("Boy"));
    // SDL reads straight from boyPng without copying, so the vector must stay alive until decoding
    // is done. IMG_LoadPNG_RW leaves the stream open, which is why it is closed separately. The
    // decoded surface has its own pixels.
    SDL_RWops* rw = SDL_RWFromConstMem(boyPng.data(), static_cast<int>(boyPng.size()));
    SDL_Surface* decoded = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->w, 16);
    SDL_FreeSurface(decoded);
    ASSERT_TRUE(SpriteMeta::FromJson(textures->Find("Dot")->meta, dot, error));
    // Dot has no sidecar, so its size is that of the picture.
    EXPECT_EQ(dot.width, 3);
    EXPECT_EQ(dot.height, 5);

    auto prefabs = AssetBundle::Open((folder / "prefabs").string());
    // The stored bytes, whatever loader the template kind has in this binary.
    const auto* rootEntry = prefabs->Find("UIRoot");
    ASSERT_NE(rootEntry, nullptr);
    EXPECT_EQ(rootEntry->kind, AssetKind::Template);
    const auto rootBytes = prefabs->Bytes(*rootEntry);
    EXPECT_EQ(std::string(rootBytes.begin(), rootBytes.end()), "{\"name\":\"UIRoot\"}");
    // Animation clips beside the templates are text assets, also shipped without comments.
    const auto* clipEntry = prefabs->Find("AnimClip_Wave");
    ASSERT_NE(clipEntry, nullptr);
    EXPECT_EQ(clipEntry->kind, AssetKind::Text);
    const auto clipBytes = prefabs->Bytes(*clipEntry);
    EXPECT_EQ(std::string(clipBytes.begin(), clipBytes.end()), "{\"length\":1}");

    auto sounds = AssetBundle::Open((folder / "sounds").string());
    EXPECT_TRUE(sounds->Contains("Click", AssetKind::AudioClip));
    auto others = AssetBundle::Open((folder / "others").string());
    // One fonts.json yields two assets: the listed font under its "name", and the table itself as
    // text.
    EXPECT_TRUE(others->Contains("DejaVuSans", AssetKind::Font));
    EXPECT_TRUE(others->Contains("fonts", AssetKind::Text));

    auto resources = AssetBundle::Open(PlatformFolder::ResourcesFile(out).string());
    // Resource names keep their subfolder but lose the extension. The ".template.json" ending is
    // dropped whole and makes the asset a template, while plain ".json" stays text.
    EXPECT_TRUE(resources->Contains("VeltrixSdk/IAPConfig", AssetKind::Text));
    EXPECT_TRUE(resources->Contains("VeltrixSdk/VeltrixSdk", AssetKind::Template));
    EXPECT_TRUE(resources->Contains("termsandprivacy", AssetKind::Text));

    // A second run with nothing changed rewrites nothing.
    const auto stamp = fs::last_write_time(folder / "textures");
    const BundlerRun again = RunBundler(dir / "content", out);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    // The five bundles, the manifest bundle and the resources file make seven.
    EXPECT_NE(again.output.find("0 file(s) written, 7 unchanged"), std::string::npos) << again.output;
    EXPECT_EQ(fs::last_write_time(folder / "textures"), stamp);
}

TEST(BundlerTest, BadContentFailsNamingFileAndFieldAndWritesNothing) {
    using assets_test::WriteFile;
    const struct {
        const char* what;
        const char* file;
        std::string text;
        // Matched as a part of the output, so a case may give only the start of the message.
        const char* message;
    } cases[] = {
        {"duplicate sprite name", "textures/other/Boy.svg", kSvg,
         "textures/other/Boy.svg: asset name 'Boy' is already used in bundle 'textures' by "
         "textures/chat/Boy.svg"},
        {"bad table JSON", "gamedatas/Chats.json", "{\n  \"Infos\": [\n    {\"Texts\": [1,]}\n  ]\n}",
         "gamedatas/Chats.json: line 3, column 18: invalid JSON"},
        {"comment in a table", "gamedatas/Tips.json", "// no\n{}",
         "gamedatas/Tips.json: line 1, column 1: invalid JSON"},
        {"bad template JSON", "prefabs/Window_Bag.json", "{ \"name\": \"Window_Bag\" ",
         "prefabs/Window_Bag.json: line 1, column 24"},
        {"number out of range in a template", "prefabs/Window_Bag.json", "{\n  \"name\": 1e999\n}",
         "prefabs/Window_Bag.json: line 2, column 11: invalid JSON: number overflow parsing '1e999'"},
        {"number out of range in a table", "gamedatas/Chats.json", "{\"Infos\": [{\"Texts\": [-1e999]}]}",
         "gamedatas/Chats.json: line 1, column 23"},
        {"broken SVG", "textures/Broken.svg", "this is not a picture",
         "textures/Broken.svg: not an SVG document"},
        {"broken PNG", "textures/Broken.png", "\x89PNG\r\n\x1a\n garbage",
         "textures/Broken.png: PNG cannot be decoded"},
        {"unknown sprite setting", "textures/chat/Boy.sprite.json", R"({"pivto": {"x": 0, "y": 0}})",
         "textures/chat/Boy.sprite.json: pivto: unknown sprite setting"},
        {"border too wide", "textures/chat/Boy.sprite.json", R"({"border": {"left": 10, "right": 10}})",
         "textures/chat/Boy.sprite.json: border: border is wider than the sprite"},
        {"sidecar without picture", "textures/Lost.sprite.json", "{}",
         "textures/Lost.sprite.json: sprite settings without a picture"},
        {"not a WAV", "sounds/Bad.wav", "hello", "sounds/Bad.wav: not a WAV file"},
        {"missing font", "others/fonts.json",
         R"({"fonts": [{"name": "Gone", "file": "/nonexistent/Gone.ttf"}]})",
         "others/fonts.json: fonts[0].file: font file /nonexistent/Gone.ttf is missing"},
        {"duplicate resource", "resources/termsandprivacy.txt", "terms",
         "resources/termsandprivacy.txt: asset name 'termsandprivacy' is already used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The loop relies on an empty folder for each round, since a bad file left from an earlier
        // case could fail this one too.
        const fs::path dir = assets_test::ScratchDir() / "case";
        WriteValidContent(dir / "content");
        // Written after the valid content, so a case that names an existing file, such as
        // Boy.sprite.json or fonts.json, replaces it.
        WriteFile(dir / "content" / c.file, c.text);
        const fs::path out = dir / "StreamingAssets";
        const BundlerRun run = RunBundler(dir / "content", out);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("no bundle was written"), std::string::npos) << run.output;
        // One bad file stops the whole build, and not even the platform folder may appear.
        EXPECT_FALSE(fs::exists(PlatformFolder::BundleFolder(out, "Linux")));
    }
}

TEST(BundlerTest, BadArgumentsAreRefused) {
    const fs::path dir = assets_test::ScratchDir();
    // The out folder does not exist either, but its parent does, so the log can still be written
    // and read.
    const BundlerRun noContent = RunBundler(dir / "nothing-here", dir / "out");
    EXPECT_NE(noContent.exitCode, 0);
    EXPECT_NE(noContent.output.find("does not exist"), std::string::npos) << noContent.output;
}
