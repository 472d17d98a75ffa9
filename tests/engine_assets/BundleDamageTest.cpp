// Missing and damaged bundle files: each ends as an empty bundle whose error names the
// file and what is wrong, logged once; nothing crashes and nothing throws. Damage to an
// entry's bytes, found only when that entry is read after open, loads nothing from it and is
// reported once. Also covers the background open polled frame by frame.
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/BundleOpenRequest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Log.h"
#include "tests/engine_assets/AssetsTestFiles.h"

using namespace engine;
using assets_test::Bytes;

namespace {

// The damage cases rely on this layout: Chats is index entry 0 and Girl is entry 1, and Girl
// carries a rect meta that one case edits.
std::vector<std::uint8_t> GoodBundle() {
    BundleWriter writer;
    writer.Add(AssetKind::Text, "Chats", Bytes("{\"Infos\":[]}"));
    // The bytes need not be an image, because these tests never ask for this sprite to be decoded.
    writer.Add(AssetKind::Sprite, "Girl", Bytes("not really a png"),
               {{"rect", {{"width", 1}, {"height", 1}}}});
    return writer.Serialize();
}

// Writes the lowest byte first, whatever the machine's own order: 65535 becomes ff ff followed by
// six zeros. The eight bytes from at must lie inside the buffer.
void PutU64(std::vector<std::uint8_t>& b, std::size_t at, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint64_t GetU64(const std::vector<std::uint8_t>& b, std::size_t at) {
    std::uint64_t v = 0;
    // Goes from the highest byte down, shifting earlier ones up, which undoes PutU64.
    for (int i = 7; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

// Edits the index and then fixes its checksum, so the structural checks behind it are reached.
void EditIndex(std::vector<std::uint8_t>& b, const std::function<void(std::uint8_t* index)>& edit) {
    // The header keeps the index size at byte 16, and the index starts right behind the header.
    const std::size_t indexSize = GetU64(b, 16);
    edit(b.data() + BundleFormat::kHeaderSize);
    // Byte 32 of the header holds the checksum of the index. It is taken after the edit; otherwise
    // these cases would all end as "checksum mismatch" and never reach the check they are meant
    // for.
    PutU64(b, 32, BundleFormat::Hash(std::span(b).subspan(BundleFormat::kHeaderSize, indexSize)));
}

// One way to break a good bundle: a label for the trace, the edit itself, and a fragment expected
// in the error.
struct DamageCase {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    const char* error;
};

// Header and size damage is applied directly. Damage inside the index goes through EditIndex,
// except for the flipped byte, whose whole point is the stale checksum.
std::vector<DamageCase> Cases() {
    return {
        {"empty", [](auto& b) { b.clear(); }, "file is empty"},
        {"shorter than a header", [](auto& b) { b.resize(20); },
         "file is too short for a bundle header (20 bytes)"},
        {"truncated data", [](auto& b) { b.resize(b.size() - 3); }, "file is truncated"},
        {"trailing bytes", [](auto& b) { b.push_back(0); }, "file has 1 unexpected trailing bytes"},
        {"bad magic", [](auto& b) { b[0] = 'X'; }, "not a bundle file (bad magic)"},
        {"newer version", [](auto& b) { b[8] = 9; }, "unsupported bundle version 9 (expected 2)"},
        {"index byte flipped", [](auto& b) { b[BundleFormat::kHeaderSize + 40] ^= 0x20; },
         "index is damaged (checksum mismatch)"},
        {"unknown kind", [](auto& b) { EditIndex(b, [](std::uint8_t* i) { i[0] = 77; }); },
         "index entry 0 has unknown asset kind 77"},
        {"name past the index",
         [](auto& b) {
             // These bytes belong to a length in the first entry; at 0xff each it reaches far
             // beyond this small index.
             EditIndex(b, [](std::uint8_t* i) {
                 i[4] = 0xff;
                 i[5] = 0xff;
             });
         },
         "index entry 0 has a name or meta that runs past the end of the index"},
        {"offset outside data", [](auto& b) { EditIndex(b, [](std::uint8_t* i) { i[23] = 0x10; }); },
         "index entry 0 ('Chats') points outside the data block"},
        {"meta not an object",
         [](auto& b) {
             // Girl's meta starts with '{'; turn it into '[' so it stays the same length.
             EditIndex(b, [](std::uint8_t* i) {
                 // Finds Girl's meta by its text instead of a fixed offset, so a longer name does
                 // not move it out of reach. The scan has no end of its own and depends on
                 // GoodBundle writing that rect meta.
                 std::uint8_t* p = i;
                 while (std::memcmp(p, "{\"rect\"", 7) != 0) ++p;
                 *p = '[';
             });
         },
         "index entry 1 ('Girl') has meta that is not a JSON object"},
        {"entry count too large",
         [](auto& b) {
             // Sets the low bytes of the entry count in the header, giving 65535. The header lies
             // outside the index checksum, so no fix-up is needed.
             b[12] = 0xff;
             b[13] = 0xff;
         },
         "index is damaged (65535 entries cannot fit"},
    };
}

class BundleDamage : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The log is shared between tests; clearing it keeps the counts below to messages of the
        // current test.
        Log::Clear();
    }
};

// The error is matched as a fragment, so callers can leave out the path that surrounds it.
void ExpectEmpty(const AssetBundle& bundle, const std::string& error) {
    EXPECT_FALSE(bundle.IsOpen());
    EXPECT_TRUE(bundle.Entries().empty());
    EXPECT_NE(bundle.Error().find(error), std::string::npos) << bundle.Error();
}

// Calls done at once and then about every half millisecond. After 20000 tries, at least 10
// seconds, it gives up and returns false, so callers must assert the result.
template <class Pred>
bool PollUntil(Pred done) {
    // Frames of a real loop; the bound only stops a broken request from hanging the suite.
    for (int frame = 0; frame < 20000; ++frame) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return false;
}

}  // namespace

// If the undamaged bundle did not open, the cases below could pass for the wrong reason.
TEST_F(BundleDamage, GoodBundleOpensSoDamageBelowIsTheOnlyFault) {
    auto bundle = AssetBundle::FromBytes(GoodBundle(), "good");
    ASSERT_TRUE(bundle->IsOpen()) << bundle->Error();
    EXPECT_EQ(bundle->Entries().size(), 2u);
}

TEST_F(BundleDamage, EachDamageGivesAnEmptyBundleNamingFileAndFault) {
    const auto dir = assets_test::ScratchDir();
    for (const DamageCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        // All cases write to the same path, so the log is emptied to keep one case's message out
        // of the next one's count.
        Log::Clear();
        std::vector<std::uint8_t> bytes = GoodBundle();
        c.damage(bytes);
        const auto path = dir / "textures";
        assets_test::WriteFile(path, bytes);
        auto bundle = AssetBundle::Open(path.string());
        ExpectEmpty(*bundle, c.error);
        // Loading from a bundle that failed to open must simply give nothing. It comes before the
        // count, so a load that logged the open error again would be noticed.
        EXPECT_EQ(bundle->LoadAsset("Chats", AssetKind::Text), nullptr);
        EXPECT_EQ(Log::Count(path.string() + ": " + c.error), 1u) << "error should name the file";
    }
}

TEST_F(BundleDamage, AnEntryDamagedAfterOpenLoadsNothingAndIsReportedOnce) {
    const auto dir = assets_test::ScratchDir();
    const auto path = dir / "gamedatas";
    BundleWriter writer;
    writer.Add(AssetKind::Text, "Chats", Bytes("{\"Infos\":[]}"));
    writer.Add(AssetKind::Text, "Tips", Bytes("[1,2]"));
    const std::vector<std::uint8_t> good = writer.Serialize();
    assets_test::WriteFile(path, good);
    std::vector<std::string> reported;
    // The handler is shared by all bundles, not tied to this one, and it refers to the local list
    // reported. It is therefore taken off again at the end of the test.
    AssetBundle::SetDamageHandler(
        [&reported](const AssetBundle&, const std::string& problem) { reported.push_back(problem); });
    auto bundle = AssetBundle::Open(path.string());
    ASSERT_TRUE(bundle->IsOpen()) << bundle->Error();

    // The file changes under the open bundle: one byte of Chats' text (the first entry's data).
    std::vector<std::uint8_t> damaged = good;
    // Entry offsets count from the start of the data block, which follows the header and the
    // index, so both sizes are added to get a position in the file.
    const std::size_t chatsAt =
        bundle->Entries().front().offset + BundleFormat::kHeaderSize + GetU64(good, 16);
    // Flipping one bit leaves every size and offset as it was, so just the entry's checksum can
    // reveal it.
    damaged[chatsAt] ^= 0x01;
    assets_test::WriteFile(path, damaged);

    const std::string problem =
        "asset bundle " + path.string() + ": entry 'Chats' is damaged (checksum mismatch)";
    // A failed load is not remembered as a result: the second attempt checks again and logs again,
    // while the handler stays quiet.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(bundle->Load<TextAsset>("Chats"), nullptr);
    }
    EXPECT_EQ(Log::Count(problem), 2u);  // each failed load says why
    ASSERT_EQ(reported.size(), 1u);      // the handler hears of the bundle once
    EXPECT_EQ(reported.front(), problem);
    EXPECT_EQ(bundle->Damage(), problem);
    EXPECT_TRUE(bundle->IsOpen());  // the other entries still load
    ASSERT_NE(bundle->Load<TextAsset>("Tips"), nullptr);
    EXPECT_EQ(bundle->Load<TextAsset>("Tips")->Text(), "[1,2]");

