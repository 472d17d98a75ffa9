// One registered field of a component or record: its name as written in data, its value
// type, and accessors working on the owning object's address. Properties go through
// getter/setter; plain fields through member pointers (checked by the compiler).
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/reflect/ValueType.h"

namespace engine {

class ReadContext;
struct WriteContext;

struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    bool textId = false;  // a string naming an entry of the UI text table
    std::function<nlohmann::json(const void* object, const WriteContext&)> write;
    std::function<bool(void* object, const nlohmann::json&, ReadContext&)> read;

    // Marks the field as a text ID, checked against the text table when content is built.
    FieldInfo& TextId() {
        textId = true;
        return *this;
    }
};

}  // namespace engine
