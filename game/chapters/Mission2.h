// Chapter 2, the farm: the conveyor of biscuits and the windmill turn for ever once their
// steps are done, the first visit plays the intro animation until its chat has been seen, and
// the hooks its operations call by name move the knife, the bucket, the rope and the bird.
// The windmill's door leads on to the fairground.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/mission/MissionBase.h"

class Mission2 : public MissionBase {
    KEYHOLE_COMPONENT(Mission2)

public:
    Mission2();

    static constexpr float kConveyorEndX = 413.f;
    static constexpr float kConveyorSeconds = 10.f;
    static constexpr float kWindMillSeconds = 3.f;
    static constexpr engine::Vec2 kBirdPerch{400.f, 283.5f};
    static constexpr engine::Vec2 kBirdAtFeeder{157.f, 21.5f};

    void Init(MissionName Name) override;
    void Open() override;

    // ---- hooks, called by name by the chapter's operations ----
    void PreCutM2Rope();
    void PreDropM2Bucket();
    void SetM2Lollipop();
    void SetM2BirdFood();
    void SetM2Button();

    // ---- button action ----
    void Btn_Next();  // the exit in the windmill's door

    // ---- for tests ----
    bool ConveyorRunning() const;
    bool WindMillTurning() const;

    // ---- set in the template ----
    engine::Ref<engine::Image> m_KnifeImage;
    engine::Ref<engine::Image> m_RopeDown;
    engine::Ref<engine::Image> m_DropTrigger;
    engine::Ref<engine::SceneObject> m_BucketTrans;
    engine::Ref<engine::SceneObject> m_BirdTrans;
    std::vector<engine::Ref<engine::SceneObject>> m_BiscuitTrans;
    engine::Ref<engine::SceneObject> m_WindowMillTrans;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void PlayConveyor();

    std::vector<engine::Tween> m_BiscuitTweens;  // two per biscuit: the move and the turn
    engine::Tween m_WindMillTween;
};
