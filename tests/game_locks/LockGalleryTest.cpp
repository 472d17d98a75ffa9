// The shipped LockGallery template, built from the real bundles: each of its eight locks opens on
// its shown code, shows its tick, and a gallery built again from the same save comes up open.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/reflect/AssetResolver.h"
#include "engine/reflect/Template.h"
#include "tests/game_locks/LockFixture.h"

namespace {

// Ties a lock of the gallery, looked up by its object name, to the clicks that solve it.
struct Solution {
    const char* lock;
    std::vector<const char*> clicks;  // trigger objects below the lock, in order
};

// The clicks count from the state in which the template leaves each lock. LockTextBase, for
// instance, takes two steps on Wheel0 and seven on Wheel2 and leaves the wheel between them alone.
// A sequence has to open its lock with the last click and not before, because the test checks the
// lock ahead of each one. Changing a key or a start value in the template calls for a new sequence
// here.
const std::vector<Solution> kSolutions{
    {"LockTextBase",
     {"Wheel0", "Wheel0", "Wheel2", "Wheel2", "Wheel2", "Wheel2", "Wheel2", "Wheel2", "Wheel2"}},
    {"LockSliderText", {"Window0", "Window0", "Window0", "Window0", "Window1"}},
    {"LockSpriteBase", {"Dial0", "Dial1", "Dial1"}},
    {"LockRotateBase", {"Ring0", "Ring0", "Ring0", "Ring1"}},
    {"LockMoveBase", {"Step0", "Step0", "Step1"}},
    {"LockClickBase", {"Key2", "Key0", "Key1", "Key3"}},
    {"LockSelectBase", {"Tile0", "Tile3", "Tile5"}},
    {"LockSwapBase", {"Slot0", "Slot1", "Slot1", "Slot3", "Slot2", "Slot3"}},
};

// Works on bundles from the build directory rather than on JSON in the test, so the bundles have
// to be built before this test runs.
class LockGalleryTest : public LockFixture {
protected:
    // Opens both bundles and registers them with the default resolver, through which the gallery's
    // references to textures and prefabs are found. The prefabs bundle is also kept, since Show()
    // loads from it directly.
    void SetUp() override {
        LockFixture::SetUp();
        const std::string dir = std::string(KEYHOLE_BINARY_DIR) + "/StreamingAssets/AssetBundles/Linux/";
        for (const char* name : {"textures", "prefabs"}) {
            auto bundle = engine::AssetBundle::Open(dir + name);
            // A fatal failure in SetUp keeps the test body from running, so a missing bundle is
            // reported by name instead of ending in a null m_Prefabs inside Show().
            ASSERT_TRUE(bundle && bundle->IsOpen()) << name;
            engine::AssetResolver::Default().UseBundle(name, bundle);
            if (std::string(name) == "prefabs")
                m_Prefabs = bundle;
        }
    }
    void TearDown() override {
        // The default resolver is shared by the whole test program, and bundles left in it would
        // also answer the lookups of later tests.
        engine::AssetResolver::Default().Clear();
        LockFixture::TearDown();
    }
    // Makes a fresh gallery from the bundle and insists that neither loading nor the first frame
    // logs an error. The log is cleared first, so the second call judges its own gallery alone.
    // Returns null when the template cannot be loaded.
    engine::SceneObject* Show() {
        engine::Log::Clear();
        auto gallery = m_Prefabs->Load<engine::Template>("LockGallery");
        EXPECT_TRUE(gallery);
        engine::SceneObject* shown = gallery ? gallery->Instantiate(nullptr) : nullptr;
        Frames(1);  // the gallery initialises its locks when it starts
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u)
            << engine::Log::Texts(engine::LogLevel::Error);
        return shown;
    }
    static LockBase* Lock(engine::SceneObject& gallery, const char* name) {
        engine::SceneObject* object = gallery.Find(name);
        return object ? object->GetComponent<LockBase>() : nullptr;
    }
    std::shared_ptr<engine::AssetBundle> m_Prefabs;
};

// Solves the locks one after the other, waits for the fades, then reads the save back and builds a
// second gallery. That one receives no clicks, so whatever is open in it comes from the saved
// flags.
TEST_F(LockGalleryTest, EveryLockOpensOnItsShownCodeAndComesBackOpen) {
    engine::SceneObject* gallery = Show();
    ASSERT_TRUE(gallery);
    for (const Solution& s : kSolutions) {
        LockBase* lock = Lock(*gallery, s.lock);
        ASSERT_TRUE(lock) << s.lock;
        for (std::size_t i = 0; i < s.clicks.size(); ++i) {
            // Checked ahead of each click, so a lock that opens too early is reported with the
            // index of the click.
            EXPECT_FALSE(lock->IsLockOpend()) << s.lock << " before click " << i;
            Get<engine::Button>(*lock, s.clicks[i])->Press();
            Frames(7);
        }
        EXPECT_TRUE(lock->IsLockOpend()) << s.lock;
    }
    // One wait for all the locks: the last one opened still needs its full second of fading before
    // tick and padlock are measured.
    Seconds(1.f);
    for (const Solution& s : kSolutions) {
        LockBase* lock = Lock(*gallery, s.lock);
        EXPECT_FLOAT_EQ(Get<engine::Image>(*lock, "Solved")->GetAlpha(), 1.f) << s.lock;
        EXPECT_FLOAT_EQ(Get<engine::Image>(*lock, "Padlock")->GetAlpha(), 0.f) << s.lock;
        // This flag is what the second gallery restores from; without it the checks further down
        // could not hold.
        EXPECT_TRUE(GameDataManager::GetOpreationData(lock->m_OpreationName)) << s.lock;
    }

    GameDataManager::GetMissionDatas(0);  // read back from the file
    engine::SceneObject* again = Show();
    ASSERT_TRUE(again);
    for (const Solution& s : kSolutions) {
        LockBase* lock = Lock(*again, s.lock);
        EXPECT_TRUE(lock->IsLockOpend()) << s.lock;
        // Show() has run a single frame, too short for a fade, so full alpha means that the tick
        // was set at once by the restore.
        EXPECT_FLOAT_EQ(Get<engine::Image>(*lock, "Solved")->GetAlpha(), 1.f) << s.lock;
    }
}

}  // namespace
