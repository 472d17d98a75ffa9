// Scratch surfaces on a chapter on screen, driven through the event system: coverage decides at
// each release, the needed item gates the stroke, any release ends it, and a restored done
// surface shows its end state and ignores presses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Raycast.h"
#include "game/bag/BagItem.h"
#include "game/mission/MissionBase.h"
#include "game/mission/UIDETB.h"
#include "tests/game_mission/ChapterFixture.h"

inline std::vector<std::string> g_WipeHooks;

class WipeChapter : public MissionBase {
    KEYHOLE_COMPONENT(WipeChapter)

public:
    void Wipe() { g_WipeHooks.push_back("Wipe"); }
};
KEYHOLE_REGISTER(WipeChapter) {
    type.Base<MissionBase>();
    type.Method("Wipe", &WipeChapter::Wipe);
}

namespace {

class ScratchSurfaceTest : public ChapterFixture {
protected:
    void SetUp() override {
        ChapterFixture::SetUp();
        g_WipeHooks.clear();
        m_Root->m_PopFg->Owner().SetActive(false);  // hidden until a popup opens, as in the template
        engine::EventSystem::Of(*m_Scene).SetRaycaster([](engine::Vec2 p) { return engine::RaycastAll(p); });
        AddTemplate(
            "Mission2",
            R"({"name": "Mission2", "rect": {"size": [1136, 640]}, "components": [{"type": "WipeChapter"}],
                        "children": [{"name": "Surface", "rect": {"pos": [300, 0], "size": [100, 10]}},
                                     {"name": "Painted", "rect": {"pos": [300, 100], "size": [100, 10]}},
                                     {"name": "Square", "rect": {"pos": [300, -150], "size": [40, 40]}}]})");
        m_Missions->OpenMission(MissionName::Mission2);
        m_Bag->GetItemByName("Rag", false, true);
    }

    // A 100 x 10 picture on a 100 x 10 surface right of the bag: one texture pixel per unit.
    UIDETB* MakeSurface(UIDETB::DrawType type, std::uint8_t alpha = 255, const char* name = "Surface") {
        engine::SceneObject* object = m_Missions->m_MissionNow->Owner().Find(name);
        const engine::Vec2 size = object->Rect().Size();
        auto texture = std::make_shared<engine::Texture>(static_cast<int>(size.x), static_cast<int>(size.y));
        texture->Fill({0.4f, 0.3f, 0.2f, static_cast<float>(alpha) / 255.f});
        texture->Apply();
        auto* image = object->AddComponent<engine::Image>();
        image->SetSprite(engine::Sprite::FromTexture("dirt", texture));
        auto* surface = object->AddComponent<UIDETB>();
        surface->m_OperationName = std::string(name) == "Surface" ? "Wipe" : "Paint";
        surface->m_NeedItemName = "Rag";
        surface->m_FloatingTextId = "2004";
        surface->m_DrawShape = UIDETB::DrawShape::Diamond;
        surface->m_DrawType = type;
        surface->m_BrushScale = 10;  // square stamps 11 pixels wide, taller than the picture
        return surface;
    }
    void Select() {
        BagItem* slot = nullptr;
        ASSERT_TRUE(m_Bag->GetItem("Rag", slot));
        if (!m_Bag->IsSelect("Rag"))
            slot->Btn_ItemClick();
    }
    static constexpr float kX = 300.f;
    engine::EventSystem& Events() { return engine::EventSystem::Of(*m_Scene); }
    // Presses at (from, y) from the surface's centre line, moves 2 units a frame to `to`, releases there.
    void Stroke(float from, float to, float y = 0.f) {
        Events().PointerDown(-1, {kX + from, y});
        Frames(1);
        const float step = from < to ? 2.f : -2.f;
        for (float x = from; (step > 0 ? x < to : x > to);) {
            x = step > 0 ? std::min(x + step, to) : std::max(x + step, to);
            Events().PointerMove(-1, {kX + x, y});
            Frames(1);
        }
        Events().PointerUp(-1, {kX + to, y});
        Frames(1);
    }
};

TEST_F(ScratchSurfaceTest, EraseSurfaceCompletesAtTheFirstReleaseBelowAQuarterLeft) {
    UIDETB* surface = MakeSurface(UIDETB::DrawType::Eraser);
    surface->Init();
    surface->Init();  // a second set-up must not count the picture twice
    Select();
    // Columns 0..69 rubbed away: 30 % left is not enough.
    Stroke(-45.f, 14.f);
    EXPECT_NEAR(surface->Rate(), 0.30f, 1e-4f);
    EXPECT_FALSE(GameDataManager::GetOpreationData("Wipe"));
    EXPECT_TRUE(surface->Enabled());
    EXPECT_TRUE(g_WipeHooks.empty());
    // On to column 81: 18 % left completes at this release.
    Stroke(14.f, 26.f);
    EXPECT_TRUE(GameDataManager::GetOpreationData("Wipe"));
    EXPECT_EQ(g_WipeHooks, std::vector<std::string>{"Wipe"});
    EXPECT_FALSE(surface->Enabled());
    engine::Image* image = surface->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(image->GetAlpha(), 0.f);
    EXPECT_FALSE(image->GetRaycastTarget());
    EXPECT_TRUE(m_Bag->HasItem("Rag"));  // not used up, only released
    EXPECT_FALSE(m_Bag->IsSelect("Rag"));
}

