// A full-screen notice on its own canvas for a launch that cannot go on (bundle files missing
// or damaged): a dark cover with the reason and the file names. Depends on engine/ui only.
#pragma once

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

class LaunchErrorScreen {
public:
    static constexpr const char* kObjectName = "LaunchError";
    static constexpr const char* kHeading =
        "The game cannot start: some of its files are missing or damaged.";

    static engine::SceneObject* Show(
        const std::vector<std::string>& problems);                         // a new root in the current scene
    static std::string Compose(const std::vector<std::string>& problems);  // the text shown
};
