// Human-readable value types for messages; see ValueType.h.
#include "engine/reflect/ValueType.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueCodec.h"

namespace engine {

// Builds the words for a field's type by adding to its kind what it points at, looked up in the
// registry on each call. A list describes its element in turn, giving for example "list of
// reference to Image". Types not registered get the general word, and kinds without a target use
// ValueKindName.
std::string ValueType::Describe() const {
    switch (kind) {
        case ValueKind::Enum:
            if (const EnumInfo* e = TypeRegistry::FindEnum(target))
                return "enum " + e->name;
            return "enum";
        case ValueKind::ComponentRef:
            return "reference to " + ValueCodec::ComponentTypeName(target);
        case ValueKind::Asset:
            return std::string(AssetKindName(assetKind)) + " reference";
        case ValueKind::Array:
            return "list of " + (element ? element->Describe() : std::string("values"));
        case ValueKind::Record:
            if (const TypeInfo* t = TypeRegistry::Find(target))
                return "record " + t->Name();
            return "record";
        default:
            return std::string(ValueKindName(kind));
    }
}

}  // namespace engine
