// Templates at run time: every field kind survives instantiate -> capture -> instantiate,
// references point inside the instance, fields are set before OnCreate, nested templates
// with overrides, and broken data is logged naming the template and field.
#include <gtest/gtest.h>

#include "ProbeComponents.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/platform/Log.h"
#include "engine/reflect/AssetResolver.h"
#include "engine/reflect/Template.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// The Probe on the root refers to Panel/Button, which comes later in the text, so its references
// can be resolved only once that part of the tree exists. Panel is inactive and Button's component
// disabled, so both flags have a false value to carry through. m_Icon is left out and must be
// captured as null. The comment at the top is part of the text given to the parser.
constexpr const char* kWindow = R"(
// A window with one of every field kind.
{
  "name": "Window",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
  "components": [
    {"type": "Probe", "m_Count": 5, "m_Speed": 1.5, "m_Flag": true, "m_Label": "hello", "m_Mode": "Walk",
     "m_Offset": [3, 4], "m_Tint": "#336699", "m_Target": "@Panel/Button", "m_Other": "@Panel/Button:ProbeTarget",
     "m_Data": "gamedatas/Notes", "m_Numbers": [1, 2, 3],
     "m_Steps": [{"m_Index": 1, "m_Name": "a", "m_Offset": [1, 1], "m_Ids": [7]}],
     "m_OnClick": [{"m_Target": "@Panel/Button", "m_Component": "ProbeTarget", "m_Method": "TakeInt", "m_Arg": 4},
                   {"m_Target": "@Panel/Button", "m_Method": "Ping"}],
     "m_Level": 3}
  ],
  "children": [
    {"name": "Panel", "active": false,
     "rect": {"pos": [10, 20], "size": [200, 100], "pivot": [0, 1], "scale": [2, 2], "rot": 45},
     "children": [ {"name": "Button", "components": [{"type": "ProbeTarget", "enabled": false, "m_Value": 11}]} ]}
  ]
}
)";

// "@" is the root of the template, so the Probe on Icon points up at Slot's ProbeTarget and not at
// a component of Icon itself.
constexpr const char* kSlot = R"({
  "name": "Slot",
  "components": [{"type": "ProbeTarget", "m_Value": 1}],
  "children": [{"name": "Icon", "components": [{"type": "Probe", "m_Other": "@:ProbeTarget"}]}]
})";

std::shared_ptr<Template> Parse(const std::string& name, const std::string& text) {
    std::string error;
    auto t = Template::Parse(name, text, error);
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot be
    // used in a function that returns one.
    EXPECT_NE(t, nullptr) << error;
    return t;
}

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        // The default resolver is shared by the whole process, so each test fills it afresh and
        // TearDown empties it again. It then knows one text, for "gamedatas/Notes", and one
        // template, for entries that say "template": "Slot".
        AssetResolver::Default().Clear();
        AssetResolver::Default().Provide("gamedatas", std::make_shared<TextAsset>("Notes", "some notes"));
        AssetResolver::Default().Provide("prefabs", Parse("Slot", kSlot));
        canvas = scene.CreateRoot("Canvas");
    }
    void TearDown() override { AssetResolver::Default().Clear(); }

    Scene scene;
    SceneObject* canvas = nullptr;
};

TEST_F(TemplateTest, RoundTripKeepsEveryValue) {
    SceneObject* window = Parse("Window", kWindow)->Instantiate(canvas);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(Log::Contains("Window")) << "no errors expected";
    const nlohmann::json first = Template::Capture(*window);

    const nlohmann::json& probe = first["components"][0];
    EXPECT_EQ(probe["type"], "Probe");
    EXPECT_EQ(probe["m_Count"], 5);
    EXPECT_EQ(probe["m_Speed"], 1.5);
    EXPECT_EQ(probe["m_Flag"], true);
    EXPECT_EQ(probe["m_Mode"], "Walk");
    EXPECT_EQ(probe["m_Offset"], nlohmann::json::parse("[3, 4]"));
    // Six hex digits carry no alpha; the capture writes all eight, with FF for opaque.
    EXPECT_EQ(probe["m_Tint"], "#336699FF");
    // Paths are written from the captured root, not from Canvas, which lets the result be built
    // again elsewhere.
    EXPECT_EQ(probe["m_Target"], "@Panel/Button");
    EXPECT_EQ(probe["m_Other"], "@Panel/Button:ProbeTarget");
    EXPECT_EQ(probe["m_Data"], "gamedatas/Notes");
    EXPECT_EQ(probe["m_Icon"], nullptr);
    EXPECT_EQ(probe["m_Numbers"], nlohmann::json::parse("[1, 2, 3]"));
    EXPECT_EQ(probe["m_Steps"],
              nlohmann::json::parse(R"([{"m_Index": 1, "m_Name": "a", "m_Offset": [1, 1], "m_Ids": [7]}])"));
    EXPECT_EQ(
        probe["m_OnClick"][0],
        nlohmann::json::parse(
            R"({"m_Target": "@Panel/Button", "m_Component": "ProbeTarget", "m_Method": "TakeInt", "m_Arg": 4})"));
    EXPECT_EQ(probe["m_Level"], 3);
    const nlohmann::json& panel = first["children"][0];
    EXPECT_EQ(panel["active"], false);
    EXPECT_EQ(panel["rect"]["pivot"], nlohmann::json::parse("[0, 1]"));
    EXPECT_EQ(panel["rect"]["rot"], 45);
    EXPECT_EQ(panel["children"][0]["components"][0]["enabled"], false);

    // The captured document is itself a template that builds the same tree.
    SceneObject* again = Template("Copy", first).Instantiate(canvas);
    ASSERT_NE(again, nullptr);
    // Equality of the whole documents also covers values not checked one by one above, such as the
    // second click, which has neither a component nor an argument.
    EXPECT_EQ(Template::Capture(*again), first);
}

