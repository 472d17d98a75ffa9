// The kinds of value a registered field can hold; data files are checked against them.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

enum class ValueKind : std::uint8_t {
    Int,
    Float,
    Bool,
    String,
    Enum,
    Vec2,
    Color,
    ObjectRef,
    ComponentRef,
    Asset,
    Arg,
    Array,
    Record,
};

std::string_view ValueKindName(ValueKind kind);  // "int", "object reference", ...

}  // namespace engine
