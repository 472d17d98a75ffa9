// One frame of a 2,000-object scene: a canvas of 40 panels with 49 children each, a tenth of
// them updating every frame and a few hundred waiting in timed routines; and pointer dispatch.
#include <benchmark/benchmark.h>

#include "engine/input/EventSystem.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
class Spinner : public Component {
public:
    Spinner() { SetWantsUpdate(true); }
    void OnUpdate() override { Rect().SetLocalRotation(Rect().LocalRotation() + 1.f); }
};

class Idle : public Component {};

Routine Blink(SceneObject& target) {
    for (;;) {
        co_await WaitForSeconds{0.25f};
        target.SetActive(!target.ActiveSelf());
    }
}

struct BigScene {
    Scene scene;
    SceneObject* canvas = scene.CreateRoot("Canvas");
    BigScene() {
        canvas->Rect().SetSizeDelta({1136, 640});
        int n = 1;
        for (int p = 0; p < 40; ++p) {
            SceneObject* panel = canvas->CreateChild("Panel" + std::to_string(p));
            ++n;
            for (int c = 0; c < 49; ++c, ++n) {
                SceneObject* child = panel->CreateChild("Item" + std::to_string(c));
                child->Rect().SetAnchoredPosition({float(c * 10 - 240), float(p * 8 - 160)});
                if (n % 10 == 0) child->AddComponent<Spinner>();
                Idle* idle = child->AddComponent<Idle>();
                if (n % 7 == 0) StartRoutine(*idle, Blink(*child->CreateChild("Blinker")));
            }
        }
        scene.Frame(1.f / 60);
    }
};
}  // namespace

static void BM_SceneFrame2000(benchmark::State& state) {
    BigScene big;
    for (auto _ : state) big.scene.Frame(1.f / 60);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SceneFrame2000);

static void BM_PointerClickDispatch(benchmark::State& state) {
    BigScene big;
    SceneObject* target = big.canvas->Find("Panel20/Item20");
    EventSystem& events = EventSystem::Of(big.scene);
    events.SetRaycaster([target](Vec2) { return std::vector<SceneObject*>{target}; });
    for (auto _ : state) {
        events.PointerDown(-1, {0, 0});
        events.PointerUp(-1, {0, 0});
        events.Process();
    }
}
BENCHMARK(BM_PointerClickDispatch);
