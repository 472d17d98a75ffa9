// Validator registry; see ContentValidators.h. The table is a function-local static
// because registration happens during static initialisation of other files.
#include "engine/assets/ContentValidators.h"

#include <exception>
#include <map>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// Keeps a process-wide map from name to check function and runs the checks over a content set.
// Registering, removing and listing go through one function-local table and hold its mutex for the
// whole operation, while a run holds it only long enough to copy the map. Errors from the checks
// collect in the caller's vector.
struct Registry {
    std::mutex mutex;
    std::map<std::string, ContentValidator> validators;
};

Registry& Table() {
    static Registry registry;
    return registry;
}

}  // namespace

bool ContentValidators::Register(std::string name, ContentValidator validator) {
    Registry& r = Table();
    std::lock_guard lock(r.mutex);
    r.validators[std::move(name)] = std::move(validator);
    return true;
}

void ContentValidators::Unregister(const std::string& name) {
    Registry& r = Table();
    std::lock_guard lock(r.mutex);
    r.validators.erase(name);
}

std::vector<std::string> ContentValidators::Names() {
    Registry& r = Table();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> names;
    for (const auto& [name, fn] : r.validators) names.push_back(name);
    return names;
}

void ContentValidators::RunAll(const ContentSet& content, std::vector<ContentError>& errors) {
    // The checks run on a copy with the mutex released, so one that calls Register or Names does
    // not deadlock on the non-recursive lock. Changes made during a run take effect in the next
    // one.
    std::map<std::string, ContentValidator> validators;
    {
        Registry& r = Table();
        std::lock_guard lock(r.mutex);
        validators = r.validators;
    }
    for (const auto& [name, validate] : validators) {
        // Calling an empty std::function throws bad_function_call, which would be reported as a
        // failed check.
        if (!validate)
            continue;
        try {
            validate(content, errors);
        } catch (const std::exception& e) {
            // Errors the check appended before it threw stay in the list ahead of this one.
            errors.push_back({"(validator " + name + ")", "", std::string("failed: ") + e.what()});
        }
    }
}

}  // namespace engine
