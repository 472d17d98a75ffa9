// The seaside chapter (chapter index 3, template "Mission4"): the fish that bites for a worm and
// gives the key, the slingshot shot that drops the box from the nest, the path that reaches the
// beach only with the map, and the lighthouse door that leads on. The chain is in
// content/CHAPTER4.md; everything else is the template's operations.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/mission/MissionBase.h"

class PanelBase;

class Mission3 : public MissionBase {
    KEYHOLE_COMPONENT(Mission3)

public:
    void Init(MissionName Name) override;
    void Open() override;

    // ---- hook, called by the operation "ShotM3BirdNest" at its click ----
    void PreShotM3BirdNest();

    // ---- button actions ----
    void Btn_RodeEndClick();  // the end of the path
    void Btn_Fish();          // the float at the pier's end
    void Btn_OpenDoor();      // the open lighthouse doorway

    bool FishShows() const { return m_SetFish; }

    // Where the shot leaves the box, and its angle there.
    static constexpr engine::Vec2 kBoxNest{-342.f, 192.f};
    static constexpr engine::Vec2 kBoxLanded{-108.f, -123.f};
    static constexpr float kBoxLandedAngle = -20.f;
    static constexpr float kBiteDelay = 3.f;

    // ---- set in the template ----
    engine::Ref<engine::Image> m_FishImage;
    engine::Ref<engine::SceneObject> m_M3BoxTrans;
    engine::Ref<engine::SceneObject> m_ShotStoneTrans;
    engine::Ref<PanelBase> m_PanelBeach;
    engine::Ref<PanelBase> m_PanelHouse;  // opened by the hut's own button

private:
    void StartBite(float delay);  // the fish tugs the line for ever, on its own tween
    void LayShotDown();           // the box where it fell, the stone gone

    bool m_SetFish = false;
};
