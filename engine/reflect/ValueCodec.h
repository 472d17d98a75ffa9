// Reading and writing the value kinds that do not depend on a C++ type: numbers, strings,
// vectors, colours, enums by name, references by path and asset references. The typed
// wrappers in ValueOps.h call these. Each Read reports its own problem to the context.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKind.h"
#include "engine/reflect/MethodArg.h"
#include "engine/scene/Math.h"

namespace engine {

class Asset;
class Component;
class ReadContext;
class SceneObject;
struct AssetRefBase;
struct FieldInfo;
struct WriteContext;

// The text in double quotes, for messages that name a path, type or asset.
std::string Quote(std::string_view text);

class ValueCodec {
public:
    static bool ReadInt(const nlohmann::json& j, int& out, ReadContext& context);
    static bool ReadFloat(const nlohmann::json& j, float& out, ReadContext& context);
    static bool ReadBool(const nlohmann::json& j, bool& out, ReadContext& context);
    static bool ReadString(const nlohmann::json& j, std::string& out, ReadContext& context);
    static bool ReadVec2(const nlohmann::json& j, Vec2& out, ReadContext& context);  // [x, y] or {"x","y"}
    static bool ReadColor(const nlohmann::json& j, Color& out,
                          ReadContext& context);  // "#RRGGBB[AA]" or [r,g,b(,a)]
    static bool ReadEnum(const nlohmann::json& j, std::type_index type, int& out, ReadContext& context);
    static bool ReadArg(const nlohmann::json& j, MethodArg& out, ReadContext& context);
    // null or "" -> none; "@" the root, "@A/B" below it, "A/B" from the scene roots.
    static bool ReadObjectRef(const nlohmann::json& j, SceneObject*& out, ReadContext& context);
    // "@A/B:Image"; without ":Type" the first component on the object that fits.
    static bool ReadComponentRef(const nlohmann::json& j, bool (*accepts)(const Component*),
                                 std::type_index type, Component*& out, ReadContext& context);
    // "bundle/name" or {"bundle","name"}; null or "" -> none. Loads through the context's asset source.
    static bool ReadAssetRef(const nlohmann::json& j, AssetKind kind, AssetRefBase& ref,
                             std::shared_ptr<Asset>& asset, ReadContext& context);
    // One field of a component or record, under the field's name in the path; text IDs are checked here.
    static bool ReadField(const FieldInfo& field, void* object, const nlohmann::json& j,
                          ReadContext& context);
    static bool ReadRecord(const nlohmann::json& j, std::type_index type, void* record, ReadContext& context);

    static nlohmann::json WriteVec2(Vec2 v);
    static nlohmann::json WriteColor(const Color& c);  // "#RRGGBBAA"
    static nlohmann::json WriteEnum(std::type_index type, int value);
    static nlohmann::json WriteObjectRef(const SceneObject* object, const WriteContext& context);
    static nlohmann::json WriteComponentRef(const Component* component, const WriteContext& context);
    static nlohmann::json WriteAssetRef(const AssetRefBase& ref);
    static nlohmann::json WriteRecord(std::type_index type, const void* record, const WriteContext& context);

    static std::string ComponentTypeName(std::type_index type);  // registered name, or "component"
};

}  // namespace engine
