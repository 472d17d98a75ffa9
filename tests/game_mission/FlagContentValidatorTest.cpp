// The build check of operation flags and hooks: a test chapter declares what it and its template
// record, what it reads and its hooks; one small template is bent a different way per case.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ContentJson.h"
#include "engine/assets/ContentSet.h"
#include "game/mission/ChapterFlags.h"
#include "game/mission/FlagContentValidator.h"
#include "game/mission/MissionBase.h"

namespace {

// Small content sets are built in memory and the validator's errors are compared with expected
// text. The arrays declare one chapter's flags, and its registration block stores them under the
// class name beside the methods that can be called by name. For the main test, Fixture holds the
// changeable pieces of one template, and Check puts them into JSON, runs the validator and returns
// its errors. The remaining tests look at the declared flags themselves and at the events of
// animation clips.
constexpr std::string_view kRecords[] = {"OpenM9Door", "GetM9Key", "WaveM9Flag"};
// OpenM9Window is recorded by the template only: without its operation nothing records it.
constexpr std::string_view kReads[] = {"GetM9Key", "OpenM9Window", "WatchChat9"};
// A hook is a method that an operation calls by name: OpenM9Door under the operation's own name,
// PreGetM9Key with "Pre" in front because the key's operation is delayed. WaveM9Flag has a method
// too but is left out, which one case below depends on.
constexpr std::string_view kHooks[] = {"OpenM9Door", "PreGetM9Key"};
constexpr ChapterFlags kFlags{kRecords, kReads, kHooks};

}  // namespace

// The bodies are empty because these tests look at names: which are registered, which are declared
// and which operations call them.
class FlagFixtureChapter : public MissionBase {
    KEYHOLE_COMPONENT(FlagFixtureChapter)

public:
    void OpenM9Door() {}
    void PreGetM9Key() {}
    void WaveM9Flag() {}  // registered, yet no hook
};
KEYHOLE_REGISTER(FlagFixtureChapter) {
    // The name must match the "type" used in the template, as that is how the declaration is found
    // for it. The entry also carries the path of this source file, which the error for an
    // undeclared flag quotes, so moving the file changes the expected texts.
    ChapterFlagsRegistry::Declare("FlagFixtureChapter", kFlags);
    type.Base<MissionBase>();
    type.Method("OpenM9Door", &FlagFixtureChapter::OpenM9Door);
    type.Method("PreGetM9Key", &FlagFixtureChapter::PreGetM9Key);
    type.Method("WaveM9Flag", &FlagFixtureChapter::WaveM9Flag);
}