TEST_F(TemplateTest, ReferencesPointInsideEachInstanceAndAssetsResolve) {
    auto tmpl = Parse("Window", kWindow);
    SceneObject* a = tmpl->Instantiate(canvas);
    SceneObject* b = tmpl->Instantiate(canvas);
    auto* probeB = b->GetComponent<Probe>();
    SceneObject* buttonB = b->Find("Panel/Button");
    ASSERT_NE(buttonB, nullptr);
    EXPECT_EQ(probeB->m_Target.Get(), buttonB);
    EXPECT_EQ(probeB->m_Other.Get(), buttonB->GetComponent<ProbeTarget>());
    EXPECT_NE(a->GetComponent<Probe>()->m_Other.Get(), probeB->m_Other.Get());
    ASSERT_TRUE(probeB->m_Data);
    EXPECT_EQ(probeB->m_Data->Text(), "some notes");

    // The stored clicks reach the button of this instance only.
    for (const MethodCall& call : probeB->m_OnClick) EXPECT_TRUE(call.Invoke());
    // The first click names ProbeTarget and passes 4, the second leaves the component open. Both
    // arrive although Panel is inactive and the component is disabled, so neither flag stops a
    // stored call.
    EXPECT_EQ(buttonB->GetComponent<ProbeTarget>()->m_Calls, (std::vector<std::string>{"int 4", "Ping"}));
    EXPECT_TRUE(a->Find("Panel/Button")->GetComponent<ProbeTarget>()->m_Calls.empty());
}

// Paths resolve as a walk down the tree does: of two siblings with one name the first, "." and
// ".." steps, and a path through the second namesake finds nothing.
TEST_F(TemplateTest, ReferencePathsFollowTheFirstOfSiblingsWithOneName) {
    struct Case {
        const char* reference;
        const char* expected;  // the target's m_Label; empty: no object
    };
    // The first Row has just a Cell, the second a Cell and an Other. "@Row/Other" commits to the
    // first Row and finds nothing there; it does not go back to try the second.
    // "@Row/Cell/../Cell" steps down, up to Row and down again to the same Cell.
    const Case cases[] = {
        {"@Row/Cell", "first"}, {"@Row/./Cell", "first"}, {"@Row/Cell/../Cell", "first"},
        {"@Row/Other", ""},     {"@Row", "row"},          {"@Deep/A/B", "deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        Log::Clear();
        // The reference is spliced into the root's Probe. Each object a row should reach has a
        // Probe with its own label, and the Cell under the second Row has none, which tells the
        // two Cells apart.
        const std::string text =
            std::string(R"({"name": "Root", "components": [{"type": "Probe", "m_Target": ")") + c.reference +
            R"("}], "children": [
            {"name": "Row", "components": [{"type": "Probe", "m_Label": "row"}],
             "children": [{"name": "Cell", "components": [{"type": "Probe", "m_Label": "first"}]}]},
            {"name": "Row", "children": [{"name": "Cell"}, {"name": "Other"}]},
            {"name": "Deep", "children": [{"name": "A", "children": [
                {"name": "B", "components": [{"type": "Probe", "m_Label": "deep"}]}]}]}]})";
        SceneObject* made = Parse("Paths", text)->Instantiate(canvas);
        ASSERT_NE(made, nullptr);
        SceneObject* target = made->GetComponent<Probe>()->m_Target.Get();
        if (*c.expected == '\0') {
            EXPECT_EQ(target, nullptr);
            EXPECT_TRUE(Log::Contains("no object"));
        } else {
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(target->GetComponent<Probe>()->m_Label, c.expected);
        }
    }
}

