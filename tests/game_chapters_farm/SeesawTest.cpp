// The seesaw: beam and pointer angles for plate arrangements, the key once on balance, taking
// plates back, selections that are not a free plate, and the rebuild from saved pans, measured
// from the beam's and pointer's own rotation in the scene.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/chapters/Pop2Seesaw.h"
#include "tests/game_chapters_farm/FarmFixture.h"

namespace {

// Beam level at 10 degrees and pointer at -5 in the scene, so angles measured from 0 would show.
const char* kSeesaw = R"({"name": "Pop2Seesaw", "rect": {"size": [600, 400]},
  "components": [{"type": "Pop2Seesaw",
    "m_TriggerImages": ["@Beam/Pan0:Image", "@Beam/Pan1:Image"],
    "m_PlateImages": ["@Plate0:Image", "@Plate1:Image", "@Plate2:Image", "@Plate3:Image"],
    "m_SeesawTrans": "@Beam", "m_PointerTrans": "@Pointer",
    "m_HorizontalTrans": ["@Beam/Pan0/Plates", "@Beam/Pan1/Plates"]}],
  "children": [
    {"name": "Pointer", "rect": {"rot": -5}, "components": [{"type": "Image", "m_RaycastTarget": false}]},
    {"name": "Beam", "rect": {"rot": 10}, "components": [{"type": "Image", "m_RaycastTarget": false}],
     "children": [
       {"name": "Pan0", "components": [{"type": "Image"}], "children": [{"name": "Plates"}]},
       {"name": "Pan1", "components": [{"type": "Image"}], "children": [{"name": "Plates"}]}]},
    {"name": "Plate0", "rect": {"rot": 30}, "components": [{"type": "Image", "m_Color": [1, 1, 1, 0], "m_RaycastTarget": false}]},
    {"name": "Plate1", "components": [{"type": "Image", "m_Color": [1, 1, 1, 0], "m_RaycastTarget": false}]},
    {"name": "Plate2", "components": [{"type": "Image", "m_Color": [1, 1, 1, 0], "m_RaycastTarget": false}]},
    {"name": "Plate3", "components": [{"type": "Image", "m_Color": [1, 1, 1, 0], "m_RaycastTarget": false}]}
  ]})";

class SeesawTest : public FarmFixture {
protected:
    Pop2Seesaw* Make() {
        m_Object = Parse("Pop2Seesaw", kSeesaw)->Instantiate(&m_Root->Owner());
        for (int i = 0; i < 4; ++i)
            m_Plates[static_cast<std::size_t>(i)] =
                m_Object->Find("Plate" + std::to_string(i))->GetComponent<engine::Image>();
        auto* seesaw = m_Object->GetComponent<Pop2Seesaw>();
        seesaw->Init({});
        return seesaw;
    }
    float Beam() const { return m_Object->Find("Beam")->Rect().LocalRotation(); }
    float Pointer() const { return m_Object->Find("Pointer")->Rect().LocalRotation(); }
    engine::Image* Plate(int i) const { return m_Plates[static_cast<std::size_t>(i)]; }
    // Each plate onto its pan (-1: stays in the bag), in plate order.
    void Place(Pop2Seesaw& seesaw, const std::array<int, 4>& pans) {
        for (int i = 0; i < 4; ++i) {
            if (pans[static_cast<std::size_t>(i)] < 0)
                continue;
            Select("M2Plate" + std::to_string(i));
            seesaw.Btn_SetPlate(pans[static_cast<std::size_t>(i)]);
        }
        Seconds(0.3f);
    }
    void GiveAllPlates() {
        for (int i = 0; i < 4; ++i) Give("M2Plate" + std::to_string(i));
    }
    engine::SceneObject* m_Object = nullptr;
    std::array<engine::Image*, 4> m_Plates{};  // found before they move onto the pans
};

