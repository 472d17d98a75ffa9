// The template reader: any bytes parse or are refused with a message, and an accepted document
// builds (unknown components and fields are logged, never fatal).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/Log.h"
#include "engine/reflect/Template.h"
#include "engine/scene/SceneObject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto templ = engine::Template::Parse("Fuzz", text, error);
    if (!templ) {
        if (error.empty())
            std::abort();
        return 0;
    }
    auto tree = templ->InstantiateDetached();
    engine::Log::Clear();
    return 0;
}
