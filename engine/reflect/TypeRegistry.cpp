// The type table; see TypeRegistry.h. Filled from static initialisers, so the storage is a
// function-local static and nothing here logs (the log may not exist yet).
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace engine {
namespace {
// One set of tables holds every registration, created by the first call to Get(), so it exists
// whichever static initialiser runs first. The name map owns each TypeInfo and the type map points
// at the same object; Add checks both before inserting, which keeps them in step. Lookups return
// null for unknown keys, and the pointers they give stay valid as entries are added, since nothing
// is removed.
struct Tables {
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::unordered_map<std::type_index, EnumInfo> enums;
    std::vector<std::string> problems;
};
Tables& Get() {
    static Tables tables;
    return tables;
}
}  // namespace

TypeInfo* TypeRegistry::Add(std::string_view name, std::type_index cppType, bool isComponent) {
    Tables& t = Get();
    // TypeBuilder passes bare class names, so two classes called Image in different namespaces
    // collide here and the second is refused.
    if (t.byName.find(name) != t.byName.end()) {
        t.problems.push_back("type " + std::string(name) + " is registered twice");
        return nullptr;
    }
    // Catches one class registered under a second name, which the name test above lets through.
    if (t.byType.count(cppType)) {
        t.problems.push_back("a class is registered twice, the second time as " + std::string(name));
        return nullptr;
    }
    auto info = std::make_unique<TypeInfo>(std::string(name), cppType, isComponent);
    // Taken before the move below, which leaves `info` empty.
    TypeInfo* raw = info.get();
    t.byName.emplace(std::string(name), std::move(info));
    t.byType.emplace(cppType, raw);
    return raw;
}

bool TypeRegistry::AddEnum(std::string_view name, std::type_index cppType,
                           std::vector<std::pair<std::string, int>> values) {
    Tables& t = Get();
    // Enums are keyed by C++ type alone, so two different enums may share a name, and an enum may
    // share one with a component or record.
    if (t.enums.count(cppType)) {
        t.problems.push_back("enum " + std::string(name) + " is registered twice");
        return false;
    }
    t.enums.emplace(cppType, EnumInfo{std::string(name), std::move(values)});
    return true;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    const Tables& t = Get();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index cppType) {
    const Tables& t = Get();
    auto it = t.byType.find(cppType);
    return it == t.byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindComponent(std::string_view name) {
    const TypeInfo* info = Find(name);
    // A record with this name gives null, the same as an unknown name.
    return info && info->IsComponent() ? info : nullptr;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index cppType) {
    const Tables& t = Get();
    auto it = t.enums.find(cppType);
    return it == t.enums.end() ? nullptr : &it->second;
}

std::vector<std::string> TypeRegistry::ComponentNames() {
    std::vector<std::string> out;
    for (const auto& [name, info] : Get().byName) {
        if (info->IsComponent())
            out.push_back(name);
    }
    return out;  // the map is sorted already
}

// Returns the live list, so a caller that reads it during static initialisation may miss later
// duplicates.
const std::vector<std::string>& TypeRegistry::Problems() {
    return Get().problems;
}

}  // namespace engine
