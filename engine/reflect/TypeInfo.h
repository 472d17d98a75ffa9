// The registered description of a component type or plain record: name, fields, methods,
// the base type it extends (fields and methods are inherited), a factory for components and
// an optional check run after a record is read from data (e.g. a method call's target).
// Filled once by the type's KEYHOLE_REGISTER / KEYHOLE_RECORD block; read-only afterwards.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/reflect/FieldInfo.h"
#include "engine/reflect/MethodInfo.h"

namespace engine {

class Component;
class ReadContext;

class TypeInfo {
public:
    TypeInfo(std::string name, std::type_index cppType, bool isComponent);

    // ---- identity ----
    const std::string& Name() const { return m_Name; }
    std::type_index CppType() const { return m_CppType; }
    bool IsComponent() const { return m_IsComponent; }
    const TypeInfo* Base() const;               // none when it extends nothing registered
    bool IsA(std::string_view typeName) const;  // itself or a registered base of that name

    // ---- members (own first, then the base's) ----
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    std::vector<const FieldInfo*> Fields() const;  // base's first, in registration order
    std::vector<const MethodInfo*> Methods() const;

    // ---- creation ----
    bool CanCreate() const { return static_cast<bool>(m_Factory); }
    std::unique_ptr<Component> Create() const;  // none for records and abstract types

    // ---- filled by TypeBuilder ----
    FieldInfo& AddField(FieldInfo field);
    void AddMethod(MethodInfo method);
    void SetBase(std::type_index base) { m_Base = base; }
    void SetFactory(std::function<std::unique_ptr<Component>()> factory) { m_Factory = std::move(factory); }
    void SetCheck(std::function<void(const void* object, ReadContext&)> check) { m_Check = std::move(check); }
    void SetInstanceTest(bool (*test)(const Component*)) { m_IsInstance = test; }
    bool IsInstance(const Component& component) const { return m_IsInstance && m_IsInstance(&component); }
    void RunCheck(const void* object, ReadContext& context) const;

private:
    std::string m_Name;
    std::type_index m_CppType;
    bool m_IsComponent;
    std::optional<std::type_index> m_Base;
    std::deque<FieldInfo> m_Fields;  // deque: TextId() holds a reference while registering
    std::vector<MethodInfo> m_Methods;
    std::function<std::unique_ptr<Component>()> m_Factory;
    std::function<void(const void*, ReadContext&)> m_Check;
    bool (*m_IsInstance)(const Component*) = nullptr;
};

}  // namespace engine
