// Template instantiation for the UI; see UIRootTemplates.h.
#include "game/ui/UIRootTemplates.h"

#include "engine/platform/Log.h"
#include "engine/reflect/Template.h"

// Narrows the asset to a template before building, so an asset of another kind ends in a logged
// error and null.
engine::SceneObject* UIRootTemplates::Instantiate(const engine::Asset& templ, engine::SceneObject* parent) {
    const auto* tmpl = dynamic_cast<const engine::Template*>(&templ);
    if (!tmpl) {
        engine::Log::Error("\"" + templ.Name() + "\" is not an object template");
        return nullptr;
    }
    return tmpl->Instantiate(parent);
}
