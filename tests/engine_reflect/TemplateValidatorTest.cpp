// The bundle builder's template check: each kind of fault gives one error naming the file
// and the field path; a good template gives none; nested templates are checked through.
#include <gtest/gtest.h>

#include "ProbeComponents.h"
#include "engine/assets/ContentSet.h"
#include "engine/assets/ContentValidators.h"
#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TemplateValidator.h"

using namespace engine;

namespace {

// Builds a content entry in memory, with the file name serving just as the text that errors quote.
// Malformed JSON in a test's literal makes parse throw, so a typo fails that test at once.
ContentEntry Entry(std::string bundle, std::string name, AssetKind kind, std::string file,
                   const char* json = nullptr) {
    ContentEntry e;
    e.bundle = std::move(bundle);
    e.name = std::move(name);
    e.kind = kind;
    e.file = std::move(file);
    // hasJson and json are set together. Sprites and texts pass no JSON, so for them both members
    // keep their defaults.
    if (json) {
        e.hasJson = true;
        e.json = nlohmann::json::parse(json);
    }
    return e;
}

// Holds one small content set that the tests validate against. The text ID check is set through a
// static function and so outlives a fixture object, which is why it is cleared after each test.
class TemplateValidatorTest : public ::testing::Test {
protected:
    // Puts one asset of each kind in place: a sprite, a text and a template, Slot, whose child
    // Icon carries a Probe. The expected messages below depend on these names and bundles, so
    // renaming one changes which cases pass.
    void SetUp() override {
        std::vector<ContentError> errors;
        content.Add(Entry("textures", "BagSlot", AssetKind::Sprite, "textures/BagSlot.svg"), errors);
        content.Add(Entry("gamedatas", "Notes", AssetKind::Text, "gamedatas/Notes.json"), errors);
        content.Add(Entry("prefabs", "Slot", AssetKind::Template, "prefabs/Slot.json", R"({
            "name": "Slot", "components": [{"type": "ProbeTarget"}],
            "children": [{"name": "Icon", "components": [{"type": "Probe", "m_Icon": "BagSlot"}]}]})"),
                    errors);
        // A fatal failure here makes the test framework skip the test body, so no case runs
        // against a half-filled set.
        ASSERT_TRUE(errors.empty());
    }
    // Without this, a check installed by one test would also judge the text IDs of the next.
    void TearDown() override { TemplateValidator::SetTextIdCheck(nullptr); }

    // The "Case" template: a Probe on the root whose fields are `probe`, a panel with a button,
    // and `extra` appended to the root's children.
    std::vector<ContentError> Check(const std::string& probe, const std::string& extra = "",
                                    const std::string& moreComponents = "") {
        // The separators differ by argument. A comma is put before probe and extra when they are
        // not empty, while moreComponents must bring its own leading comma. With probe `"m_Count":
        // "x"` the first component becomes {"type": "Probe", "m_Count": "x"}.
        const std::string text = R"({"name": "Case", "components": [{"type": "Probe")" +
                                 (probe.empty() ? "" : ", " + probe) + "}" + moreComponents +
                                 R"(], "children": [{"name": "Panel", "children": [{"name": "Button",
                                 "components": [{"type": "ProbeTarget"}]}]})" +
                                 (extra.empty() ? "" : ", " + extra) + "]}";
        std::vector<ContentError> errors;
        // The file name and template name given here are what errors start with:
        // "prefabs/Case.json: Case > ...".
        TemplateValidator::Validate("prefabs/Case.json", "Case", nlohmann::json::parse(text), content,
                                    errors);
        return errors;
    }

    ContentSet content;
};

// Uses the accepted spellings side by side: a reference with and without a component name, an
// asset with and without its bundle, and a listener with and without m_Component. The nested Slot
// overrides a field of its child Icon, so checking must follow the path into the other template.
TEST_F(TemplateValidatorTest, AGoodTemplateHasNoErrors) {
    const auto errors =
        Check(R"("m_Count": 2, "m_Target": "@Panel/Button", "m_Other": "@Panel/Button:ProbeTarget",
        "m_Icon": "textures/BagSlot", "m_Data": "Notes", "m_Mode": "Run",
        "m_OnClick": [{"m_Target": "@Panel/Button", "m_Component": "ProbeTarget", "m_Method": "TakeInt", "m_Arg": 2},
                      {"m_Target": "@Panel/Button", "m_Method": "Ping"}])",
              R"({"template": "Slot", "name": "Slot1", "overrides": {"Icon": {"Probe": {"m_Count": 3}}}})");
    // Reports each error's text instead of a bare count, so a failure shows what was wrongly
    // refused.
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
}

