// What best fit costs a text each time it is re-laid out: the fit at its own size (one layout)
// against a German word that shrinks from 26 to the 16 minimum and still overflows (eleven).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/platform/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace {

void BM_TextBestFit(benchmark::State& state) {
    engine::Log::SetEcho(false);
    auto others = engine::AssetBundle::Open(std::string(KEYHOLE_BINARY_DIR) +
                                            "/StreamingAssets/AssetBundles/Linux/others");
    if (!others || !others->IsOpen() || !engine::FontLibrary::UseBundle(*others)) {
        state.SkipWithError("bundles are not built; build the 'bundles' target first");
        return;
    }
    engine::SceneObject label("Label");
    label.Rect().SetSizeDelta({120.f, 40.f});
    auto* text = label.AddComponent<engine::Text>();
    text->SetFontSize(26);
    text->SetBestFit(true);
    text->SetMinFontSize(16);
    text->SetText(state.range(0) == 0 ? "Rechte" : "Berechtigungseinstellungen");
    int size = 0;
    for (auto _ : state) {
        const engine::Text::Fit fit = text->CurrentFit();
        size = fit.fontSize;
        benchmark::DoNotOptimize(fit.lines.data());
    }
    state.counters["drawn_size"] = size;
}
BENCHMARK(BM_TextBestFit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
