// UI raycast; see Raycast.h.
#include "engine/ui/Raycast.h"

#include <algorithm>

#include "engine/input/EventSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {
// Walks an object tree depth first and notes each object hit, a parent before its children and
// siblings in order. Reversing that list per canvas puts the frontmost hit first, and the
// canvases' lists are then joined from the last canvas to the first. An object's own graphic is
// tested before its mask, so a mask cuts off only what lies below it.
void Walk(const SceneObject& o, Vec2 p, std::vector<SceneObject*>& hits) {
    if (!o.ActiveSelf() || o.IsDestroying())
        return;
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        auto* g = dynamic_cast<Graphic*>(o.ComponentAt(i));
        if (g && g->Enabled() && !g->IsDestroying() && g->GetRaycastTarget() && g->HitTest(p)) {
            hits.push_back(const_cast<SceneObject*>(&o));
            break;
        }
    }
    if (auto* mask = o.GetComponent<RectMask>(); mask && mask->Enabled() && !o.Rect().ContainsWorldPoint(p))
        return;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) Walk(*o.Child(i), p, hits);
}

// Runs during static initialisation, so no setup call is needed; the bool only gives the lambda a
// place to run.
[[maybe_unused]] const bool g_Installed = [] {
    EventSystem::SetDefaultRaycaster([](Vec2 p) { return RaycastAll(p); });
    return true;
}();
}  // namespace

std::vector<SceneObject*> RaycastAll(const Canvas& canvas, Vec2 p) {
    std::vector<SceneObject*> hits;
    // Walk looks only at each object's own active flag, so an inactive parent above the canvas has
    // to be caught here.
    if (canvas.Owner().ActiveInHierarchy())
        Walk(canvas.Owner(), p, hits);
    std::reverse(hits.begin(), hits.end());
    return hits;
}

std::vector<SceneObject*> RaycastAll(Vec2 p) {
    std::vector<SceneObject*> all;
    const auto& canvases = Canvas::All();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        // A canvas inside another is walked with its outer one.
        const SceneObject* parent = (*it)->Owner().Parent();
        if (parent && parent->GetComponentInParent<Canvas>())
            continue;
        const auto hits = RaycastAll(**it, p);
        all.insert(all.end(), hits.begin(), hits.end());
    }
    return all;
}

}  // namespace engine
