// Writing a bundle with every kind and reading it back: entries, bytes, meta, typed
// loading through registered loaders, RawAsset fallback, caching and async loads.
#include <memory>

#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetLoadRequest.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/RawAsset.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SpriteMeta.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Log.h"
#include "tests/engine_assets/AssetsTestFiles.h"

using namespace engine;
using assets_test::Bytes;

namespace {

// Stands in for the render module's sprite class.
class TestSprite : public Asset {
public:
    // The same constant goes to the base class, so the object reports the kind its type stands
    // for. The typed Load calls below pass no kind of their own.
    static constexpr AssetKind kKind = AssetKind::Sprite;
    TestSprite(std::string name, SpriteMeta meta, std::size_t bytes)
        : Asset(std::move(name), kKind), meta(meta), byteCount(bytes) {}
    SpriteMeta meta;
    // Only the size is kept, which is enough to show that the loader was handed the entry's full
    // bytes without holding on to the span.
    std::size_t byteCount;
};

struct KindCase {
    AssetKind kind;
    const char* name;
    std::string bytes;
    nlohmann::json meta;
};

// Every test that needs a full bundle draws on this one list, so the expected values and the
// written ones cannot drift apart. The last entry has no bytes at all, to cover an asset of length
// zero.
std::vector<KindCase> AllKinds() {
    SpriteMeta sprite;
    sprite.width = 4;
    sprite.height = 2;
    // Differs from the default while pivotX is left alone, so reading back 1.0 and 0.5 checks both
    // a stored value and a default.
    sprite.pivotY = 1.0f;
    return {
        {AssetKind::Text, "BagItems", "{\"Infos\":[]}", nlohmann::json::object()},
        {AssetKind::Sprite, "Boy", std::string("\x89PNG\r\n\x1a\n\0\0", 10), sprite.ToJson()},
        {AssetKind::Template, "UIRoot", "{\"name\":\"UIRoot\"}", nlohmann::json::object()},
        {AssetKind::AudioClip, "Click", "RIFF\0\0\0\0WAVE", {{"format", "wav"}}},
        {AssetKind::Font, "DejaVuSans", std::string("\0\1\0\0font", 8), {{"source", "DejaVuSans.ttf"}}},
        {AssetKind::Text, "empty", "", nlohmann::json::object()},
    };
}

// Goes from writer to reader in memory. The tests that open a bundle by path write their own file
// instead.
std::shared_ptr<AssetBundle> MakeBundle() {
    BundleWriter writer;
    for (const KindCase& c : AllKinds()) EXPECT_TRUE(writer.Add(c.kind, c.name, Bytes(c.bytes), c.meta));
    return AssetBundle::FromBytes(writer.Serialize(), "test-bundle");
}

// The render and audio modules register real loaders at start-up; these tests set their own
// and put the real ones back afterwards.
class BundleRoundTrip : public ::testing::Test {
protected:
    // Text is not listed because its loader is built in. A kind whose loader a test replaces must
    // be listed here, or the replacement would stay registered after the test.
    static constexpr AssetKind kPluggable[] = {AssetKind::Sprite, AssetKind::Template, AssetKind::AudioClip,
                                               AssetKind::Font};
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        for (AssetKind kind : kPluggable) {
            // The loader is fetched before it is unregistered, since afterwards there would be
            // nothing to save. An empty one is recorded too, to mark that the kind had no loader.
            m_Saved.emplace_back(kind, AssetLoaders::Get(kind));
            AssetLoaders::Unregister(kind);
        }
    }
    void TearDown() override {
        // A kind that had no loader is unregistered rather than skipped. The sprite loader of one
        // test counts its calls in a local variable by reference, so it must not stay registered
        // once that test has ended.
        for (auto& [kind, loader] : m_Saved) {
            if (loader) {
                AssetLoaders::Register(kind, loader);
            } else {
                AssetLoaders::Unregister(kind);
            }
        }
    }
    std::vector<std::pair<AssetKind, AssetLoader>> m_Saved;
};

}  // namespace

