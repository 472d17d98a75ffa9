// Layout passes; see LayoutRebuilder.h.
#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
// Lays out a subtree in two recursive walks and reports the size an object would like. Fitting
// visits children before their parent, placing visits the parent first. An inactive object ends
// the walk for its whole branch.
void FitPass(SceneObject& o) {
    if (!o.ActiveSelf())
        return;
    for (std::size_t i = 0; i < o.ChildCount(); ++i) FitPass(*o.Child(i));
    if (auto* f = o.GetComponent<ContentSizeFitter>(); f && f->Enabled())
        f->Fit();
}

void PlacePass(SceneObject& o) {
    if (!o.ActiveSelf())
        return;
    if (auto* g = o.GetComponent<LayoutGroup>(); g && g->Enabled())
        g->SetLayout();
    for (std::size_t i = 0; i < o.ChildCount(); ++i) PlacePass(*o.Child(i));
}
}  // namespace

void LayoutRebuilder::Rebuild(SceneObject& root) {
    // Fitting must come first, as placing can then use the fitted sizes.
    FitPass(root);
    PlacePass(root);
}

Vec2 LayoutRebuilder::PreferredSize(const SceneObject& o) {
    Vec2 size = o.Rect().Size();
    // An enabled group wins over a text on the same object.
    if (auto* g = o.GetComponent<LayoutGroup>(); g && g->Enabled()) {
        size = g->PreferredSize();
    } else if (auto* t = o.GetComponent<Text>(); t && t->Enabled()) {
        size = {t->PreferredWidth(), t->PreferredHeight()};
    }
    // Overrides work per axis: a preferred width of 80 with height -1 replaces the width alone,
    // while 0 counts as set.
    if (auto* e = o.GetComponent<LayoutElement>(); e && e->Enabled()) {
        if (e->m_PreferredWidth >= 0.f)
            size.x = e->m_PreferredWidth;
        if (e->m_PreferredHeight >= 0.f)
            size.y = e->m_PreferredHeight;
    }
    return size;
}

}  // namespace engine
