// Registry of content checks the bundler runs over the whole content before it writes
// any bundle. Modules register theirs from static initialisers:
//   static const bool kRegistered = engine::ContentValidators::Register("templates", &CheckTemplates);
// A validator only appends errors; it never stops the others from running.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentSet.h"

namespace engine {

using ContentValidator = std::function<void(const ContentSet&, std::vector<ContentError>&)>;

class ContentValidators {
public:
    // ---- registration ----
    static bool Register(std::string name, ContentValidator validator);  // same name replaces; returns true
    static void Unregister(const std::string& name);
    static std::vector<std::string> Names();  // sorted

    // ---- running ----
    // Runs every validator in name order; an exception from one becomes an error naming it.
    static void RunAll(const ContentSet& content, std::vector<ContentError>& errors);
};

}  // namespace engine
