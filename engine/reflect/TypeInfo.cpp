// Registered type descriptions; see TypeInfo.h.
#include "engine/reflect/TypeInfo.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

// Member lookups walk from the type itself up through its bases, so a derived field or method
// hides an inherited one of the same name. The base is kept as a C++ type and resolved through
// TypeRegistry on each call, so types can register in any order. Every walk stops after 64 types,
// which ends it even if bases form a loop.
TypeInfo::TypeInfo(std::string name, std::type_index cppType, bool isComponent)
    : m_Name(std::move(name)), m_CppType(cppType), m_IsComponent(isComponent) {}

// A base that was named but never registered gives null, just like no base at all, so its members
// are simply not inherited.
const TypeInfo* TypeInfo::Base() const {
    if (!m_Base)
        return nullptr;
    const TypeInfo* base = TypeRegistry::Find(*m_Base);
    return base != this ? base : nullptr;
}

bool TypeInfo::IsA(std::string_view typeName) const {
    int guard = 0;
    for (const TypeInfo* t = this; t && guard < 64; t = t->Base(), ++guard) {
        if (t->m_Name == typeName)
            return true;
    }
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    int guard = 0;
    for (const TypeInfo* t = this; t && guard < 64; t = t->Base(), ++guard) {
        for (const FieldInfo& f : t->m_Fields) {
            if (f.name == name)
                return &f;
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    int guard = 0;
    for (const TypeInfo* t = this; t && guard < 64; t = t->Base(), ++guard) {
        for (const MethodInfo& m : t->m_Methods) {
            if (m.name == name)
                return &m;
        }
    }
    return nullptr;
}

// Collects the chain derived-first, then goes through it backwards. With base fields a, b and
// derived fields b, c the result is a, b, c: the base's b is dropped because FindField returns the
// derived one, which then appears at its own place.
std::vector<const FieldInfo*> TypeInfo::Fields() const {
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t && chain.size() < 64; t = t->Base()) chain.push_back(t);
    std::vector<const FieldInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const FieldInfo& f : (*it)->m_Fields) {
            if (FindField(f.name) == &f)
                out.push_back(&f);  // a derived field of the same name wins
        }
    }
    return out;
}

// Unlike Fields(), this lists the type's own methods before the inherited ones.
std::vector<const MethodInfo*> TypeInfo::Methods() const {
    std::vector<const MethodInfo*> out;
    int guard = 0;
    for (const TypeInfo* t = this; t && guard < 64; t = t->Base(), ++guard) {
        for (const MethodInfo& m : t->m_Methods) {
            if (FindMethod(m.name) == &m)
                out.push_back(&m);
        }
    }
    return out;
}

std::unique_ptr<Component> TypeInfo::Create() const {
    return m_Factory ? m_Factory() : nullptr;
}

FieldInfo& TypeInfo::AddField(FieldInfo field) {
    for (FieldInfo& f : m_Fields) {
        // A repeated name overwrites the field in place, so it keeps its position, and a reference
        // returned earlier now sees the new field.
        if (f.name == field.name)
            return f = std::move(field);
    }
    return m_Fields.emplace_back(std::move(field));
}

void TypeInfo::AddMethod(MethodInfo method) {
    for (MethodInfo& m : m_Methods) {
        if (m.name == method.name) {
            m = std::move(method);
            return;
        }
    }
    m_Methods.push_back(std::move(method));
}

void TypeInfo::RunCheck(const void* object, ReadContext& context) const {
    if (m_Check)
        m_Check(object, context);
}

}  // namespace engine