TEST_F(BundleRoundTrip, EveryKindComesBackWithItsBytesAndMeta) {
    const auto dir = assets_test::ScratchDir();
    BundleWriter writer;
    for (const KindCase& c : AllKinds()) writer.Add(c.kind, c.name, Bytes(c.bytes), c.meta);
    assets_test::WriteFile(dir / "bundle", writer.Serialize());

    // Open hands back an object even when it fails, so success is read from IsOpen and the reason
    // from Error.
    auto bundle = AssetBundle::Open((dir / "bundle").string());
    ASSERT_TRUE(bundle->IsOpen()) << bundle->Error();
    EXPECT_EQ(bundle->Entries().size(), AllKinds().size());
    for (const KindCase& c : AllKinds()) {
        SCOPED_TRACE(c.name);
        const BundleEntry* e = bundle->Find(c.name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind, c.kind);
        EXPECT_EQ(e->meta, c.meta);
        // Reads the stored bytes directly, without a loader, so this holds for all kinds although
        // the set-up removed the pluggable loaders.
        const auto bytes = bundle->Bytes(*e);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes);
        EXPECT_TRUE(bundle->Contains(c.name, c.kind));
    }
    EXPECT_EQ(bundle->Names(AssetKind::Text), (std::vector<std::string>{"BagItems", "empty"}));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u) << Log::Texts(LogLevel::Error);
}

// The second writer gets the same entries in reverse. Equal output means that the order of the Add
// calls leaves no trace in the file.
TEST_F(BundleRoundTrip, SameContentGivesSameBytesWhateverTheOrder) {
    BundleWriter a, b;
    const auto kinds = AllKinds();
    for (const KindCase& c : kinds) a.Add(c.kind, c.name, Bytes(c.bytes), c.meta);
    for (auto it = kinds.rbegin(); it != kinds.rend(); ++it)
        b.Add(it->kind, it->name, Bytes(it->bytes), it->meta);
    EXPECT_EQ(a.Serialize(), b.Serialize());
    // The kind differs from the Text entry already under this name, and it is refused all the
    // same: Find takes a name alone, so two such entries could not be told apart.
    EXPECT_FALSE(a.Add(AssetKind::Sprite, "BagItems", {}));  // a name is used once per bundle
    EXPECT_FALSE(a.Add(AssetKind::Text, "", {}));
}

TEST_F(BundleRoundTrip, KindsWithoutLoaderComeBackRawAndTextIsBuiltIn) {
    auto bundle = MakeBundle();
    auto text = bundle->Load<TextAsset>("BagItems");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "{\"Infos\":[]}");
    EXPECT_EQ(text->Name(), "BagItems");
    // An entry without bytes still gives an object with empty text; null is kept for a load that
    // failed.
    ASSERT_TRUE(bundle->Load<TextAsset>("empty"));
    EXPECT_EQ(bundle->Load<TextAsset>("empty")->Text(), "");

    for (AssetKind kind : {AssetKind::Sprite, AssetKind::Template, AssetKind::AudioClip, AssetKind::Font}) {
        SCOPED_TRACE(std::string(AssetKindName(kind)));
        const std::string name = kind == AssetKind::Sprite      ? "Boy"
                                 : kind == AssetKind::Template  ? "UIRoot"
                                 : kind == AssetKind::AudioClip ? "Click"
                                                                : "DejaVuSans";
        // LoadAsset returns the base type, so the cast is what proves that the fallback class was
        // used. It gives null for any other class.
        auto raw = std::dynamic_pointer_cast<RawAsset>(bundle->LoadAsset(name, kind));
        ASSERT_TRUE(raw);
        EXPECT_EQ(raw->Kind(), kind);
        EXPECT_FALSE(raw->Bytes().empty());
        // The raw pointer is still held here, so the second load must return the very same object.
        EXPECT_EQ(bundle->LoadAsset(name, kind), raw);
    }
}