TEST_F(ScratchSurfaceTest, APressStampsTheRoundBrush) {
    // The press alone, released before any frame: a disc of radius 10 (about 314 of 1,600
    // pixels), not the 21 x 21 square (441) the strokes use.
    UIDETB* round = MakeSurface(UIDETB::DrawType::Eraser, 255, "Square");
    round->m_DrawShape = UIDETB::DrawShape::Circle;
    round->m_BrushScale = 20;
    round->Init();
    Select();
    Events().PointerDown(-1, {kX, -150.f});
    Events().PointerUp(-1, {kX, -150.f});
    Frames(1);
    EXPECT_NEAR((1.f - round->Rate()) * 1600.f, 314.f, 16.f);
}

TEST_F(ScratchSurfaceTest, AFastStrokeStampsOnlyItsFramesAndMidpoints) {
    // A fast stroke, 40 units a frame with an 11-wide square: stamps at the press, at each
    // frame's point and halfway between, 20 apart, so 9-column gaps stay dirty (5 x 11 of 100).
    UIDETB* surface = MakeSurface(UIDETB::DrawType::Eraser);
    surface->Init();
    Select();
    Events().PointerDown(-1, {kX - 45.f, 0.f});
    Events().PointerMove(-1, {kX - 45.f, 0.f});
    Frames(1);
    for (float x : {-5.f, 35.f}) {
        Events().PointerMove(-1, {kX + x, 0.f});
        Frames(1);
    }
    Events().PointerUp(-1, {kX + 35.f, 0.f});
    Frames(1);
    EXPECT_NEAR(surface->Rate(), 0.45f, 1e-4f);
}

TEST_F(ScratchSurfaceTest, StrokeNeedsTheItemAndAnyReleaseEndsIt) {
    UIDETB* surface = MakeSurface(UIDETB::DrawType::Eraser);
    surface->Init();
    engine::Log::Clear();
    Stroke(-45.f, 45.f);  // nothing selected
    EXPECT_TRUE(engine::Log::Contains("ID = 2004 "));
    EXPECT_FLOAT_EQ(surface->Rate(), 1.f);

    // The selection goes mid-stroke: the release still ends the stroke, and nothing completes.
    Select();
    Events().PointerDown(-1, {kX - 45.f, 0.f});
    Frames(1);
    EXPECT_TRUE(surface->IsRubbing());
    m_Bag->UseItem(false);
    Events().PointerUp(-1, {kX - 45.f, 0.f});
    Frames(1);
    EXPECT_FALSE(surface->IsRubbing());
    const float left = surface->Rate();
    EXPECT_LT(left, 1.f);
    Frames(3);
    EXPECT_FLOAT_EQ(surface->Rate(), left);
    EXPECT_FALSE(GameDataManager::GetOpreationData("Wipe"));
}

TEST_F(ScratchSurfaceTest, DrawSurfacePaintsThePictureIn) {
    UIDETB* surface = MakeSurface(UIDETB::DrawType::Draw);
    surface->Init();
    EXPECT_FLOAT_EQ(surface->Rate(), 0.f);  // starts see-through
    Select();
    Stroke(-45.f, 45.f);
    EXPECT_TRUE(GameDataManager::GetOpreationData("Wipe"));
    const auto& material = surface->GetComponent<engine::Image>()->GetMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->GetTexture("_RendTex"), surface->m_regionTex);
}

TEST_F(ScratchSurfaceTest, RestoredDoneSurfaceShowsItsEndStateAndIgnoresPresses) {
    GameDataManager::SaveOperationData("Wipe");
    GameDataManager::SaveOperationData("Paint");
    UIDETB* erased = MakeSurface(UIDETB::DrawType::Eraser);
    UIDETB* painted = MakeSurface(UIDETB::DrawType::Draw, 255, "Painted");
    erased->Init();
    painted->Init();
    for (UIDETB* surface : {erased, painted}) {
        SCOPED_TRACE(surface->m_OperationName);
        EXPECT_FALSE(surface->Enabled());
        EXPECT_FALSE(surface->GetComponent<engine::Image>()->GetRaycastTarget());
    }
    EXPECT_FLOAT_EQ(erased->GetComponent<engine::Image>()->GetAlpha(), 0.f);
    // A restored draw surface shows its whole picture, though it never set up a working texture.
    const auto& material = painted->GetComponent<engine::Image>()->GetMaterial();
    ASSERT_TRUE(material);
    ASSERT_TRUE(painted->m_regionTex);
    EXPECT_EQ(material->GetTexture("_RendTex"), painted->m_regionTex);
    Select();
    Stroke(-45.f, 45.f);
    Stroke(-45.f, 45.f, 100.f);
    EXPECT_TRUE(g_WipeHooks.empty());
    EXPECT_TRUE(m_Bag->IsSelect("Rag"));
}

TEST_F(ScratchSurfaceTest, FullyTransparentPictureIsLoggedAndDoneAtTheFirstRelease) {
    UIDETB* surface = MakeSurface(UIDETB::DrawType::Eraser, 0);
    surface->Init();
    EXPECT_TRUE(engine::Log::Contains("fully transparent"));
    Select();
    Events().PointerDown(-1, {kX, 0.f});
    Frames(1);
    Events().PointerUp(-1, {kX, 0.f});
    Frames(1);
    EXPECT_TRUE(GameDataManager::GetOpreationData("Wipe"));
}

}  // namespace
