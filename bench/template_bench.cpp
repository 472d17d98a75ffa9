// Instantiating a 300-object template (23 rows of a row object and 12 cells, plus the root):
// every cell has a component with plain fields, a reference to its row and a stored method
// call. Once written flat, once with each cell a nested template with an override; and flat at
// 3,000 and 30,000 objects, where the time per object should stay the same.
#include <benchmark/benchmark.h>

#include "engine/reflect/AssetResolver.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/Template.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Measures how long a Template takes to build a tree of objects from JSON. CellFields and Grid
// write the document, Instantiate turns it into objects in a timed loop, and BenchCell is the
// component whose fields, reference and stored call have to be filled in. The nested variant also
// needs a cell template registered in the shared AssetResolver before the grid is instantiated.
class BenchCell : public Component {
    KEYHOLE_COMPONENT(BenchCell)
public:
    int m_Index = 0;
    std::string m_Label;
    Color m_Tint;
    Vec2 m_Offset;
    Ref<SceneObject> m_Row;
    std::vector<MethodCall> m_OnClick;
    void Btn_Pick(int index) { m_Index = index; }
};

// These strings are the keys CellFields writes, and Btn_Pick is the name its stored call uses, so
// a rename has to be made in both places.
KEYHOLE_REGISTER(BenchCell) {
    type.Field("m_Index", &BenchCell::m_Index);
    type.Field("m_Label", &BenchCell::m_Label);
    type.Field("m_Tint", &BenchCell::m_Tint);
    type.Field("m_Offset", &BenchCell::m_Offset);
    type.Field("m_Row", &BenchCell::m_Row);
    type.Field("m_OnClick", &BenchCell::m_OnClick);
    type.Method("Btn_Pick", &BenchCell::Btn_Pick);
}

// Row 2, cell 5 gets index 205, offset (50, -20) and a reference to "@Row2". The doubled braces
// around the stored call make m_OnClick an array holding one object.
nlohmann::json CellFields(int row, int cell) {
    return {{"type", "BenchCell"},
            {"m_Index", row * 100 + cell},
            {"m_Label", "cell " + std::to_string(cell)},
            {"m_Tint", "#80C0FFFF"},
            {"m_Offset", {cell * 10, -row * 10}},
            {"m_Row", "@Row" + std::to_string(row)},
            {"m_OnClick",
             {{{"m_Target", "@"}, {"m_Component", "BenchCell"}, {"m_Method", "Btn_Pick"}, {"m_Arg", cell}}}}};
}

nlohmann::json Grid(bool nested, int rowCount) {
    nlohmann::json rows = nlohmann::json::array();
    for (int r = 0; r < rowCount; ++r) {
        nlohmann::json cells = nlohmann::json::array();
        for (int c = 0; c < 12; ++c) {
            const std::string name = "Cell" + std::to_string(c);
            if (nested) {
                // A nested cell takes its size and its other fields from the shared template. The
                // override under the empty path sets just m_Row, which differs from row to row.
                cells.push_back(
                    {{"template", "BenchCellTemplate"},
                     {"name", name},
                     {"rect", {{"pos", {c * 40, 0}}}},
                     {"overrides", {{"", {{"BenchCell", {{"m_Row", "@Row" + std::to_string(r)}}}}}}}});
            } else {
                cells.push_back({{"name", name},
                                 {"rect", {{"pos", {c * 40, 0}}, {"size", {36, 36}}}},
                                 {"components", {CellFields(r, c)}}});
            }
        }
        rows.push_back(
            {{"name", "Row" + std::to_string(r)}, {"rect", {{"pos", {0, -r * 40}}}}, {"children", cells}});
    }
    nlohmann::json root = {{"name", "Grid"}, {"components", {CellFields(0, 0)}}, {"children", rows}};
    root["components"][0]["m_Row"] = "@Row0";
    return root;
}

void Instantiate(benchmark::State& state, bool nested, int objects = 300) {
    // A row is 13 objects (itself and 12 cells) and the root is one more. 300 gives 299 / 13 = 23
    // rows, exactly 300 objects; 3000 rounds down to 230 rows, which is 2991.
    const int rowCount = (objects - 1) / 13;
    Scene scene;
    SceneObject* canvas = scene.CreateRoot("Canvas");
    nlohmann::json cell = {
        {"name", "Cell"}, {"rect", {{"size", {36, 36}}}}, {"components", {CellFields(0, 0)}}};
    // The cell template has no row of its own to point at; the reference comes from the override
    // in Grid.
    cell["components"][0].erase("m_Row");
    AssetResolver::Default().Provide("prefabs", std::make_shared<Template>("BenchCellTemplate", cell));
    const Template grid("Grid", Grid(nested, rowCount));
    for (auto _ : state) {
        SceneObject* made = grid.Instantiate(canvas);
        benchmark::DoNotOptimize(made);
        // Destroying and flushing stay outside the timing, and they keep the scene from growing
        // from one iteration to the next.
        state.PauseTiming();
        SceneObject::Destroy(made);
        scene.FlushDestroyed();
        state.ResumeTiming();
    }
    // The resolver is shared by the process, so the cell template is taken out again for later
    // benchmarks.
    AssetResolver::Default().Clear();
    // Counts the objects really built, not the number asked for, so time per object compares
    // fairly across sizes.
    state.SetItemsProcessed(state.iterations() * (rowCount * 13 + 1));
}

void BM_InstantiateTemplate300(benchmark::State& state) {
    Instantiate(state, false);
}
void BM_InstantiateNestedTemplate300(benchmark::State& state) {
    Instantiate(state, true);
}
void BM_InstantiateTemplateObjects(benchmark::State& state) {
    Instantiate(state, false, static_cast<int>(state.range(0)));
}

}  // namespace

BENCHMARK(BM_InstantiateTemplate300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiateNestedTemplate300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiateTemplateObjects)->Arg(3000)->Arg(30000)->Unit(benchmark::kMillisecond);
