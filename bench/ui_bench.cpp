// One frame of drawing the gallery offscreen (layout, cached texts, software rasterising).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/platform/Log.h"
#include "engine/reflect/AssetResolver.h"
#include "engine/reflect/Template.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"

namespace {

// Times repeated offscreen draws of the Gallery template with its real assets. It registers three
// content bundles with the shared resolver, instantiates the template, draws once to warm up and
// then draws in the timed loop. The scene is not advanced between draws, so the figure covers
// drawing alone. A missing bundle, template, canvas or renderer skips the benchmark with a
// message.
void BM_DrawGalleryFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const std::string dir = std::string(KEYHOLE_BINARY_DIR) + "/StreamingAssets/AssetBundles/Linux/";
    std::shared_ptr<engine::AssetBundle> prefabs;
    // The three bundles are registered before Gallery is loaded and built, so that its references
    // can be looked up.
    for (const char* name : {"textures", "prefabs", "others"}) {
        auto bundle = engine::AssetBundle::Open(dir + name);
        if (!bundle || !bundle->IsOpen()) {
            state.SkipWithError("bundles are not built; build the 'bundles' target first");
            return;
        }
        engine::AssetResolver::Default().UseBundle(name, bundle);
        if (std::string(name) == "others")
            engine::FontLibrary::UseBundle(*bundle);
        if (std::string(name) == "prefabs")
            prefabs = bundle;
    }
    auto gallery = prefabs->Load<engine::Template>("Gallery");
    if (!gallery) {
        state.SkipWithError("no Gallery template");
        return;
    }
    engine::Scene scene;
    engine::SceneObject* root = gallery->Instantiate(nullptr);
    // A failed instantiation also ends as a null canvas, so the check below covers both cases.
    auto* canvas = root ? root->GetComponent<engine::Canvas>() : nullptr;
    auto renderer = engine::Renderer::CreateOffscreen(1136, 640);
    if (!canvas || !renderer) {
        state.SkipWithError("gallery or renderer missing");
        return;
    }
    engine::CanvasRenderer::Draw(*renderer, *canvas);  // first frame renders texts and uploads textures
    for (auto _ : state) {
        engine::CanvasRenderer::Draw(*renderer, *canvas);
        benchmark::DoNotOptimize(renderer->LastDrawCalls());
    }
    state.counters["draw_calls"] = renderer->LastDrawCalls();
    // Removes the registrations from the process-wide resolver before the next benchmark.
    engine::AssetResolver::Default().Clear();
}
BENCHMARK(BM_DrawGalleryFrame)->Unit(benchmark::kMillisecond);

}  // namespace
