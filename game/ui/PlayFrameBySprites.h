// A flip-book animation of the image on the same object: frames in order or back and forth,
// a number of times or forever, then nothing, deactivation or destruction. Waits are game
// seconds on engine/routines; the routine stops with the object. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

enum class PlayFrameType { Forward = 0, PingPong = 1 };
enum class PlayFrameEndType { None = 0, Disable = 1, Destroy = 2 };

class PlayFrameBySprites : public engine::Component {
    KEYHOLE_COMPONENT(PlayFrameBySprites)

public:
    // ---- playing ----
    void Play();  // (re)starts the frame routine from frame 0
    void Stop();  // the current frame stays
    void End();   // what m_EndType says
    bool IsPlaying() const { return m_Routine.IsRunning(); }

    // ---- set in the template ----
    std::vector<engine::AssetRef<engine::Sprite>> m_SpriteList;
    PlayFrameType m_PlayType = PlayFrameType::Forward;
    PlayFrameEndType m_EndType = PlayFrameEndType::None;
    float m_PlaySpd = 0.1f;  // seconds per frame
    bool m_PlayOnEnable = true;
    float m_Delay = 0.f;    // seconds before the first frame, image hidden meanwhile
    int m_RepeatTime = -1;  // -1 forever; 0 plays nothing

    engine::Ref<engine::Image> m_MyImage;

protected:
    void OnEnable() override;

private:
    engine::Routine PlayFrame();
    void ShowFrame(int index);

    engine::RoutineHandle m_Routine;
};