TEST_F(SeesawTest, AnglesForArrangementsAndTheKeyOnlyOnBalance) {
    struct Case {
        const char* what;
        std::array<int, 4> pans;
        int angle;
    };
    const std::vector<Case> cases = {
        {"plate 0 alone on pan 0", {0, -1, -1, -1}, 2},
        {"plate 3 alone on pan 1", {-1, -1, -1, 1}, -14},
        {"all on pan 0", {0, 0, 0, 0}, 32},
        {"0 and 1 against nothing", {0, 0, -1, -1}, 8},
        {"1 + 3 against 5 + 7", {0, 1, 0, 1}, 2 * (6 - 10)},
        {"0 + 1 + 2 against 3", {0, 0, 0, 1}, 4},
        {"1 + 7 against 3 + 5", {0, 1, 1, 0}, 0},
        {"3 + 5 against 1 + 7", {1, 0, 0, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameDataManager::ClearMissionDatas(1);
        GameDataManager::GetMissionDatas(1);
        m_Bag->ResetBagInfo();
        GiveAllPlates();
        Pop2Seesaw* seesaw = Make();
        Place(*seesaw, c.pans);
        EXPECT_EQ(seesaw->Angle(), c.angle);
        EXPECT_NEAR(Beam(), 10.f + static_cast<float>(c.angle), 0.01f);
        EXPECT_NEAR(Pointer(), -5.f + static_cast<float>(c.angle), 0.01f);
        const bool balanced = c.angle == 0;
        EXPECT_EQ(Count("M2Key"), balanced ? 1 : 0);
        EXPECT_EQ(GameDataManager::GetOpreationData("OpenM2Seesaw"), balanced);
        for (int i = 0; i < 4; ++i) {
            const int pan = c.pans[static_cast<std::size_t>(i)];
            EXPECT_EQ(Saved("SetM2Plate" + std::to_string(i)), pan < 0 ? "<absent>" : std::to_string(pan));
            // Placed plates stand upright on their pan and take clicks until the seesaw is balanced.
            if (pan >= 0) {
                EXPECT_EQ(Plate(i)->Owner().Parent()->Name(), "Plates");
                EXPECT_FLOAT_EQ(Plate(i)->Owner().Rect().LocalRotation(), 0.f);
                EXPECT_EQ(Plate(i)->GetRaycastTarget(), !balanced);
            }
        }
        if (balanced) {
            // Frozen: nothing comes back out, and the key is not given again.
            seesaw->Btn_GetPlate(0);
            Seconds(0.3f);
            EXPECT_EQ(Count("M2Plate0"), 0);
            EXPECT_EQ(Count("M2Key"), 1);
        }
        engine::SceneObject::Destroy(m_Object);
        Frames(1);
    }
}

TEST_F(SeesawTest, TakingAPlateBackReturnsItAndTurnsTheBeamTheOtherWay) {
    GiveAllPlates();
    Pop2Seesaw* seesaw = Make();
    Place(*seesaw, {0, 1, 0, -1});  // 1 + 5 against 3: 2 x 3 = 6
    ASSERT_EQ(seesaw->Angle(), 6);
    seesaw->Btn_GetPlate(2);  // weight 5 leaves pan 0: the beam turns by 10 towards pan 1
    Seconds(0.3f);
    EXPECT_EQ(seesaw->Angle(), -4);
    EXPECT_NEAR(Beam(), 10.f - 4.f, 0.01f);
    EXPECT_EQ(Count("M2Plate2"), 1);
    EXPECT_EQ(Saved("SetM2Plate2"), "");
    EXPECT_FALSE(Plate(2)->GetRaycastTarget());
    EXPECT_EQ(Plate(2)->Owner().Parent(), &seesaw->Owner());
    // A plate on no pan is not there to take: nothing is handed out.
    seesaw->Btn_GetPlate(2);
    seesaw->Btn_GetPlate(3);
    seesaw->Btn_GetPlate(9);
    EXPECT_EQ(Count("M2Plate2"), 1);
    EXPECT_EQ(Count("M2Plate3"), 1);
    EXPECT_EQ(Saved("SetM2Plate3"), "<absent>");
}

TEST_F(SeesawTest, ASelectionThatIsNotAFreePlateChangesNothingAndStaysSelected) {
    GiveAllPlates();
    for (const char* other : {"M2Knife", "M2Plate7", "M2PlateX"}) Give(other);
    Pop2Seesaw* seesaw = Make();
    Place(*seesaw, {0, -1, -1, -1});
    // The plate already on pan 0 comes back into the bag by a save that copied it (a second entry).
    Give("M2Plate0");
    for (const char* item : {"M2Knife", "M2Plate7", "M2PlateX", "M2Plate0"}) {
        SCOPED_TRACE(item);
        Select(item);
        seesaw->Btn_SetPlate(1);
        EXPECT_TRUE(m_Bag->IsSelect(item));
        EXPECT_EQ(Count(item), 1);
    }
    // Nothing selected, or a pan that does not exist.
    m_Bag->UseItem(false);
    seesaw->Btn_SetPlate(1);
    Select("M2Plate1");
    seesaw->Btn_SetPlate(2);
    Seconds(0.3f);
    EXPECT_EQ(seesaw->Angle(), 2);
    EXPECT_EQ(Saved("SetM2Plate0"), "0");
    EXPECT_EQ(Saved("SetM2Plate1"), "<absent>");
}

TEST_F(SeesawTest, RebuiltFromSavedPansWithTheSameAngle) {
    GameDataManager::SaveMissionData("SetM2Plate0", "1");
    GameDataManager::SaveMissionData("SetM2Plate1", "");
    GameDataManager::SaveMissionData("SetM2Plate2", "2");  // damaged: on no pan
    GameDataManager::SaveMissionData("SetM2Plate3", "0");
    Pop2Seesaw* seesaw = Make();
    EXPECT_EQ(seesaw->PanOf(0), 1);
    EXPECT_EQ(seesaw->PanOf(1), -1);
    EXPECT_EQ(seesaw->PanOf(2), -1);
    EXPECT_EQ(seesaw->Angle(), 2 * (7 - 1));
    EXPECT_NEAR(Beam(), 10.f + 12.f, 0.01f);
    EXPECT_NEAR(Pointer(), -5.f + 12.f, 0.01f);
    EXPECT_FLOAT_EQ(Plate(0)->Owner().Rect().LocalRotation(), 0.f);
    EXPECT_FLOAT_EQ(Plate(0)->GetColor().a, 1.f);
    EXPECT_TRUE(Plate(0)->GetRaycastTarget());
    EXPECT_FLOAT_EQ(Plate(2)->GetColor().a, 0.f);
    // Play goes on from there, measured from the same level.
    Give("M2Plate1");
    Select("M2Plate1");
    seesaw->Btn_SetPlate(0);
    Seconds(0.3f);
    EXPECT_NEAR(Beam(), 10.f + 2.f * (7 + 3 - 1), 0.01f);
}

TEST_F(SeesawTest, ABalancedSaveIsRebuiltFrozen) {
    for (auto [key, pan] :
         {std::pair{"SetM2Plate0", "0"}, {"SetM2Plate1", "1"}, {"SetM2Plate2", "1"}, {"SetM2Plate3", "0"}})
        GameDataManager::SaveMissionData(key, pan);
    GameDataManager::SaveOperationData("OpenM2Seesaw");
    Pop2Seesaw* seesaw = Make();
    EXPECT_EQ(seesaw->Angle(), 0);
    EXPECT_NEAR(Beam(), 10.f, 0.01f);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Plate(i)->GetRaycastTarget()) << i;
    EXPECT_FALSE(m_Object->Find("Beam/Pan0")->GetComponent<engine::Image>()->GetRaycastTarget());
    EXPECT_EQ(Count("M2Key"), 0);
}

}  // namespace
