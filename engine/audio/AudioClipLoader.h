// Hooks audio clips into the bundle layer: assets of kind AudioClip load as AudioClip,
// decoded by the active backend when it plays. Registered automatically at start-up;
// calling it again is harmless.
#pragma once

namespace engine {

void RegisterAudioClipLoader();

}  // namespace engine
