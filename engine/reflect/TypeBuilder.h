// What a KEYHOLE_REGISTER / KEYHOLE_RECORD block receives as `type`: adds fields (member
// pointers, so the compiler checks names and types), properties (getter + setter), methods
// callable by name, the registered base whose fields and methods are inherited, and a check
// run after a record was read from data.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/reflect/FieldInfo.h"
#include "engine/reflect/MethodInfo.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/reflect/ValueOps.h"
#include "engine/scene/Component.h"

namespace engine {

namespace detail {
// Turns member pointers, getters, setters and methods into closures over `void*` and stores them
// in a TypeInfo. RegisterComponent and RegisterRecord first claim the name and class in
// TypeRegistry, then run the registration block on a builder for the new entry, so a refused
// registration adds nothing. Each closure that touches an object gets it back through Self, which
// fixes what pointer callers must pass. MethodTraits and ParamKindOf work out a method's parameter
// at compile time, so an unsupported signature does not build.
template <class F>
struct MethodTraits;
// Only methods returning void match. References and const are stripped from the arguments, so a
// `const std::string&` parameter counts as std::string in ParamKindOf.
template <class B, class... A>
struct MethodTraits<void (B::*)(A...)> {
    using Base = B;
    using Args = std::tuple<std::remove_cvref_t<A>...>;
};
template <class B, class... A>
struct MethodTraits<void (B::*)(A...) const> : MethodTraits<void (B::*)(A...)> {};

template <class P>
constexpr ParamKind ParamKindOf() {
    // The match is exact: a double or a long is refused at compile time rather than converted.
    if constexpr (std::is_same_v<P, int>)
        return ParamKind::Int;
    else if constexpr (std::is_same_v<P, float>)
        return ParamKind::Float;
    else if constexpr (std::is_same_v<P, bool>)
        return ParamKind::Bool;
    else if constexpr (std::is_same_v<P, std::string>)
        return ParamKind::String;
    else
        static_assert(kUnsupported<P>, "methods take nothing, an int, a float, a bool or a string");
}
}  // namespace detail

template <class Class>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : m_Info(info) {}

    // B is deduced apart from Class because a pointer to an inherited member has the base's type:
    // `&Derived::m_X` is a `V Base::*` when Base declares m_X.
    template <class B, class V>
    FieldInfo& Field(std::string name, V B::*member) {
        static_assert(std::is_base_of_v<B, Class> || std::is_same_v<B, Class>,
                      "the field belongs to another class");
        FieldInfo field;
        field.name = std::move(name);
        // The address is kept for as long as the field is registered, so Type() has to return a
        // lasting object, not one made per call.
        field.type = &ValueOps<V>::Type();
        field.write = [member](const void* object, const WriteContext& context) {
            return ValueOps<V>::Type().write(&(Self(object)->*member), context);
        };
        // Reads straight into the member, with no temporary as in Property, so anything the reader
        // wrote before failing stays in the object.
        field.read = [member](void* object, const nlohmann::json& json, ReadContext& context) {
            return ValueOps<V>::Type().read(&(Self(object)->*member), json, context);
        };
        return m_Info.AddField(std::move(field));
    }

    template <class Getter, class Setter>
    FieldInfo& Property(std::string name, Getter getter, Setter setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<Getter, const Class&>>;
        static_assert(std::is_invocable_v<Setter, Class&, V>, "the setter must take the getter's type");
        FieldInfo field;
        field.name = std::move(name);
        field.type = &ValueOps<V>::Type();
        field.write = [getter](const void* object, const WriteContext& context) {
            const V value = std::invoke(getter, *Self(object));
            return ValueOps<V>::Type().write(&value, context);
        };
        field.read = [getter, setter](void* object, const nlohmann::json& json, ReadContext& context) {
            // Starts from the current value, so whatever the reader leaves untouched goes back to
            // the setter unchanged. It also means that reading calls the getter.
            V value = std::invoke(getter, *Self(object));
            // On failure the setter is not called and the object keeps its old value.
            if (!ValueOps<V>::Type().read(&value, json, context))
                return false;
            std::invoke(setter, *Self(object), std::move(value));
            return true;
        };
        return m_Info.AddField(std::move(field));
    }

    // Shown by dumps and automation, never set from data (a template that sets it gets an error).
    template <class Getter>
    FieldInfo& ReadOnly(std::string name, Getter getter) {
        using V = std::remove_cvref_t<std::invoke_result_t<Getter, const Class&>>;
        FieldInfo field;
        field.name = std::move(name);
        field.type = &ValueOps<V>::Type();
        field.write = [getter](const void* object, const WriteContext& context) {
            const V value = std::invoke(getter, *Self(object));
            return ValueOps<V>::Type().write(&value, context);
        };
        // Fails without looking at the object or the JSON, so even data equal to the current value
        // is an error.
        field.read = [](void*, const nlohmann::json&, ReadContext& context) {
            context.Error("read-only: set while the game runs, not from data");
            return false;
        };
        return m_Info.AddField(std::move(field));
    }

