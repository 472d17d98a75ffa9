// Type-erased description of a C++ value type a field may hold: its kind, what it points at
// (enum, record, component or asset class) and how to read/write one from/to JSON.
// One static instance per C++ type, made by ValueOps<V>::Type().
#pragma once

#include <string>
#include <typeindex>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/AssetKind.h"
#include "engine/reflect/ValueKind.h"

namespace engine {

class Component;
class ReadContext;
struct WriteContext;

struct ValueType {
    ValueKind kind = ValueKind::Int;
    std::type_index target{typeid(void)};         // enum, record or component type
    AssetKind assetKind = AssetKind::Text;        // Asset
    const ValueType* element = nullptr;           // Array
    bool (*accepts)(const Component*) = nullptr;  // ComponentRef: is the component a T?
    nlohmann::json (*write)(const void* value, const WriteContext& context) = nullptr;
    bool (*read)(void* value, const nlohmann::json& json, ReadContext& context) = nullptr;

    std::string Describe() const;  // "int", "list of Vec2", "reference to Image", "sprite"
};

}  // namespace engine