TEST_F(TemplateValidatorTest, EachFaultNamesFileAndField) {
    // One fault per row. The probe, extra and components strings go to Check, and a string left
    // empty adds nothing to the template.
    struct Case {
        const char* what;
        std::string probe, extra, components, expected;
    };
    // List positions in the expected paths count from zero. In the unknown type row the extra
    // component follows the Probe, so it is components[1], and the first listener is m_OnClick[0].
    // A nested template with no name of its own appears under the template's name, as in
    // Case/Slot.
    const Case cases[] = {
        {"missing object path", R"("m_Target": "@Panel/Nope")", "", "",
         "prefabs/Case.json: Case > Probe.m_Target: no object \"Panel/Nope\" in the template"},
        {"unknown field", R"("m_Nope": 1)", "", "",
         "prefabs/Case.json: Case > Probe.m_Nope: unknown field \"m_Nope\" of Probe"},
        {"unknown method", R"("m_OnClick": [{"m_Target": "@Panel/Button", "m_Method": "Fly"}])", "", "",
         "prefabs/Case.json: Case > Probe.m_OnClick[0].m_Method: unknown method \"Fly\": no component of "
         "Button has it"},
        {"unknown method on a named component",
         R"("m_OnClick": [{"m_Target": "@Panel/Button", "m_Component": "ProbeTarget", "m_Method": "Fly"}])",
         "", "", "Case > Probe.m_OnClick[0].m_Method: unknown method \"Fly\" on ProbeTarget"},
        {"argument that does not fit",
         R"("m_OnClick": [{"m_Target": "@", "m_Component": "Probe", "m_Method": "Ping"}])", "",
         R"(, {"type": "ProbeTarget"})",
         "Case > Probe.m_OnClick[0].m_Method: unknown method \"Ping\" on Probe"},
        {"bad argument",
         R"("m_OnClick": [{"m_Target": "@Panel/Button", "m_Method": "TakeInt", "m_Arg": "abc"}])", "", "",
         "Case > Probe.m_OnClick[0].m_Method: TakeInt takes an int, not string \"abc\""},
        {"missing sprite", R"("m_Icon": "Missing")", "", "",
         "prefabs/Case.json: Case > Probe.m_Icon: no sprite \"Missing\" in bundle textures"},
        {"asset of another kind", R"("m_Data": "textures/BagSlot")", "", "",
         "Case > Probe.m_Data: no text \"BagSlot\" in bundle textures"},
        {"unknown type", "", "", R"(, {"type": "Nope"})",
         "prefabs/Case.json: Case > components[1].type: unknown component type \"Nope\""},
        {"missing component", R"("m_Other": "@Panel:ProbeTarget")", "", "",
         "Case > Probe.m_Other: object \"@Panel\" has no ProbeTarget"},
        {"wrong kind", R"("m_Count": "x")", "", "", "Case > Probe.m_Count: expected an int, found string"},
        {"unknown enum value", R"("m_Mode": "Fly")", "", "",
         "Case > Probe.m_Mode: unknown value \"Fly\" for ProbeMode"},
        {"scene path", R"("m_Target": "Canvas/X")", "", "",
         "Case > Probe.m_Target: references in templates start with @"},
        {"missing template", "", R"({"template": "Nope", "name": "N"})", "",
         "Case/N > template: no template \"Nope\" in bundle prefabs"},
        {"missing override path", "", R"({"template": "Slot", "overrides": {"Nope": {}}})", "",
         "Case/Slot > overrides.Nope: no object \"Nope\" in the nested template"},
        {"override field", "",
         R"({"template": "Slot", "name": "S", "overrides": {"Icon": {"Probe": {"m_Icon": "Gone"}}}})", "",
         "prefabs/Case.json: Case/S > overrides.Icon.Probe.m_Icon: no sprite \"Gone\" in bundle textures"},
        {"unknown object key", "", R"({"name": "X", "colour": 1})", "",
         "Case/X > colour: unknown key \"colour\""},
        {"bad rect", "", R"({"name": "X", "rect": {"pos": [1]}})", "",
         "Case/X > rect.pos: expected a vector [x, y]"},
    };
    for (const Case& c : cases) {
        const auto errors = Check(c.probe, c.extra, c.components);
        // Exactly one error is required, so a fault that sets off follow-up errors fails too.
        // Being an ASSERT, it ends the test at the first such row and keeps errors[0] below from
        // being read on an empty list.
        ASSERT_EQ(errors.size(), 1u) << c.what << (errors.empty() ? "" : ": " + errors[0].ToString());
        // A substring match lets rows leave out the file name where another row already covers it.
        EXPECT_NE(errors[0].ToString().find(c.expected), std::string::npos)
            << c.what << "\n  got:    " << errors[0].ToString() << "\n  wanted: " << c.expected;
    }
}

// With no check installed any text ID passes, which the first line shows. Once a check is set, its
// answer decides.
TEST_F(TemplateValidatorTest, TextIdsAreCheckedOnceATableIsKnown) {
    EXPECT_TRUE(Check(R"("m_Title": "TXT_ANY")").empty());
    // The lambda stands for a text table with the single ID TXT_OK. It stays installed until
    // TearDown.
    TemplateValidator::SetTextIdCheck([](const ContentSet&, std::string_view id) { return id == "TXT_OK"; });
    EXPECT_TRUE(Check(R"("m_Title": "TXT_OK")").empty());
    const auto errors = Check(R"("m_Title": "TXT_BAD")");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(), "prefabs/Case.json: Case > Probe.m_Title: unknown text ID \"TXT_BAD\"");
}

