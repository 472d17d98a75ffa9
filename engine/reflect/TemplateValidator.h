// Checks templates while content is built: every component type, field and value kind,
// object path, component reference, method name in method calls, and sprite/template/audio/
// text asset reference must resolve, or an error names the file and the field path
// ("prefabs/Window_Bag.json: Window_Bag/Slot1 > Image.m_Sprite: no sprite \"BagSlot\" in bundle textures").
// It builds each template for real, detached and without lifecycle, so loader and check agree.
// Registered with ContentValidators as "templates".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentSet.h"

namespace engine {

class SceneObject;

class TemplateValidator {
public:
    // Whether `id` names a UI text; set by the text-table code. Unset: text IDs are not checked.
    using TextIdCheck = std::function<bool(const ContentSet& content, std::string_view id)>;
    static void SetTextIdCheck(TextIdCheck check);

    // One template document (`file` as in the content folder, e.g. "prefabs/Window_Bag.json").
    static void Validate(const std::string& file, const std::string& name, const nlohmann::json& document,
                         const ContentSet& content, std::vector<ContentError>& errors);
    // Every template in the content, plus duplicate type registrations.
    static void ValidateAll(const ContentSet& content, std::vector<ContentError>& errors);

    // The template `name` of the "prefabs" bundle built from the content as the loader builds it,
    // detached and without lifecycle, for checks that measure the built tree; none when it is
    // missing. Faults are left to ValidateAll to report.
    static std::unique_ptr<SceneObject> BuildTree(const ContentSet& content, std::string_view name);
};

}  // namespace engine
