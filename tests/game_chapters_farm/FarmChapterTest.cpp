// The farm's chapter object: its hooks' end states, the conveyor and the windmill starting from
// their flags (also when restored), the bird restored at the feeder, biscuit turn times from the
// seeded random source, and an exit that leads nowhere while the windmill is shut.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Image.h"
#include "game/chapters/Mission2.h"
#include "game/core/RandomSource.h"
#include "tests/game_chapters_farm/FarmFixture.h"

namespace {

// Opens the farm from a small scene in JSON and checks where positions, sizes, fills and rotations
// stand after set stretches of game time. Each farm test saves flags or calls hooks on the chapter
// object, lets frames or seconds pass where the effect needs them, then reads the scene parts or
// the saved data. Flags saved before Open() act as a restored game, flags saved after it as play
// in progress. The last test checks the random source by itself, without the chapter.
const char* kFarm = R"({"name": "Mission2",
  "components": [{"type": "Mission2",
    "m_KnifeImage": "@Knife:Image", "m_RopeDown": "@Rope:Image", "m_DropTrigger": "@Crank:Image",
    "m_BucketTrans": "@Bucket", "m_BirdTrans": "@Bird", "m_BiscuitTrans": ["@B0", "@B1"],
    "m_WindowMillTrans": "@Sails"}],
  "children": [
    {"name": "Knife", "rect": {"pos": [330, 70]}, "components": [{"type": "Image", "m_Color": [1, 1, 1, 0]}]},
    {"name": "Rope", "components": [{"type": "Image", "m_Type": "Filled", "m_FillMethod": "Vertical"}]},
    {"name": "Crank", "components": [{"type": "Image"}]},
    {"name": "Bucket", "rect": {"size": [87, 110]}},
    {"name": "Bird", "rect": {"pos": [400, 283.5]}},
    {"name": "B0", "rect": {"pos": [-250, -218]}},
    {"name": "B1", "rect": {"pos": [-90, -218]}},
    {"name": "Sails"}
  ]})";

class FarmChapterTest : public FarmFixture {
protected:
    // The template and the flag both have to be in place before Open() builds the chapter.
    void SetUp() override {
        FarmFixture::SetUp();
        AddTemplate("Mission2", kFarm);
        // Seen, so no intro (there is no animation window here).
        GameDataManager::SaveOperationData("WatchChat4");
    }
    // Gives null if the mission now open is not a Mission2.
    Mission2* Open() {
        m_Missions->OpenMission(MissionName::Mission2);
        return dynamic_cast<Mission2*>(m_Missions->m_MissionNow.Get());
    }
    engine::SceneObject* Part(Mission2& farm, const char* name) { return farm.Owner().Find(name); }
};

TEST_F(FarmChapterTest, HooksEndInTheirFinalState) {
    Mission2* farm = Open();
    ASSERT_TRUE(farm);
    // The knife starts transparent at x 330, so alpha 1 after one frame shows that the hook made
    // it visible. By 1.6 s it has moved 72 units to 402 and faded out again.
    farm->PreCutM2Rope();
    Frames(1);
    EXPECT_FLOAT_EQ(farm->m_KnifeImage->GetColor().a, 1.f);
    Seconds(1.6f);
    EXPECT_NEAR(Part(*farm, "Knife")->Rect().AnchoredPosition().x, 402.f, 0.01f);
    EXPECT_NEAR(farm->m_KnifeImage->GetColor().a, 0.f, 0.001f);

    // The crank stops taking clicks within the call itself. The bucket's height goes from 110 to
    // 250 and back, so it is sampled once near the far end and once after the return.
    farm->PreDropM2Bucket();
    EXPECT_FALSE(farm->m_DropTrigger->GetRaycastTarget());
    Seconds(1.f);
    EXPECT_NEAR(Part(*farm, "Bucket")->Rect().SizeDelta().y, 250.f, 0.5f);
    Seconds(1.1f);
    EXPECT_NEAR(Part(*farm, "Bucket")->Rect().SizeDelta().y, 110.f, 0.01f);

    farm->SetM2Lollipop();
    // Empty at once and still empty at 0.9 s, but full by 2.1 s: the rope waits before it fills.
    EXPECT_FLOAT_EQ(farm->m_RopeDown->GetFillAmount(), 0.f);
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(farm->m_RopeDown->GetFillAmount(), 0.f);
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(farm->m_RopeDown->GetFillAmount(), 1.f);

    farm->SetM2BirdFood();
    Seconds(1.6f);
    EXPECT_NEAR(Part(*farm, "Bird")->Rect().AnchoredPosition().x, Mission2::kBirdAtFeeder.x, 0.01f);
    EXPECT_NEAR(Part(*farm, "Bird")->Rect().AnchoredPosition().y, Mission2::kBirdAtFeeder.y, 0.01f);
}

