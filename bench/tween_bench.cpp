// One frame of 5,000 running tweens: endless yoyo moves, turns and colour fades on 2,500 scene
// objects plus 200 sequences of three pieces, the mix a busy chapter screen might run.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/Scene.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// Starts a fixed set of endless tweens in the constructor, then times single frames of the scene
// while they run. The total is 2,000 moves, 2,000 turns, 400 colour fades and 600 pieces inside
// sequences, which makes 5,000. Because they loop without end, the load does not shrink however
// many iterations the benchmark takes.
struct TweenScene {
    Scene scene;
    std::vector<Color> colors = std::vector<Color>(1000, Color::White());
    TweenScene() {
        SceneObject* canvas = scene.CreateRoot("Canvas");
        int made = 0;
        for (int i = 0; i < 2000; ++i) {
            SceneObject* o = canvas->CreateChild("Piece" + std::to_string(i));
            // Durations run from 0.5 to 1.1 seconds in seven steps, for example 1.0 for i = 5, so
            // the moves do not all reach their ends in the same frame.
            ObjectTweens::MoveAnchored(*o, {static_cast<float>(i % 100), 50.f}, 0.5f + (i % 7) * 0.1f)
                .SetLoops(-1, LoopType::Yoyo);
            ObjectTweens::Rotate(*o, -360.f, 2.f, RotateMode::Beyond360).SetEase(Ease::Linear).SetLoops(-1);
            made += 2;
        }
        for (int i = 0; i < 400; ++i) {
            // The fades keep this raw pointer, so colors must not grow or be replaced while they
            // run.
            Color* c = &colors[static_cast<std::size_t>(i)];
            Tween::To<Color>([c] { return *c; }, [c](Color v) { *c = v; }, Color::Clear(), 1.f)
                .SetLoops(-1, LoopType::Yoyo);
            ++made;
        }
        for (int i = 0; i < 200; ++i) {  // 200 sequences drive 600 pieces
            SceneObject* o = canvas->CreateChild("Seq" + std::to_string(i));
            Sequence s = Sequence::Create();
            s.Append(ObjectTweens::MoveAnchoredX(*o, 50.f, 1.f))
                .Join(ObjectTweens::Scale(*o, 0.5f, 1.f))
                .Append(ObjectTweens::MoveAnchoredY(*o, 50.f, 1.f));
            s.SetLoops(-1);
            made += 3;
        }
        benchmark::DoNotOptimize(made);
        scene.Frame(1.f / 60.f);
    }
};

void BM_FiveThousandTweensOneFrame(benchmark::State& state) {
    TweenScene s;
    for (auto _ : state) s.scene.Frame(1.f / 60.f);
    // Fixed by hand; it has to change with the loop counts in TweenScene.
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_FiveThousandTweensOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
