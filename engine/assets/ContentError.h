// One problem found in the content while building bundles: the file, the field inside
// it (empty when the whole file is at fault) and what is wrong.
#pragma once

#include <string>

namespace engine {

struct ContentError {
    std::string file;   // path relative to the content folder, e.g. "prefabs/UIRoot.json"
    std::string field;  // e.g. "children[2].components[0].type", or "line 4, column 9"
    std::string message;

    // "prefabs/UIRoot.json: children[2].type: unknown component 'Foo'"
    std::string ToString() const {
        return file + ": " + (field.empty() ? std::string() : field + ": ") + message;
    }
};

}  // namespace engine
