// Checks animation clips while content is built: every "AnimClip_<Name>" text asset of the
// "prefabs" bundle must parse as a clip, with its sprites present in the content, or the build
// fails naming the file and the field. Registered with ContentValidators as "animclips".
// Only the first fault of a clip is reported; event method names are checked at play time.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentSet.h"

namespace engine {

class AnimationClipValidator {
public:
    static constexpr const char* kPrefix = "AnimClip_";  // names of clip text assets in "prefabs"

    static void ValidateAll(const ContentSet& content, std::vector<ContentError>& errors);
};

}  // namespace engine