TEST_F(BundleRoundTrip, RegisteredLoaderMakesTypedAssetsAndTheyAreCached) {
    int calls = 0;
    AssetLoaders::Register(AssetKind::Sprite,
                           [&](const std::string& name, std::span<const std::uint8_t> bytes,
                               const nlohmann::json& meta) -> std::shared_ptr<Asset> {
                               ++calls;
                               SpriteMeta m;
                               std::string error;
                               // Metadata that cannot be read gives null, which the bundle treats
                               // as a failed decode.
                               if (!SpriteMeta::FromJson(meta, m, error))
                                   return nullptr;
                               return std::make_shared<TestSprite>(name, m, bytes.size());
                           });
    auto bundle = MakeBundle();
    auto sprite = bundle->Load<TestSprite>("Boy");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->meta.width, 4);
    EXPECT_EQ(sprite->meta.height, 2);
    EXPECT_FLOAT_EQ(sprite->meta.pivotX, 0.5f);
    EXPECT_FLOAT_EQ(sprite->meta.pivotY, 1.0f);
    EXPECT_EQ(sprite->byteCount, 10u);
    EXPECT_EQ(bundle->Load<TestSprite>("Boy"), sprite);  // cached: same object, loader not run again
    EXPECT_EQ(calls, 1);
    // The first sprite is still held by this test, so without clearing, the next load would simply
    // return it and the count would stay at 1.
    bundle->ClearCache();
    EXPECT_NE(bundle->Load<TestSprite>("Boy"), nullptr);
    EXPECT_EQ(calls, 2);
    // The cache holds what is in use only: once the last holder lets go, the next load decodes again.
    sprite = bundle->Load<TestSprite>("Boy");
    // A weak pointer can watch the object without keeping it alive. If the cache owned a strong
    // reference, it would not expire after the reset.
    std::weak_ptr<TestSprite> held = sprite;
    sprite.reset();
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(bundle->Cached("Boy", AssetKind::Sprite), nullptr);
    EXPECT_NE(bundle->Load<TestSprite>("Boy"), nullptr);
    // The four decodes are the first load, the one after ClearCache, the one kept in sprite (the
    // result before it was a temporary that nobody held), and the one after the reset.
    EXPECT_EQ(calls, 4);
}

TEST_F(BundleRoundTrip, FailingOrThrowingLoaderGivesNoneAndAnError) {
    auto bundle = MakeBundle();
    // Registered after the bundle was built and still used, so the loader is looked up when an
    // asset is loaded, not when the bundle is opened.
    AssetLoaders::Register(AssetKind::Sprite,
                           [](const std::string&, std::span<const std::uint8_t>,
                              const nlohmann::json&) -> std::shared_ptr<Asset> { return nullptr; });
    EXPECT_EQ(bundle->LoadAsset("Boy", AssetKind::Sprite), nullptr);
    EXPECT_TRUE(Log::Contains("sprite 'Boy' could not be decoded"));
    AssetLoaders::Register(
        AssetKind::Sprite,
        [](const std::string&, std::span<const std::uint8_t>,
           const nlohmann::json&) -> std::shared_ptr<Asset> { throw std::runtime_error("bad png"); });
    // The exception must stop inside the bundle and turn into null plus a log entry that carries
    // its text. The earlier null result was not remembered either, or this loader would never have
    // run.
    EXPECT_EQ(bundle->LoadAsset("Boy", AssetKind::Sprite), nullptr);
    EXPECT_TRUE(Log::Contains("bad png"));
}

TEST_F(BundleRoundTrip, MissingNameIsSilentWrongKindWarns) {
    auto bundle = MakeBundle();
    EXPECT_EQ(bundle->LoadAsset("NoSuchAsset", AssetKind::Text), nullptr);
    // Has to be checked before the next load, which does write to the log.
    EXPECT_TRUE(Log::Entries().empty());
    EXPECT_EQ(bundle->Load<TextAsset>("Boy"), nullptr);
    EXPECT_TRUE(Log::Contains("'Boy' is a sprite, not a text"));
}