    // The same damage in a bundle held in memory, and a file cut short after open.
    auto inMemory = AssetBundle::FromBytes(damaged, "memory");
    ASSERT_TRUE(inMemory->IsOpen());
    EXPECT_EQ(inMemory->Load<TextAsset>("Chats"), nullptr);
    // For a bundle in memory, the name given to FromBytes stands where the path would be.
    EXPECT_EQ(inMemory->Damage(), "asset bundle memory: entry 'Chats' is damaged (checksum mismatch)");
    std::vector<std::uint8_t> cut = good;
    // Tips is the last data in the file and 5 bytes long, so losing 4 leaves it incomplete while
    // Chats stays whole.
    cut.resize(cut.size() - 4);
    assets_test::WriteFile(dir / "cut", good);
    // Opened while the file is still whole and shortened afterwards; a file cut before opening
    // would already be refused as truncated.
    auto shrunk = AssetBundle::Open((dir / "cut").string());
    assets_test::WriteFile(dir / "cut", cut);
    EXPECT_EQ(shrunk->Load<TextAsset>("Tips"), nullptr);
    EXPECT_NE(shrunk->Damage().find("entry 'Tips' cannot be read"), std::string::npos) << shrunk->Damage();
    // Must happen before reported goes out of scope, or a later damaged bundle would call into a
    // dead list.
    AssetBundle::SetDamageHandler(nullptr);
}

