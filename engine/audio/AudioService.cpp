// Audio tick; see AudioService.h.
#include "engine/audio/AudioService.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Time.h"

namespace engine {

// Feeds unscaled frame time to the audio backend in the update phase, from construction until the
// destructor removes the system.
AudioService::AudioService(Scene& scene)
    : m_Scene(scene),
      m_System(scene.AddSystem(FramePhase::Update, [] { Audio::Update(Time::UnscaledDeltaTime()); })) {}

AudioService::~AudioService() {
    m_Scene.RemoveSystem(m_System);
}

}  // namespace engine
