// All registered component types, records and enums, by data name and by C++ type.
// Filled from static initialisers (hence function-local storage); read-only once main runs.
// A second registration of a name is refused and remembered in Problems().
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/reflect/EnumInfo.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

class TypeRegistry {
public:
    // ---- registration ----
    static TypeInfo* Add(std::string_view name, std::type_index cppType, bool isComponent);  // none if taken
    static bool AddEnum(std::string_view name, std::type_index cppType,
                        std::vector<std::pair<std::string, int>> values);

    // ---- lookup ----
    static const TypeInfo* Find(std::string_view name);  // component types and records
    static const TypeInfo* Find(std::type_index cppType);
    static const TypeInfo* FindComponent(std::string_view name);  // none for records
    static const EnumInfo* FindEnum(std::type_index cppType);
    static std::vector<std::string> ComponentNames();   // sorted
    static const std::vector<std::string>& Problems();  // duplicate registrations

    // "engine::Image" -> "Image": data uses the bare class name.
    static constexpr std::string_view ShortName(std::string_view qualified) {
        const auto cut = qualified.rfind("::");
        return cut == std::string_view::npos ? qualified : qualified.substr(cut + 2);
    }
};

}  // namespace engine