TEST_F(BundleDamage, MissingFileAndFolderAreReported) {
    const auto dir = assets_test::ScratchDir();
    ExpectEmpty(*AssetBundle::Open((dir / "gamedatas").string()), "file does not exist");
    EXPECT_TRUE(Log::Contains((dir / "gamedatas").string() + ": file does not exist"));
    // A folder exists, so it needs its own message instead of "file does not exist".
    ExpectEmpty(*AssetBundle::Open(dir.string()), "is a folder");
}

TEST_F(BundleDamage, AsyncOpenCompletesThroughPolling) {
    const auto dir = assets_test::ScratchDir();
    assets_test::WriteFile(dir / "gamedatas", GoodBundle());
    auto request = BundleOpenRequest::Start((dir / "gamedatas").string());
    ASSERT_TRUE(PollUntil([&] { return request->IsDone(); }));
    EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
    ASSERT_TRUE(request->Bundle());
    ASSERT_TRUE(request->Bundle()->IsOpen());
    auto chats = request->Bundle()->Load<TextAsset>("Chats");
    ASSERT_TRUE(chats);
    EXPECT_EQ(chats->Text(), "{\"Infos\":[]}");
    // A good open leaves no log entry at all, not even an informational one.
    EXPECT_TRUE(Log::Entries().empty());
}

TEST_F(BundleDamage, AsyncOpenOfBadFilesEndsDoneWithEmptyBundleLoggedOnce) {
    const auto dir = assets_test::ScratchDir();
    std::vector<std::uint8_t> truncated = GoodBundle();
    // Half the file still holds the full header, so the expected fault is truncation and not a
    // short header.
    truncated.resize(truncated.size() / 2);
    assets_test::WriteFile(dir / "sounds", truncated);

    auto missing = BundleOpenRequest::Start((dir / "prefabs").string());
    auto damaged = BundleOpenRequest::Start((dir / "sounds").string());
    // The && polls damaged only after missing is done, so the two requests need not finish on the
    // same frame.
    ASSERT_TRUE(PollUntil([&] { return missing->IsDone() && damaged->IsDone(); }));
    // Keeps polling finished requests, as a game loop might; the counts below would exceed 1 if
    // this logged the error again.
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(missing->IsDone() && damaged->IsDone());
    ExpectEmpty(*missing->Bundle(), "file does not exist");
    ExpectEmpty(*damaged->Bundle(), "file is truncated");
    EXPECT_EQ(Log::Count((dir / "prefabs").string() + ": file does not exist"), 1u);
    EXPECT_EQ(Log::Count((dir / "sounds").string() + ": file is truncated"), 1u);
}

TEST_F(BundleDamage, RequestDroppedBeforeDoneAndWaitBothEndCleanly) {
    const auto dir = assets_test::ScratchDir();
    assets_test::WriteFile(dir / "others", GoodBundle());
    { auto dropped = BundleOpenRequest::Start((dir / "others").string()); }
    // Opens the same file right after the first request was destroyed, possibly before its work
    // had ended, to show nothing of it gets in the way.
    auto waited = BundleOpenRequest::Start((dir / "others").string());
    // Wait replaces the polling: once it returns, the request has to be done and its bundle ready.
    waited->Wait();
    EXPECT_TRUE(waited->IsDone());
    EXPECT_TRUE(waited->Bundle()->IsOpen());
}
