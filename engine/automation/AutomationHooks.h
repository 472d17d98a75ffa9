// What the script runner needs from layers above the scene: screenshots, the canvas root,
// an object's text and per-component details for `dump`. The app runner fills them in.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

class SceneObject;
class Component;

struct AutomationHooks {
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    std::function<SceneObject*()> canvasRoot;                             // paths start below it
    std::function<std::optional<std::string>(SceneObject&)> textOf;      // the Text component's text
    std::function<nlohmann::json(const Component&)> describe;           // fields of one component
    std::function<void(const std::string&)> print;                       // dump output; stdout when empty
};

}  // namespace engine