TEST_F(BundleRoundTrip, AsyncLoadCompletesOnItsFirstPoll) {
    auto bundle = MakeBundle();
    auto request = bundle->LoadAssetAsync("BagItems", AssetKind::Text);
    EXPECT_FLOAT_EQ(request->Progress(), 0.0f);
    EXPECT_EQ(request->Asset(), nullptr);
    EXPECT_EQ(bundle->Cached("BagItems", AssetKind::Text), nullptr);  // nothing ran inside the call
    // This poll is what runs the load; reading Progress or Asset before it started nothing. Code
    // that waits on a request therefore has to call IsDone.
    EXPECT_TRUE(request->IsDone());
    EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
    ASSERT_TRUE(request->Get<TextAsset>());
    // The request and a direct load share one cache, and the request holds the asset, so both give
    // the same object.
    EXPECT_EQ(request->Get<TextAsset>(), bundle->Load<TextAsset>("BagItems"));
    EXPECT_TRUE(request->IsDone());

    auto missing = bundle->LoadAssetAsync("Nope", AssetKind::Text);
    bundle.reset();  // the request keeps the bundle alive
    // Done means finished, not found: a missing name completes as well, with a null asset.
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->Asset(), nullptr);
}

TEST_F(BundleRoundTrip, ResourcesLoadByPathName) {
    BundleWriter writer;
    writer.Add(AssetKind::Text, "VeltrixSdk/IAPConfig", Bytes("{\"iAPConfig\":[]}"));
    writer.Add(AssetKind::Template, "VeltrixSdk/VeltrixSdk", Bytes("{}"));
    const auto dir = assets_test::ScratchDir();
    assets_test::WriteFile(dir / "resources", writer.Serialize());

    // The open bundle is shared by the whole process, so the test closes whatever may be open
    // before it checks the closed state.
    Resources::Close();
    EXPECT_EQ(Resources::Load<TextAsset>("VeltrixSdk/IAPConfig"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("VeltrixSdk/IAPConfig"), nullptr);
    // Two loads failed but the message is logged once, so repeated lookups do not flood the log.
    EXPECT_EQ(Log::Count("built-in resources are not open"), 1u);

    ASSERT_TRUE(Resources::Open((dir / "resources").string()));
    auto config = Resources::Load<TextAsset>("VeltrixSdk/IAPConfig");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->Text(), "{\"iAPConfig\":[]}");
    // No template loader is registered in this fixture, so the result is the raw fallback, which
    // is enough to show that the name was found.
    EXPECT_TRUE(Resources::Load("VeltrixSdk/VeltrixSdk", AssetKind::Template));
    EXPECT_EQ(Resources::Load<TextAsset>("termsandprivacy"), nullptr);

    EXPECT_FALSE(Resources::Open((dir / "missing").string()));
    EXPECT_TRUE(Log::Contains("missing: file does not exist"));
    // This name loaded a moment ago. The failed Open has dropped the earlier bundle, so there is
    // no falling back to it.
    EXPECT_EQ(Resources::Load<TextAsset>("VeltrixSdk/IAPConfig"), nullptr);
    Resources::Close();
}

TEST(SpriteMetaTest, ReadsDefaultsAndRejectsBadFields) {
    SpriteMeta m;
    std::string error;
    ASSERT_TRUE(SpriteMeta::FromJson(nlohmann::json::object(), m, error));
    EXPECT_FLOAT_EQ(m.pivotX, 0.5f);

    // Each entry breaks one rule and names a part of the message expected. In the border case the
    // width is 10 but left and right add up to 6 + 6 = 12, so no middle would remain.
    const struct {
        const char* meta;
        const char* error;
    } bad[] = {
        {R"({"rect": {"width": "10"}})", "rect.width must be a number"},
        {R"({"pivot": [0, 1]})", "pivot must be an object"},
        {R"({"rect": {"width": 10, "height": 10}, "border": {"left": 6, "right": 6}})", "border is wider"},
        {R"({"rect": {"width": 10, "height": 10}, "border": {"top": -1}})", "must not be negative"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.meta);
        EXPECT_FALSE(SpriteMeta::FromJson(nlohmann::json::parse(c.meta), m, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}