// Adds four templates to the fixture's Slot and runs the registered validators over the whole set,
// instead of calling Validate on a single template.
TEST_F(TemplateValidatorTest, RegisteredCheckCoversEveryTemplateOnceAndRefusesCycles) {
    std::vector<ContentError> errors;
    // The fault lies in the override and not in Slot, so the error belongs to Bad.json, with the
    // path running through Bad/Slot.
    content.Add(
        Entry(
            "prefabs", "Bad", AssetKind::Template, "prefabs/Bad.json",
            R"({"name": "Bad", "children": [{"template": "Slot", "overrides": {"Icon": {"Probe": {"m_Count": "x"}}}}]})"),
        errors);
    content.Add(Entry("prefabs", "Broken", AssetKind::Template, "prefabs/Broken.json",
                      R"({"name": "Broken", "components": [{"type": "Probe", "m_Icon": "Gone"}]})"),
                errors);
    // This template has no fault of its own. It nests Broken, and the expected list has no line
    // for it, so Broken's fault is reported once, under its own file.
    content.Add(Entry("prefabs", "UsesBroken", AssetKind::Template, "prefabs/UsesBroken.json",
                      R"({"name": "UsesBroken", "children": [{"template": "Broken"}]})"),
                errors);
    // A template that nests itself has no end to expand. The check must stop with an error instead
    // of descending for ever.
    content.Add(Entry("prefabs", "Loop", AssetKind::Template, "prefabs/Loop.json",
                      R"({"name": "Loop", "children": [{"template": "Loop"}]})"),
                errors);
    // Add accepts templates with faults inside; they come to light when the validators run.
    ASSERT_TRUE(errors.empty());
    ContentValidators::RunAll(content, errors);
    std::vector<std::string> texts;
    for (const auto& e : errors) texts.push_back(e.ToString());
    // Comparing whole lists fixes the order and the number of errors as well as their text, so a
    // duplicate report fails here.
    EXPECT_EQ(
        texts,
        (std::vector<std::string>{
            "prefabs/Bad.json: Bad/Slot > overrides.Icon.Probe.m_Count: expected an int, found string \"x\"",
            "prefabs/Broken.json: Broken > Probe.m_Icon: no sprite \"Gone\" in bundle textures",
            "prefabs/Loop.json: Loop/Loop > template: template \"Loop\" contains itself",
        }));
}

}  // namespace

namespace {

// Component checks run once the tree is complete: a reference to a later sibling is already set,
// a derived type gets its base's check, and a read-only field cannot be written from data.
TEST_F(TemplateValidatorTest, ComponentChecksSeeTheWholeTreeAndReadOnlyFieldsRefuseData) {
    // fields is the JSON placed after the component's type, and type picks the base or the derived
    // component.
    struct Case {
        std::string fields;
        const char* type;
        std::vector<std::string> expected;  // error messages, in order
    };
    // Equal bounds are allowed: the third row has 0 and 0 and is told just about the missing peer.
    // The second row has 3 above 2 on the derived type and gets the base's message. The last row
    // sets a read-only field and must yield that one error.
    const std::vector<Case> cases{
        {R"("m_Min": 1, "m_Max": 2, "m_Peer": "@Later:ProbeTarget")", "ProbeChecked", {}},
        {R"("m_Min": 3, "m_Max": 2, "m_Peer": "@Later:ProbeTarget")",
         "ProbeCheckedChild",
         {"m_Min is above m_Max"}},
        {R"("m_Min": 0, "m_Max": 0)", "ProbeChecked", {"m_Peer names nothing"}},
        {R"("m_Peer": "@Later:ProbeTarget", "m_Sum": 4)",
         "ProbeChecked",
         {"read-only: set while the game runs, not from data"}},
    };
    for (const Case& c : cases) {
        // The first piece is wrapped in std::string because c.type is a plain char pointer, and
        // two pointers cannot be joined with +.
        const std::string text =
            std::string(R"({"name": "Case", "components": [{"type": ")") + c.type + R"(", )" + c.fields +
            R"(}], "children": [{"name": "Later", "components": [{"type": "ProbeTarget"}]}]})";
        std::vector<ContentError> errors;
        TemplateValidator::Validate("prefabs/Case.json", "Case", nlohmann::json::parse(text), content,
                                    errors);
        std::vector<std::string> messages;
        // Just the message part is compared, without the field path; the file is checked
        // separately below.
        for (const ContentError& e : errors) messages.push_back(e.message);
        EXPECT_EQ(messages, c.expected) << c.fields;
        for (const ContentError& e : errors) EXPECT_EQ(e.file, "prefabs/Case.json");
    }
}

}  // namespace
