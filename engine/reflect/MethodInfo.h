// One method that data may call by name, with at most one parameter of a plain kind.
// Arguments are converted where sensible (int to float, a numeric string to int, ...);
// ConvertArg says when they do not fit.
#pragma once

#include <functional>
#include <string>

#include "engine/reflect/MethodArg.h"

namespace engine {

enum class ParamKind { None, Int, Float, Bool, String };

struct MethodInfo {
    std::string name;
    ParamKind param = ParamKind::None;
    std::function<void(void* object, const MethodArg& converted)> call;

    // The argument turned into the parameter's alternative; false (reason set) when it does not fit.
    bool ConvertArg(const MethodArg& arg, MethodArg& converted, std::string& reason) const;
};

std::string_view ParamKindName(ParamKind kind);

}  // namespace engine
