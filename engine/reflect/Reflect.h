// Reflection for components and data records: registration macros and calls by name.
//
//   class Window : public engine::Component {
//       KEYHOLE_COMPONENT(Window)          // TypeName() and access for the register block
//   public: ...
//   };
//   KEYHOLE_REGISTER(Window) {             // in Window.cpp
//       type.Base<Panel>();                // optional: inherit Panel's fields and methods
//       type.Field("m_Title", &Window::m_Title).TextId();
//       type.Property("m_Color", &Window::GetColor, &Window::SetColor);
//       type.Method("Btn_Close", &Window::Btn_Close);
//   }
//   KEYHOLE_RECORD(MoveInfo) { type.Field("m_Step", &MoveInfo::m_Step); }
//   KEYHOLE_ENUM(FillMethod, "Horizontal", "Vertical", "Radial360");   // values 0, 1, 2
//   KEYHOLE_ENUM_VALUES(Mode, {"Off", 0}, {"Fast", 4});
//
// One table per type serves the template loader, the content validator and the automation dump.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/reflect/AssetRef.h"
#include "engine/reflect/MethodArg.h"
#include "engine/reflect/MethodCall.h"
#include "engine/reflect/SendMessage.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"

#define KEYHOLE_REFLECT_CAT2(a, b) a##b
#define KEYHOLE_REFLECT_CAT(a, b) KEYHOLE_REFLECT_CAT2(a, b)

// Inside a component class: names the type after the class and lets its register block in.
#define KEYHOLE_COMPONENT(Class)                                     \
public:                                                              \
    std::string_view TypeName() const override {                     \
        return ::engine::TypeRegistry::ShortName(#Class);            \
    }                                                                \
    static void KeyholeRegister(::engine::TypeBuilder<Class>& type); \
                                                                     \
private:

// In the component's .cpp, at namespace scope, followed by the block: { type.Field(...); ... }
#define KEYHOLE_REGISTER(Class)                                                            \
    [[maybe_unused]] static const bool KEYHOLE_REFLECT_CAT(keyholeRegistered_, __LINE__) = \
        ::engine::TypeBuilder<Class>::RegisterComponent(#Class, &Class::KeyholeRegister);  \
    void Class::KeyholeRegister([[maybe_unused]] ::engine::TypeBuilder<Class>& type)

// A plain record (public fields, default-constructible) used as a field or list element.
#define KEYHOLE_RECORD(Type)                                                                                \
    static void KEYHOLE_REFLECT_CAT(keyholeRecord_, __LINE__)(::engine::TypeBuilder<Type>&);                \
    [[maybe_unused]] static const bool KEYHOLE_REFLECT_CAT(keyholeRecordRegistered_, __LINE__) =            \
        ::engine::TypeBuilder<Type>::RegisterRecord(#Type, &KEYHOLE_REFLECT_CAT(keyholeRecord_, __LINE__)); \
    static void KEYHOLE_REFLECT_CAT(keyholeRecord_,                                                         \
                                    __LINE__)([[maybe_unused]] ::engine::TypeBuilder<Type> & type)

// An enum whose values are 0, 1, 2, ... in the order named.
#define KEYHOLE_ENUM(Type, ...)                                                      \
    [[maybe_unused]] static const bool KEYHOLE_REFLECT_CAT(keyholeEnum_, __LINE__) = \
        ::engine::RegisterSequentialEnum<Type>(#Type, {__VA_ARGS__})

// An enum with explicit values: KEYHOLE_ENUM_VALUES(Mode, {"Off", 0}, {"Fast", 4}).
#define KEYHOLE_ENUM_VALUES(Type, ...)                                               \
    [[maybe_unused]] static const bool KEYHOLE_REFLECT_CAT(keyholeEnum_, __LINE__) = \
        ::engine::RegisterEnum<Type>(#Type, {__VA_ARGS__})

namespace engine {

class Component;
class SceneObject;

namespace reflect {

// ---- types ----
const TypeInfo* TypeOf(const Component& component);  // none when its class is not registered
std::unique_ptr<Component> CreateComponent(std::string_view typeName);  // none (error logged) when unknown

// ---- fields ----
// {"type": "Image", "enabled": true, "m_Sprite": "textures/Bag", ...}. References are written
// relative to `root` ("@Panel/Button:Image") when given, else as full scene paths.
nlohmann::json Describe(const Component& component, const SceneObject* root = nullptr);
std::optional<nlohmann::json> Get(const Component& component,
                                  std::string_view field);  // none when no such field
// False (error logged) when there is no such field or the value does not fit; "@" paths start at the object's
// top.
bool Set(Component& component, std::string_view field, const nlohmann::json& value);

// ---- methods ----
const MethodInfo* FindMethod(const Component& component, std::string_view method);
bool HasMethod(const Component& component, std::string_view method);
// False with an error logged when the method is missing or the argument does not fit.
bool Invoke(Component& component, std::string_view method, const MethodArg& arg = {});

}  // namespace reflect
}  // namespace engine
