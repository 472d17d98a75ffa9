// The meta of a sprite entry, shared by the bundler that writes it and the render
// loader that reads it. All values are in pixels of the shipped PNG, y from the top;
// the pivot is a fraction of the rect (0.5, 0.5 = centre).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

struct SpriteMeta {
    int x = 0, y = 0, width = 0, height = 0;  // rect inside the PNG
    float pivotX = 0.5f, pivotY = 0.5f;
    int borderLeft = 0, borderTop = 0, borderRight = 0, borderBottom = 0;  // nine-slice insets

    // {"rect": {"x","y","width","height"}, "pivot": {"x","y"}, "border": {"left","top","right","bottom"}}
    nlohmann::json ToJson() const;
    // Missing parts keep their defaults; wrong types or a border wider than the rect fail.
    static bool FromJson(const nlohmann::json& meta, SpriteMeta& out, std::string& error);
};

}  // namespace engine
