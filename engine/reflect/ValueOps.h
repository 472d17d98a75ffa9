// Compile-time mapping from a C++ field type to its ValueType: int, float, bool, std::string,
// registered enums, Vec2, Color, MethodArg, Ref<SceneObject>, Ref<component>, AssetRef<T>,
// std::vector of any of these and registered records. Anything else fails to compile.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflect/AssetRef.h"
#include "engine/reflect/MethodArg.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/ValueCodec.h"
#include "engine/reflect/ValueType.h"
#include "engine/reflect/WriteContext.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

// Selects at compile time how a field type is described, read and written, and puts the result
// behind plain function pointers. Type() builds one ValueType per C++ type; its read and write
// pointers lead to Read and Write, which cast the untyped pointer back and call ValueCodec for
// most kinds. Lists are handled here, one element at a time, through the element type's own
// ValueType. Make, Write and Read each branch over the same set of types, so support for a new one
// has to be added to all three.
class Asset;
class Component;
class SceneObject;

namespace detail {
template <class V>
struct IsVector : std::false_type {};
// Also exposes the element type, which the list branches need to find the matching ValueOps.
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using Element = E;
};
template <class V>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class V>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type {
    using Target = T;
};
// Depends on a template parameter so that the static_assert in Make fires only when its branch is
// chosen for a real type. A plain false there could be rejected before any type is used.
template <class>
inline constexpr bool kUnsupported = false;
}  // namespace detail

template <class V>
struct ValueOps {
    // Built on the first call and kept for the rest of the program, so its address may be stored,
    // as `element` does for lists. Describing a record does not visit its fields, so a record can
    // hold a list of its own type without endless recursion here.
    static const ValueType& Type() {
        static const ValueType type = Make();
        return type;
    }

private:
    static ValueType Make() {
        using nlohmann::json;
        ValueType t;
        t.write = &Write;
        t.read = &Read;
        // Order matters from here on: std::string and std::vector are classes too, so the general
        // record branch has to come after them or it would claim them.
        if constexpr (std::is_same_v<V, int>) {
            t.kind = ValueKind::Int;
        } else if constexpr (std::is_same_v<V, float>) {
            t.kind = ValueKind::Float;
        } else if constexpr (std::is_same_v<V, bool>) {
            t.kind = ValueKind::Bool;
        } else if constexpr (std::is_same_v<V, std::string>) {
            t.kind = ValueKind::String;
        } else if constexpr (std::is_enum_v<V>) {
            t.kind = ValueKind::Enum;
            t.target = typeid(V);
        } else if constexpr (std::is_same_v<V, Vec2>) {
            t.kind = ValueKind::Vec2;
        } else if constexpr (std::is_same_v<V, Color>) {
            t.kind = ValueKind::Color;
        } else if constexpr (std::is_same_v<V, MethodArg>) {
            t.kind = ValueKind::Arg;
        } else if constexpr (detail::IsRef<V>::value) {
            using T = typename detail::IsRef<V>::Target;
            if constexpr (std::is_same_v<T, SceneObject>) {
                t.kind = ValueKind::ObjectRef;
            } else {
                static_assert(std::is_base_of_v<Component, T>,
                              "Ref fields point at scene objects or components");
                t.kind = ValueKind::ComponentRef;
                t.target = typeid(T);
                // The lambda captures nothing and so converts to a plain function pointer. It
                // carries the knowledge of T into ReadComponentRef, which is not a template. It
                // also accepts classes derived from T.
                t.accepts = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
            }
        } else if constexpr (detail::IsAssetRef<V>::value) {
            t.kind = ValueKind::Asset;
            // Each asset class states its own kind in kKind, as FontAsset does.
            t.assetKind = detail::IsAssetRef<V>::Target::kKind;
            t.target = typeid(typename detail::IsAssetRef<V>::Target);
        } else if constexpr (detail::IsVector<V>::value) {
            t.kind = ValueKind::Array;
            // Building a list type builds its element type first, so nested lists work to any
            // depth.
            t.element = &ValueOps<typename detail::IsVector<V>::Element>::Type();
        } else if constexpr (std::is_class_v<V> && std::is_default_constructible_v<V> &&
                             std::is_copy_assignable_v<V>) {
            t.kind = ValueKind::Record;  // registered with KEYHOLE_RECORD; checked when used
            t.target = typeid(V);
        } else {
            static_assert(detail::kUnsupported<V>, "this field type cannot be registered");
        }
        return t;
    }