TEST_F(TemplateTest, FieldsAndReferencesAreSetBeforeOnCreate) {
    SceneObject* window = Parse("Window", kWindow)->Instantiate(canvas);
    auto* probe = window->GetComponent<Probe>();
    // OnCreate copies what it sees, and the copies start at false, -1, false and -1. The 11 is
    // m_Value of Button, two levels below, so values further down the tree are in place before the
    // root's OnCreate runs.
    EXPECT_TRUE(probe->m_Created);
    EXPECT_EQ(probe->m_CountAtCreate, 5);
    EXPECT_TRUE(probe->m_OtherAtCreate);
    EXPECT_EQ(probe->m_OtherValueAtCreate, 11);
}

TEST_F(TemplateTest, NestedTemplatesWithOverrides) {
    // Override keys are paths inside the nested template, with "" for its root; below a path, a
    // component type leads to its fields and active sets the object itself. Slot1 thus goes from
    // m_Value 1 to 5, while Slot2 keeps 1, so an override must not alter the shared template.
    auto outer = Parse("Bag", R"({
      "name": "Bag",
      "components": [{"type": "Probe", "m_Other": "@Slot2:ProbeTarget"}],
      "children": [
        {"template": "Slot", "name": "Slot1", "rect": {"pos": [5, 0]},
         "overrides": {"": {"ProbeTarget": {"m_Value": 5}}, "Icon": {"active": false, "Probe": {"m_Count": 9}}}},
        {"template": "Slot", "name": "Slot2"}
      ]})");
    SceneObject* bag = outer->Instantiate(canvas);
    ASSERT_NE(bag, nullptr);
    SceneObject* slot1 = bag->Find("Slot1");
    SceneObject* slot2 = bag->Find("Slot2");
    ASSERT_TRUE(slot1 && slot2);
    EXPECT_EQ(slot1->Rect().AnchoredPosition(), Vec2(5, 0));
    EXPECT_EQ(slot1->GetComponent<ProbeTarget>()->m_Value, 5);
    EXPECT_EQ(slot2->GetComponent<ProbeTarget>()->m_Value, 1);
    auto* icon1 = slot1->Find("Icon")->GetComponent<Probe>();
    EXPECT_EQ(icon1->m_Count, 9);
    EXPECT_FALSE(slot1->Find("Icon")->ActiveSelf());
    EXPECT_EQ(icon1->m_Other.Get(), slot1->GetComponent<ProbeTarget>());  // "@" of the nested template
    EXPECT_EQ(bag->GetComponent<Probe>()->m_Other.Get(), slot2->GetComponent<ProbeTarget>());
}

TEST_F(TemplateTest, BrokenDataIsLoggedWithTemplateAndFieldAndTheRestIsBuilt) {
    // Broken is not handed to the resolver, yet the entry that nests it is reported as containing
    // itself, so the check goes by the name of the template being built. Nesting would otherwise
    // have no end.
    auto broken = Parse("Broken", R"({
      "name": "Broken",
      "components": [{"type": "Probe", "m_Count": "many", "m_Speed": 2, "m_Data": "gamedatas/Missing"},
                     {"type": "Ghost"}],
      "children": [{"name": "Kept"}, {"template": "Broken"}]
    })");
    SceneObject* made = broken->Instantiate(canvas);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(Log::Contains("template Broken: Broken > Probe.m_Count: expected an int"));
    EXPECT_TRUE(
        Log::Contains("template Broken: Broken > Probe.m_Data: no text \"Missing\" in bundle gamedatas"));
    EXPECT_TRUE(Log::Contains("Broken > components[1].type: unknown component type \"Ghost\""));
    EXPECT_TRUE(Log::Contains("template \"Broken\" contains itself"));
    // m_Speed belongs to the same component as the two refused fields, so a bad value costs that
    // field alone.
    EXPECT_FLOAT_EQ(made->GetComponent<Probe>()->m_Speed, 2.f);
    EXPECT_NE(made->Find("Kept"), nullptr);
}

TEST_F(TemplateTest, TheAssetLoaderParsesTemplatesWithComments) {
    const std::string text = "// comment\n{\"name\": \"Tiny\" /* inline */}";
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    auto asset = std::dynamic_pointer_cast<Template>(
        AssetLoaders::Load(AssetKind::Template, "Tiny", bytes, nlohmann::json::object()));
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->Instantiate(canvas)->Name(), "Tiny");

    // The text breaks off where a value is due. Load answers with null and logs the line at which
    // parsing failed.
    const std::string bad = "{\"name\": ";
    const std::vector<std::uint8_t> badBytes(bad.begin(), bad.end());
    EXPECT_EQ(AssetLoaders::Load(AssetKind::Template, "Bad", badBytes, nlohmann::json::object()), nullptr);
    EXPECT_TRUE(Log::Contains("template Bad: line 1"));
}

}  // namespace
