// What the script runner needs from the app: screenshots, templates, the canvas root and an
// object's text. The app runner fills them in. `dump` shows component fields through the
// reflection table unless `describe` is set (a game may add what reflection cannot see).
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
    std::function<SceneObject*()> canvasRoot;                        // paths start below it
    std::function<std::optional<std::string>(SceneObject&)> textOf;  // the Text component's text
    std::function<bool(const std::string& name, std::string& error)> showTemplate;  // `template NAME`
    std::function<nlohmann::json(const Component&)> describe;  // fields of one component; optional
    std::function<void(const std::string&)> print;             // dump output; stdout when empty
};

}  // namespace engine
