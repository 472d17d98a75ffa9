// Audio clip loader registration; see AudioClipLoader.h.
#include "engine/audio/AudioClipLoader.h"

#include "engine/assets/AssetLoaders.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"

namespace engine {

// Registers a loader that turns the bytes of an audio asset into a clip in two steps: FromBytes
// reads the format, then the active backend prepares the clip for playing. If either step fails,
// the error is logged under the asset's name and the load gives null.
void RegisterAudioClipLoader() {
    AssetLoaders::Register(AssetKind::AudioClip,
                           [](const std::string& name, std::span<const std::uint8_t> bytes,
                              const nlohmann::json& /*meta*/) -> std::shared_ptr<Asset> {
                               std::string error;
                               std::shared_ptr<AudioClip> clip = AudioClip::FromBytes(name, bytes, error);
                               if (!clip) {
                                   Log::Error("audio clip '" + name + "': " + error);
                                   return nullptr;
                               }
                               // The backend is looked up at each load, not at registration, so a
                               // clip is prepared for whichever one is in use at that moment.
                               if (!Audio::Backend().Prepare(*clip, error)) {
                                   Log::Error("audio clip '" + name + "': " + error);
                                   return nullptr;
                               }
                               return clip;
                           });
}

namespace {
// The comma expression runs the registration during static initialisation and gives the constant
// its value.
[[maybe_unused]] const bool kRegistered = (RegisterAudioClipLoader(), true);
}  // namespace

}  // namespace engine
