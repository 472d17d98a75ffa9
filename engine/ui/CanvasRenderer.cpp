// Canvas trees drawn through the renderer; see CanvasRenderer.h.
#include "engine/ui/CanvasRenderer.h"

#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

void DrawTree(RenderContext& context, SceneObject& object) {
    if (!object.ActiveSelf() || object.IsDestroying())
        return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* g = dynamic_cast<Graphic*>(object.ComponentAt(i));
        if (g && g->Enabled() && !g->IsDestroying())
            g->Render(context);
    }
    const auto* mask = object.GetComponent<RectMask>();
    const bool clip = mask && mask->Enabled();
    if (clip)
        context.PushClip(object.Rect().WorldCorners());
    if (!clip || !context.ClippedAway()) {
        for (std::size_t i = 0; i < object.ChildCount(); ++i) DrawTree(context, *object.Child(i));
    }
    if (clip)
        context.PopClip();
}

}  // namespace

void CanvasRenderer::Draw(Renderer& renderer, Canvas& canvas) {
    const Vec2 out = renderer.OutputSize();
    if (canvas.ScreenSize() != out)
        canvas.SetScreenSize(out);
    canvas.UpdateLayout();
    RenderContext context = renderer.BeginFrame(canvas.Size());
    if (canvas.Owner().ActiveInHierarchy() && canvas.Enabled())
        DrawTree(context, canvas.Owner());
    renderer.EndFrame(context);
}

}  // namespace engine