    static nlohmann::json Write(const void* value, const WriteContext& context) {
        // Nothing checks this cast: `value` must point to a V, which holds as long as the pointer
        // is used with the ValueType made for that same type.
        const V& v = *static_cast<const V*>(value);
        if constexpr (std::is_same_v<V, int> || std::is_same_v<V, float> || std::is_same_v<V, bool> ||
                      std::is_same_v<V, std::string>) {
            return nlohmann::json(v);
        } else if constexpr (std::is_enum_v<V>) {
            return ValueCodec::WriteEnum(typeid(V), static_cast<int>(v));
        } else if constexpr (std::is_same_v<V, Vec2>) {
            return ValueCodec::WriteVec2(v);
        } else if constexpr (std::is_same_v<V, Color>) {
            return ValueCodec::WriteColor(v);
        } else if constexpr (std::is_same_v<V, MethodArg>) {
            return reflect::ArgToJson(v);
        } else if constexpr (detail::IsRef<V>::value) {
            using T = typename detail::IsRef<V>::Target;
            if constexpr (std::is_same_v<T, SceneObject>) {
                return ValueCodec::WriteObjectRef(v.Get(), context);
            } else {
                return ValueCodec::WriteComponentRef(v.Get(), context);
            }
        } else if constexpr (detail::IsAssetRef<V>::value) {
            return ValueCodec::WriteAssetRef(v);
        } else if constexpr (detail::IsVector<V>::value) {
            using E = typename detail::IsVector<V>::Element;
            nlohmann::json out = nlohmann::json::array();
            for (std::size_t i = 0; i < v.size(); ++i) {
                const E element = v[i];  // a copy also serves std::vector<bool>
                // Goes through the element's own ValueType, so references inside a list get the
                // same context and are written relative to the same root.
                out.push_back(ValueOps<E>::Type().write(&element, context));
            }
            return out;
        } else {
            return ValueCodec::WriteRecord(typeid(V), &v, context);
        }
    }

    static bool Read(void* value, const nlohmann::json& j, ReadContext& context) {
        V& v = *static_cast<V*>(value);
        if constexpr (std::is_same_v<V, int>) {
            return ValueCodec::ReadInt(j, v, context);
        } else if constexpr (std::is_same_v<V, float>) {
            return ValueCodec::ReadFloat(j, v, context);
        } else if constexpr (std::is_same_v<V, bool>) {
            return ValueCodec::ReadBool(j, v, context);
        } else if constexpr (std::is_same_v<V, std::string>) {
            return ValueCodec::ReadString(j, v, context);
        } else if constexpr (std::is_enum_v<V>) {
            // Read into a plain int, because ValueCodec does not know the enum type. `v` is
            // assigned only on success.
            int number = 0;
            if (!ValueCodec::ReadEnum(j, typeid(V), number, context))
                return false;
            v = static_cast<V>(number);
            return true;
        } else if constexpr (std::is_same_v<V, Vec2>) {
            return ValueCodec::ReadVec2(j, v, context);
        } else if constexpr (std::is_same_v<V, Color>) {
            return ValueCodec::ReadColor(j, v, context);
        } else if constexpr (std::is_same_v<V, MethodArg>) {
            return ValueCodec::ReadArg(j, v, context);
        } else if constexpr (detail::IsRef<V>::value) {
            using T = typename detail::IsRef<V>::Target;
            if constexpr (std::is_same_v<T, SceneObject>) {
                SceneObject* object = nullptr;
                if (!ValueCodec::ReadObjectRef(j, object, context))
                    return false;
                v = Ref<SceneObject>(object);
            } else {
                Component* component = nullptr;
                // Passes the same test that Make stored, so a component that comes back is known
                // to be a T.
                if (!ValueCodec::ReadComponentRef(j, Type().accepts, typeid(T), component, context))
                    return false;
                // An empty reference arrives as null, and dynamic_cast keeps it null, so it clears
                // the field.
                v = Ref<T>(dynamic_cast<T*>(component));
            }
            return true;
        } else if constexpr (detail::IsAssetRef<V>::value) {
            using T = typename detail::IsAssetRef<V>::Target;
            std::shared_ptr<Asset> asset;
            // A local is used because ReadAssetRef clears its target first and can still fail
            // after filling it. The field changes only once the whole reference has been accepted.
            AssetRef<T> ref;
            if (!ValueCodec::ReadAssetRef(j, T::kKind, ref, asset, context))
                return false;
            // Shares ownership with `asset`. The pointer is null for an empty reference, when
            // there was no asset source, or if the asset is not a T.
            ref.asset = std::dynamic_pointer_cast<T>(asset);
            v = std::move(ref);
            return true;
        } else if constexpr (detail::IsVector<V>::value) {
            using E = typename detail::IsVector<V>::Element;
            if (!j.is_array()) {
                context.Error("expected a list");
                return false;
            }
            // Elements gather in a new list that replaces the old contents, so reading again does
            // not append. Unlike the single values above, the field is replaced even if some
            // elements failed.
            V out;
            out.reserve(j.size());
            bool ok = true;
            for (std::size_t i = 0; i < j.size(); ++i) {
                std::string part = "[";  // built in steps: GCC 12 warns falsely about "[" + ...
                part += std::to_string(i);
                part += ']';
                // Lives for one turn of the loop, so a problem in the third element is reported
                // under "[2]".
                ReadContext::Scope scope(context, std::move(part));
                // Starts from an empty or zero value, which is what goes into the list if the read
                // fails without storing anything. A failed element still takes its place, so later
                // ones keep their index.
                E element{};
                // The read stands on the left so that it runs for each element, even after an
                // earlier one has failed.
                ok = ValueOps<E>::Type().read(&element, j[i], context) && ok;
                out.push_back(std::move(element));
            }
            v = std::move(out);
            return ok;
        } else {
            return ValueCodec::ReadRecord(j, typeid(V), &v, context);
        }
    }
};

}  // namespace engine
