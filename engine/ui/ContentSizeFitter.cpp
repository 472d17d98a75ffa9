// Fitting to preferred size; see ContentSizeFitter.h.
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

// Measures the owner's preferred size and copies it to the rectangle on the fitted axes, leaving
// the others as they are. With neither axis fitted it returns before measuring.
void ContentSizeFitter::Fit() {
    if (m_HorizontalFit == FitMode::Unconstrained && m_VerticalFit == FitMode::Unconstrained)
        return;
    const Vec2 preferred = LayoutRebuilder::PreferredSize(Owner());
    Vec2 size = Rect().Size();
    if (m_HorizontalFit == FitMode::PreferredSize)
        size.x = preferred.x;
    if (m_VerticalFit == FitMode::PreferredSize)
        size.y = preferred.y;
    // An unchanged size is not written again.
    if (size != Rect().Size())
        Rect().SetSize(size);
}

// Values are spelled out because PreferredSize is 2, with no 1 before it.
KEYHOLE_ENUM_VALUES(FitMode, {"Unconstrained", 0}, {"PreferredSize", 2});

KEYHOLE_REGISTER(ContentSizeFitter) {
    type.Field("m_HorizontalFit", &ContentSizeFitter::m_HorizontalFit);
    type.Field("m_VerticalFit", &ContentSizeFitter::m_VerticalFit);
}

}  // namespace engine
