// One frame of a 2,000-object UI scene: a canvas of 40 image panels with 49 images and texts
// each, a tenth of them turning every frame and a few hundred waiting in timed routines; the
// frame alone and the frame drawn offscreen; and pointer dispatch.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/input/EventSystem.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
// Builds a large UI scene once and times three things on it: the frame update alone, the update
// plus an offscreen draw, and a pointer press and release. BigScene does the building outside the
// timed loops; Spinner supplies per-frame updates and Idle hosts the Blink routines. Each
// benchmark makes its own BigScene, so no state passes between them.
class Spinner : public Component {
public:
    Spinner() { SetWantsUpdate(true); }
    void OnUpdate() override { Rect().SetLocalRotation(Rect().LocalRotation() + 1.f); }
};

class Idle : public Component {};

Routine Blink(SceneObject& target) {
    // At the 1/60 s steps used here, a wait of 0.25 s lasts about 15 frames, so on most frames the
    // routine just waits.
    for (;;) {
        co_await WaitForSeconds{0.25f};
        target.SetActive(!target.ActiveSelf());
    }
}

struct BigScene {
    Scene scene;
    // The member order matters: root is made from scene and canvas from root, so scene has to be
    // declared first.
    SceneObject* root = scene.CreateRoot("Canvas");
    Canvas* canvas = root->AddComponent<Canvas>();
    BigScene() {
        FontLibrary::UseSystemFonts();
        canvas->SetScreenSize({1136, 640});
        int n = 1;
        for (int p = 0; p < 40; ++p) {
            SceneObject* panel = root->CreateChild("Panel" + std::to_string(p));
            panel->Rect().SetSizeDelta({500, 8});
            panel->AddComponent<Image>()->SetColor({0.2f, 0.2f, 0.3f, 1});
            ++n;
            for (int c = 0; c < 49; ++c, ++n) {
                SceneObject* child = panel->CreateChild("Item" + std::to_string(c));
                child->Rect().SetAnchoredPosition({float(c * 10 - 240), float(p * 8 - 160)});
                child->Rect().SetSizeDelta({10, 8});
                if (c % 2 == 0) {
                    child->AddComponent<Image>()->SetColor({1, 0.8f, 0.2f, 0.8f});
                } else {
                    Text* text = child->AddComponent<Text>();
                    text->SetFontSize(6);
                    text->SetText(std::to_string(n));
                }
                // n runs on across panels, and a panel takes one number itself. Children of the
                // first panel are 2 to 50, so 10, 20, 30, 40 and 50 spin: five per panel, 200 in
                // all.
                if (n % 10 == 0)
                    child->AddComponent<Spinner>();
                Idle* idle = child->AddComponent<Idle>();
                // The routine belongs to the Idle on the item while it toggles a separate child,
                // so its host stays active.
                if (n % 7 == 0)
                    StartRoutine(*idle, Blink(*child->CreateChild("Blinker")));
            }
        }
        // One frame runs here so that first-frame work stays out of the timed loops.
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

static void BM_SceneFrame2000Drawn(benchmark::State& state) {
    BigScene big;
    auto renderer = Renderer::CreateOffscreen(1136, 640);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    engine::CanvasRenderer::Draw(*renderer, *big.canvas);  // first frame renders the texts once
    for (auto _ : state) {
        big.scene.Frame(1.f / 60);
        engine::CanvasRenderer::Draw(*renderer, *big.canvas);
    }
    state.counters["draw_calls"] = renderer->LastDrawCalls();
}
BENCHMARK(BM_SceneFrame2000Drawn)->Unit(benchmark::kMillisecond);

static void BM_PointerClickDispatch(benchmark::State& state) {
    BigScene big;
    SceneObject* target = big.root->Find("Panel20/Item20");
    EventSystem& events = EventSystem::Of(big.scene);
    // A fixed hit replaces the real raycast, so the loop measures dispatch and not hit testing.
    events.SetRaycaster([target](Vec2) { return std::vector<SceneObject*>{target}; });
    for (auto _ : state) {
        events.PointerDown(-1, {0, 0});
        events.PointerUp(-1, {0, 0});
        events.Process();
    }
}
BENCHMARK(BM_PointerClickDispatch);
