// What the script runner needs from the app: screenshots, templates, the canvas root and an
// object's text. The app runner fills them in. `dump` shows component fields through the
// reflection table unless `describe` is set (a game may add what reflection cannot see).
// Save files belong to the game, which fills in the save hooks; a script that uses them
// without a game fails with a message saying so.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class SceneObject;
class Component;

// A save file in the data folder as it stands on disk.
struct SavedFile {
    enum class Status { Missing, Ok, Damaged };
    Status status = Status::Missing;
    bool isList = false;                                      // a list file rather than key/value
    std::vector<std::pair<std::string, std::string>> values;  // key/value files, in file order
    std::vector<std::string> items;                           // list files, in order
    std::string error;                                        // why it is damaged
};

struct AutomationHooks {
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    std::function<SceneObject*()> canvasRoot;                        // paths start below it
    std::function<std::optional<std::string>(SceneObject&)> textOf;  // the Text component's text
    std::function<bool(const std::string& name, std::string& error)> showTemplate;  // `template NAME`
    std::function<nlohmann::json(const Component&)> describe;  // fields of one component; optional
    std::function<void(const std::string&)> print;             // dump output; stdout when empty
    // `message OBJECT METHOD [ARG]`, a platform message (allow-list): false with the reason when
    // it was refused or nothing took it.
    std::function<bool(const std::string& object, const std::string& method, const std::string& arg,
                       std::string& error)>
        message;
    // `test-call OBJECT METHOD [ARG]`: a test tool's direct call of any reflected method.
    std::function<bool(const std::string& object, const std::string& method, const std::string& arg,
                       std::string& error)>
        testCall;
    // Save files by name ("Setting", "Mission1", "Mission1Bag"), read from disk at that moment.
    std::function<SavedFile(const std::string& file)> readSaved;
    // Writes one key through the game's own save store, as the game would.
    std::function<bool(const std::string& file, const std::string& key, const std::string& value,
                       std::string& error)>
        setSaved;
    // `kill-at-save`: the game ends at once, as if killed, when it next starts writing changes.
    std::function<void()> killAtNextSave;
    // The window as a player handles it: `window-size W H`, `window-hide`, `window-show`. Headless,
    // the screen size and the hidden state change as a real window's events would change them.
    std::function<bool(int width, int height, std::string& error)> resizeWindow;
    std::function<void(bool hidden)> hideWindow;
};

}  // namespace engine