TEST_F(FarmChapterTest, ConveyorAndWindMillFollowTheirFlags) {
    Mission2* farm = Open();
    Seconds(1.f);
    EXPECT_FALSE(farm->ConveyorRunning());
    EXPECT_FLOAT_EQ(Part(*farm, "B0")->Rect().AnchoredPosition().x, -250.f);
    farm->SetM2Button();
    Seconds(5.f);
    EXPECT_TRUE(farm->ConveyorRunning());
    // Five seconds cover half of the 663 units from -250 to 413, so B0 is at 81.5 and the whole
    // way takes ten seconds. B1 has had four of its ten seconds: -90 + 503 * 0.4 = 111.2.
    EXPECT_NEAR(Part(*farm, "B0")->Rect().AnchoredPosition().x, -250.f + (413.f + 250.f) / 2.f, 0.5f);
    // The second biscuit starts a second later, from its own place.
    EXPECT_NEAR(Part(*farm, "B1")->Rect().AnchoredPosition().x, -90.f + (413.f + 90.f) * 0.4f, 0.5f);

    EXPECT_FALSE(farm->WindMillTurning());
    // No hook is called here, so the running farm has to pick the flag up by itself. A quarter
    // turn in 0.75 s means three seconds for a full one.
    GameDataManager::SaveOperationData("OpenM2WindMill");
    Seconds(0.75f);
    EXPECT_TRUE(farm->WindMillTurning());
    EXPECT_NEAR(Part(*farm, "Sails")->Rect().LocalRotation(), -90.f, 2.f);
}

TEST_F(FarmChapterTest, ARestartRestoresConveyorWindMillAndBird) {
    for (const char* flag : {"SetM2Button", "OpenM2WindMill", "SetM2BirdFood"})
        GameDataManager::SaveOperationData(flag);
    Mission2* farm = Open();
    Frames(2);
    EXPECT_TRUE(farm->ConveyorRunning());
    EXPECT_TRUE(farm->WindMillTurning());
    const engine::Vec2 bird = Part(*farm, "Bird")->Rect().AnchoredPosition();
    // Exact equality after two frames: a restored bird is put at the feeder directly, while the
    // hook's flight is given 1.6 s to arrive.
    EXPECT_FLOAT_EQ(bird.x, Mission2::kBirdAtFeeder.x);
    EXPECT_FLOAT_EQ(bird.y, Mission2::kBirdAtFeeder.y);
}

TEST_F(FarmChapterTest, BiscuitTurnTimesComeFromTheSeededSource) {
    RandomSource::SetSeed(7);
    const float first = static_cast<float>(RandomSource::Range(2, 3));
    const float second = static_cast<float>(RandomSource::Range(2, 3));
    // Seeding again rewinds the source, so the farm repeats the two draws above. The test relies
    // on B0 drawing before B1 and on nothing else drawing first.
    RandomSource::SetSeed(7);
    GameDataManager::SaveOperationData("SetM2Button");
    Mission2* farm = Open();
    Seconds(1.f);
    // A full turn (-360) in `first` seconds: after one second, -360 / first.
    EXPECT_NEAR(Part(*farm, "B0")->Rect().LocalRotation(), -360.f / first, 0.5f);
    // B1 turns from the start, even during the second it waits to travel. A draw of 2 gives -180
    // degrees here, a draw of 3 gives -120.
    EXPECT_NEAR(Part(*farm, "B1")->Rect().LocalRotation(), -360.f / second, 0.5f);
}

TEST_F(FarmChapterTest, TheExitLeadsNowhereWhileTheWindMillIsShut) {
    Mission2* farm = Open();
    farm->Btn_Next();
    // The second argument is the fallback, so an empty result means the first press recorded no
    // finish.
    EXPECT_EQ(GameDataManager::GetSetttingData("Mission2Finish", ""), "");
    GameDataManager::SaveOperationData("OpenM2WindMill");
    farm->Btn_Next();
    EXPECT_EQ(GameDataManager::GetSetttingData("Mission2Finish", ""), "1");
}

}  // namespace

TEST(RandomSourceTest, ASeedRepeatsItsDrawsAndRangesIncludeBothEnds) {
    std::vector<int> first, second;
    RandomSource::SetSeed(42);
    for (int i = 0; i < 200; ++i) first.push_back(RandomSource::Range(2, 3));
    RandomSource::SetSeed(42);
    for (int i = 0; i < 200; ++i) second.push_back(RandomSource::Range(3, 2));  // reversed bounds
    EXPECT_EQ(first, second);
    // Equal sequences alone would also pass if one value came out every time, so both ends must
    // turn up among the 200 draws.
    EXPECT_NE(std::find(first.begin(), first.end(), 2), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), 3), first.end());
    for (int v : first) EXPECT_TRUE(v == 2 || v == 3);
}