namespace {

using engine::AssetKind;
using engine::ContentEntry;
using engine::ContentError;
using engine::ContentSet;

ContentEntry JsonEntry(std::string bundle, std::string name, AssetKind kind, const std::string& text) {
    // The path is built as bundle/name.json, and the expected errors begin with it.
    ContentEntry entry{bundle, name, kind, bundle + "/" + name + ".json"};
    std::string where, error;
    entry.hasJson = engine::ContentJson::Parse(text, true, entry.json, where, error);
    // Not fatal: a badly spliced snippet is reported with its place and reason, and the entry is
    // still returned.
    EXPECT_TRUE(entry.hasJson) << where << ": " << error;
    return entry;
}

// The fixture chapter: door (hooked), delayed key pick-up (its "Pre" hook), a window that slides.
struct Fixture {
    // door, key and condition are bare names put between quotes, while window and extra are whole
    // component objects placed inside an array. Those two can therefore hold several components,
    // or even close the object and begin another.
    std::string door = "OpenM9Door";
    std::string key = "GetM9Key";
    std::string window = R"({"type": "MoveItem", "m_OperationName": "OpenM9Window"})";
    // A component without any flag, so the untouched fixture adds nothing to check here.
    std::string extra = R"({"type": "Image"})";
    std::string condition = "OpenM9Door,GetM9Key";
};

std::vector<ContentError> Check(const Fixture& f) {
    ContentSet set;
    std::vector<ContentError> errors;
    // Chat 9 is what makes WatchChat9 count as recorded. The class reads that flag, and no
    // operation in the template records it.
    set.Add(JsonEntry("gamedatas", "Chats", AssetKind::Text, R"({"Infos":[{"Texts":["9","1"]}]})"), errors);
    set.Add(JsonEntry("gamedatas", "TipConfig", AssetKind::Text,
                      R"({"tipConfig":[{"ID":"9_1","Condition":")" + f.condition + R"("}]})"),
            errors);
    // The order of the children is fixed, Door 0, Key 1, Window 2 and Extra 3, and the expected
    // errors refer to them by these indexes. The key's delay is written here and so applies
    // whatever name a case gives it.
    const std::string chapter = R"({"name": "Mission9", "components": [{"type": "FlagFixtureChapter"}],
        "children": [
          {"name": "Door", "components": [{"type": "GetOrSetItem", "m_OperationName": ")" +
                                f.door + R"("}]},
          {"name": "Key", "components": [{"type": "GetOrSetItem", "m_OperationName": ")" +
                                f.key + R"(", "m_DelayStart": 1.5}]},
          {"name": "Window", "components": [)" +
                                f.window + R"(]},
          {"name": "Extra", "components": [)" +
                                f.extra + R"(]}]})";
    set.Add(JsonEntry("prefabs", "Mission9", AssetKind::Template, chapter), errors);
    // Checked before the validator adds to the same list, so that errors from building the set are
    // not taken for its findings.
    EXPECT_TRUE(errors.empty());
    FlagContentValidator::Check(set, errors);
    return errors;
}

TEST(FlagContentValidatorTest, TemplatesSkipsAndHintsNameOnlyDeclaredAndRecordedFlags) {
    struct Case {
        const char* what;
        Fixture fixture;
        std::vector<std::string> errors;  // each found in one error, in order
    };
    std::vector<Case> cases;
    // The baseline: the unchanged fixture must give no error, so whatever a later case reports
    // comes from the piece it changed.
    cases.push_back({"as declared", {}, {}});
    {
        Fixture f;
        f.door = "OpenM9Dor";  // the misspelt operation: undeclared, and the door's hook never runs
        // Two errors from one wrong letter. The hint condition still names OpenM9Door, yet that
        // adds no third one, because the class lists the flag among its records.
        cases.push_back(
            {"misspelt flag in the template",
             f,
             {"prefabs/Mission9.json: children[0].components[0].m_OperationName: flag \"OpenM9Dor\" is "
              "declared by no class of this template (FlagFixtureChapter); declare it in "
              "tests/game_mission/FlagContentValidatorTest.cpp",
              "prefabs/Mission9.json: components[0]: hook \"OpenM9Door\" of FlagFixtureChapter is "
              "called by no operation in this template"}});
    }
    {
        Fixture f;
        f.window = R"({"type": "Image"})";  // the class reads a flag nothing records any more
        // The error points at the source file and not at a template, since the read is declared by
        // the class.
        cases.push_back(
            {"read flag nobody records",
             f,
             {"FlagContentValidatorTest.cpp: FlagFixtureChapter reads: flag \"OpenM9Window\" is read "
              "but nothing records it"}});
    }
    {
        Fixture f;
        // The field waits for a flag and does not record one, so the wrong name is reported as
        // unrecorded; the same mistake in m_OperationName is reported as undeclared.
        f.extra = R"({"type": "ComponentSkip", "SkipID": "M9", "m_NeedPreOperation": "GetM9Kye"})";
        cases.push_back(
            {"skip waits for an unrecorded flag",
             f,
             {"prefabs/Mission9.json: children[3].components[0].m_NeedPreOperation: flag \"GetM9Kye\" "
              "is read but nothing records it"}});
    }
    {
        Fixture f;
        // Two components for one array. The object is called Extra, and with PopBase on it that
        // name counts as recorded, which satisfies the skip waiting for it.
        f.extra =
            R"({"type": "PopBase"}, {"type": "ComponentSkip", "SkipID": "M9", "m_NeedPreOperation": "Extra"})";
        f.condition = "OpenM9Door,WatchChat9";
        cases.push_back({"a popup's seen flag and a saved chat count as recorded", f, {}});
    }
    {
        Fixture f;
        // The condition is split at its commas: the first name is fine, and only the second gives
        // an error.
        f.condition = "OpenM9Door,GetM9Kee";
        cases.push_back({"hint condition names an unrecorded flag",
                         f,
                         {"gamedatas/TipConfig.json: tipConfig[0].Condition: flag \"GetM9Kee\" is read but "
                          "nothing records it"}});
    }
    {
        Fixture f;
        // The text closes the Extra object, opens a fifth child and leaves that child's component
        // array open for the ending that Check appends. Hence the index 4 in the expected path. No
        // template called Slot is in the set, and that alone raises no error here.
        f.extra =
            R"({"type": "Image"}]}, {"name": "Slot", "template": "Slot", "overrides": {"": {"GetOrSetItem": {"m_OperationName": "GetM9Kye"}}}, "components": [{"type": "Image"})";
        cases.push_back(
            {"misspelt flag in a nested template's override",
             f,
             {"children[4].overrides..GetOrSetItem.m_OperationName: flag \"GetM9Kye\" is declared by "
              "no class"}});
    }
    {
        Fixture f;
        // The flag itself is declared as recorded, so its name is accepted. What fails is the
        // call: the class has a registered method of that name which is missing from kHooks.
        f.extra = R"({"type": "GetOrSetItem", "m_OperationName": "WaveM9Flag"})";
        cases.push_back({"an operation calls an undeclared method by name",
                         f,
                         {"children[3].components[0].m_OperationName: the operation calls "
                          "FlagFixtureChapter.WaveM9Flag by name, which is not a declared hook"}});
    }
    {
        Fixture f;
        f.key = "OpenM9Window";  // undelayed and under another name: the "Pre" hook loses its caller
        // The key's operation now records OpenM9Window, so the window can go without leaving the
        // class's read unrecorded. That keeps the case down to the one error about the hook.
        f.window = R"({"type": "Image"})";
        cases.push_back({"declared hook without a caller",
                         f,
                         {"hook \"PreGetM9Key\" of FlagFixtureChapter is called by no operation"}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ContentError> errors = Check(c.fixture);
        // Fatal, because the loop below uses one index for both lists. Equal sizes also mean that
        // an unexpected extra error fails the case, not just a missing one.
        ASSERT_EQ(errors.size(), c.errors.size()) << (errors.empty() ? "" : errors.front().ToString());
        for (std::size_t i = 0; i < errors.size(); ++i)
            EXPECT_NE(errors[i].ToString().find(c.errors[i]), std::string::npos) << errors[i].ToString();
    }
}

// Flag() finds only declared names (a misspelt one is a compile error, so it cannot be shown
// here); what it hands out is the declared text.
TEST(FlagContentValidatorTest, DeclaredFlagsCarryTheirNameAndAreRegistered) {
    // Being constexpr, the lookup runs while compiling, so this line already proves that the name
    // is declared.
    constexpr OperationFlag door = kFlags.Flag("OpenM9Door");
    constexpr OperationFlag chat = kFlags.Flag("WatchChat9");
    EXPECT_EQ(door.Name(), "OpenM9Door");
    EXPECT_EQ(chat.Text(), "WatchChat9");
    const ChapterFlagsEntry* entry = ChapterFlagsRegistry::Find("FlagFixtureChapter");
    // Stops here on a missing entry, since the next check reads through the pointer.
    ASSERT_NE(entry, nullptr);
    // Searched for and not compared whole, because the recorded path may have folders in front of
    // it.
    EXPECT_EQ(entry->sourceFile.find("tests/game_mission/FlagContentValidatorTest.cpp") != std::string::npos,
              true)
        << entry->sourceFile;
    // The real chapters of the game must have declarations as well; null means that nothing was
    // declared under that class name.
    for (const char* chapter : {"Mission1", "Mission2", "Mission3", "Mission4", "Mission5"})
        EXPECT_NE(ChapterFlagsRegistry::Find(chapter), nullptr) << chapter;
}

}  // namespace

namespace {

// An animation's events go by name to the components of its object.
TEST(FlagContentValidatorTest, ClipEventsNameAMethodOfTheAnimatedObject) {
    // Anim1 is a method of the AnimationEvent component on the same object, while no component
    // there has Anim9. The flag tells whether an error is expected.
    for (const auto& [method, error] : {std::pair<std::string, bool>{"Anim1", false}, {"Anim9", true}}) {
        SCOPED_TRACE(method);
        ContentSet set;
        std::vector<ContentError> errors;
        set.Add(
            JsonEntry("prefabs", "AnimClip_Story", AssetKind::Text,
                      R"({"length": 1, "tracks": [], "events": [{"t": 1, "method": ")" + method + R"("}]})"),
            errors);
        // The clip is named as bundle/name, which matches the entry added above. The event's
        // method is looked for on all components of the object that plays the clip, here
        // AnimationEvent at index 0.
        set.Add(JsonEntry("prefabs", "Story", AssetKind::Template,
                          R"({"name": "Story", "components": [{"type": "AnimationEvent"},
                              {"type": "Animation", "m_Clip": "prefabs/AnimClip_Story"}]})"),
                errors);
        FlagContentValidator::Check(set, errors);
        // Fatal, so errors[0] is read only when it exists.
        ASSERT_EQ(errors.size(), error ? 1u : 0u);
        if (error) {
            // Compared as a whole, unlike the partial matches of the main test, so any change of
            // wording shows up here.
            EXPECT_EQ(errors[0].ToString(),
                      "prefabs/Story.json: components[1].m_Clip: the clip AnimClip_Story calls "
                      "\"Anim9\", which no component on this object has");
        }
    }
}

}  // namespace