    template <class F>
    void Method(std::string name, F method) {
        using Traits = detail::MethodTraits<F>;
        static_assert(
            std::is_base_of_v<typename Traits::Base, Class> || std::is_same_v<typename Traits::Base, Class>,
            "the method belongs to another class");
        using Args = typename Traits::Args;
        static_assert(std::tuple_size_v<Args> <= 1, "methods callable by name take at most one argument");
        MethodInfo info;
        info.name = std::move(name);
        if constexpr (std::tuple_size_v<Args> == 0) {
            info.param = ParamKind::None;
            info.call = [method](void* object, const MethodArg&) { (Self(object)->*method)(); };
        } else {
            using P = std::tuple_element_t<0, Args>;
            info.param = detail::ParamKindOf<P>();
            // The argument is picked by type, so the caller must pass one of the kind recorded in
            // `info.param`; an int for a float method is not converted here.
            info.call = [method](void* object, const MethodArg& arg) {
                (Self(object)->*method)(std::get<P>(arg));
            };
        }
        m_Info.AddMethod(std::move(info));
    }

    // Stores just the C++ type and looks nothing up. The base may therefore register later, which
    // matters because the order of static initialisers across source files is not fixed.
    template <class B>
    void Base() {
        static_assert(std::is_base_of_v<B, Class> && !std::is_same_v<B, Class>, "not a base of this class");
        m_Info.SetBase(typeid(B));
    }

    // There is one check per type: a second call replaces the first.
    void Check(std::function<void(const Class&, ReadContext&)> check) {
        m_Info.SetCheck([check = std::move(check)](const void* object, ReadContext& context) {
            check(*Self(object), context);
        });
    }

    // ---- used by the registration macros ----
    static bool RegisterComponent(std::string_view name, void (*build)(TypeBuilder&)) {
        static_assert(std::is_base_of_v<Component, Class>,
                      "KEYHOLE_REGISTER is for components; use KEYHOLE_RECORD");
        TypeInfo* info = TypeRegistry::Add(TypeRegistry::ShortName(name), typeid(Class), true);
        // Null when the name or the class is already taken. The block is then skipped, so the
        // first registration stays as it was.
        if (!info)
            return false;
        // Abstract classes and those without a default constructor are still registered, so
        // derived types can inherit their fields and methods; they just get no factory.
        if constexpr (std::is_default_constructible_v<Class> && !std::is_abstract_v<Class>) {
            info->SetFactory([] { return std::unique_ptr<Component>(std::make_unique<Class>()); });
        }
        // The lambda captures nothing, so it converts to the plain function pointer
        // SetInstanceTest takes. The dynamic_cast also accepts objects of derived classes.
        info->SetInstanceTest([](const Component* c) { return dynamic_cast<const Class*>(c) != nullptr; });
        TypeBuilder builder(*info);
        build(builder);
        return true;
    }
    // Records get neither a factory nor an instance test, so CanCreate and IsInstance are false
    // for them.
    static bool RegisterRecord(std::string_view name, void (*build)(TypeBuilder&)) {
        static_assert(!std::is_base_of_v<Component, Class>, "components register with KEYHOLE_REGISTER");
        TypeInfo* info = TypeRegistry::Add(TypeRegistry::ShortName(name), typeid(Class), false);
        if (!info)
            return false;
        TypeBuilder builder(*info);
        build(builder);
        return true;
    }

private:
    // Components are handed around as Component*; records by their own address.
    static Class* Self(void* object) {
        // A component's `void*` must have been made from a Component*, not from a Class*. With
        // several bases the two addresses can differ, and the cast through Component applies the
        // offset; skipping that step would reach the wrong memory.
        if constexpr (std::is_base_of_v<Component, Class>) {
            return static_cast<Class*>(static_cast<Component*>(object));
        } else {
            return static_cast<Class*>(object);
        }
    }
    static const Class* Self(const void* object) {
        if constexpr (std::is_base_of_v<Component, Class>) {
            return static_cast<const Class*>(static_cast<const Component*>(object));
        } else {
            return static_cast<const Class*>(object);
        }
    }

    TypeInfo& m_Info;
};

template <class E>
bool RegisterEnum(std::string_view name, std::vector<std::pair<std::string, int>> values) {
    static_assert(std::is_enum_v<E>, "KEYHOLE_ENUM is for enums");
    return TypeRegistry::AddEnum(TypeRegistry::ShortName(name), typeid(E), std::move(values));
}

// Numbers the names from 0 in list order: {"A", "B", "C"} become 0, 1 and 2. The list must follow
// the enum's declaration without gaps; an enum with explicit values needs RegisterEnum.
template <class E>
bool RegisterSequentialEnum(std::string_view name, std::initializer_list<const char*> names) {
    std::vector<std::pair<std::string, int>> values;
    int next = 0;
    for (const char* n : names) values.emplace_back(n, next++);
    return RegisterEnum<E>(name, std::move(values));
}

}  // namespace engine
