// Names of value kinds for messages; see ValueKind.h.
#include "engine/reflect/ValueKind.h"

namespace engine {

// Supplies the plain words that messages use for a value kind, which are not always the
// enumerator's name: Array is "list" and Vec2 is "vector". The switch has no default, so compilers
// that check enum switches can point out a newly added kind; the last return serves values outside
// the enumerators. ValueType::Describe falls back on these words.
std::string_view ValueKindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Int:
            return "int";
        case ValueKind::Float:
            return "float";
        case ValueKind::Bool:
            return "bool";
        case ValueKind::String:
            return "string";
        case ValueKind::Enum:
            return "enum";
        case ValueKind::Vec2:
            return "vector";
        case ValueKind::Color:
            return "colour";
        case ValueKind::ObjectRef:
            return "object reference";
        case ValueKind::ComponentRef:
            return "component reference";
        case ValueKind::Asset:
            return "asset reference";
        case ValueKind::Arg:
            return "method argument";
        case ValueKind::Array:
            return "list";
        case ValueKind::Record:
            return "record";
    }
    return "value";
}

}  // namespace engine
