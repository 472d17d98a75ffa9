// The fairground (chapter index 2, template "Mission3"): a saw knocked off a seesaw, a well with
// a winch and a bucket, a car with a brake, a fairy who brings a key for an apple, eleven stars
// that reveal an axe, and a balloon whose two steps open the exit to the closing animation.
// Most scripted pictures are rebuilt from the chapter's flags after the base restore.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "game/mission/MissionBase.h"

class Mission4 : public MissionBase {
    KEYHOLE_COMPONENT(Mission4)

public:
    static constexpr std::size_t kStarCount = 11;
    static constexpr const char* kStarPattern = "11111110000";

    void Init(MissionName Name) override;
    void Open() override;
    void InitOperation() override;

    // ---- hooks, called by name by the chapter's operations ----
    void RemoveM4CarBrake();
    void SetM4Apple();
    void FireM4Balloon();
    void OpenM4Balloon();

    // ---- button actions ----
    void Btn_HitSaw();
    void Btn_GetSaw();
    void Btn_BucketDown();
    void Btn_BucketClick();
    void Btn_StarClick(int index);
    void Btn_GetCoin();
    void Btn_Next();

    const std::array<int, kStarCount>& StarValues() const { return m_StarValues; }

    // ---- set in the template ----
    engine::Ref<engine::Image> m_HitSawTrigger;
    engine::Ref<engine::Image> m_HandleMask;
    engine::Ref<engine::Image> m_WinchHandleImage;  // the crank: drawn only once it is fitted
    engine::Ref<engine::Image> m_StoneImage;
    engine::Ref<engine::Image> m_PineappleImage;
    engine::Ref<engine::Image> m_Paper1Image;
    engine::Ref<engine::Image> m_Paper2Image;
    engine::Ref<engine::Image> m_CobNetImage;
    engine::Ref<engine::Image> m_FairyImage;
    engine::Ref<engine::Image> m_RainbowImage;
    engine::Ref<engine::Image> m_KeyImage;
    std::vector<engine::Ref<engine::Image>> m_StarTriggers;
    engine::Ref<engine::Image> m_EdgeAxeTrigger;
    engine::Ref<engine::Image> m_EdgeAxeImage;
    engine::Ref<engine::Image> m_NextTrigger;
    engine::Ref<engine::Image> m_NextCursor;
    engine::Ref<engine::Image> m_SawFloating;
    engine::Ref<engine::SceneObject> m_SawTrans;
    engine::Ref<engine::SceneObject> m_BucketTrans;
    engine::Ref<engine::SceneObject> m_CarTrans;

private:
    void ShowExit();  // both balloon steps done: the exit arrow fades in and takes clicks
    void ShowAxe(bool fade);
    void StopStars();

    std::array<int, kStarCount> m_StarValues{};
    engine::Sequence m_BucketTweener;
    bool m_Leaving = false;  // the exit was clicked; a second click must not play the ending again
};
