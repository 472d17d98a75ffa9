// Field access by name, calls by name (argument conversion, missing methods), method calls
// stored in data, SendMessage and the platform's message delivery.
#include <gtest/gtest.h>

#include "ProbeComponents.h"
#include "engine/app/MessageDelivery.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class ReflectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The log is static and outlives each test, so it starts empty here; a line left by an
        // earlier test could otherwise satisfy a Log::Contains check.
        Log::Clear();
    }
    Scene scene;
};

TEST_F(ReflectTest, ComponentsAreCreatedByTypeNameAndNamedAfterTheirClass) {
    auto made = reflect::CreateComponent("ProbeChild");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->TypeName(), "ProbeChild");
    EXPECT_NE(dynamic_cast<ProbeChild*>(made.get()), nullptr);
    EXPECT_EQ(reflect::CreateComponent("NoSuchThing"), nullptr);
    EXPECT_TRUE(Log::Contains("no component type named \"NoSuchThing\""));
}

// Child and its ProbeTarget exist before the fields are set, because Set resolves a reference at
// once and fails when the object is missing. The members read directly show what was stored, and
// Get shows the form in which it is written out again.
TEST_F(ReflectTest, SetAndGetEveryKindByName) {
    SceneObject* root = scene.CreateRoot("Root");
    SceneObject* child = root->CreateChild("Child");
    auto* other = child->AddComponent<ProbeTarget>();
    auto* probe = root->AddComponent<Probe>();

    EXPECT_TRUE(reflect::Set(*probe, "m_Count", 7));
    EXPECT_TRUE(reflect::Set(*probe, "m_Speed", 2.5));
    EXPECT_TRUE(reflect::Set(*probe, "m_Mode", "Run"));
    EXPECT_TRUE(reflect::Set(*probe, "m_Tint", "#FF000080"));
    EXPECT_TRUE(reflect::Set(*probe, "m_Offset", nlohmann::json::array({1, -2})));
    EXPECT_TRUE(reflect::Set(*probe, "m_Target", "@Child"));
    EXPECT_TRUE(reflect::Set(*probe, "m_Other", "@Child:ProbeTarget"));
    EXPECT_TRUE(
        reflect::Set(*probe, "m_Steps", nlohmann::json::parse(R"([{"m_Index": 2, "m_Ids": [4, 5]}])")));
    EXPECT_TRUE(reflect::Set(*probe, "m_Level", -3));  // through the setter, which clamps

    EXPECT_EQ(probe->m_Count, 7);
    EXPECT_FLOAT_EQ(probe->m_Speed, 2.5f);
    EXPECT_EQ(probe->m_Mode, ProbeMode::Run);
    // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(probe->m_Tint.a, 128.f / 255.f, 1e-6);
    EXPECT_EQ(probe->m_Offset, Vec2(1, -2));
    EXPECT_EQ(probe->m_Target.Get(), child);
    EXPECT_EQ(probe->m_Other.Get(), other);
    ASSERT_EQ(probe->m_Steps.size(), 1u);
    EXPECT_EQ(probe->m_Steps[0].m_Ids, (std::vector<int>{4, 5}));
    // m_Level starts at 1 and SetLevel turns a value below 0 into 0, so 0 here rules out both an
    // untouched field and a raw -3.
    EXPECT_EQ(probe->Level(), 0);

    EXPECT_EQ(reflect::Get(*probe, "m_Mode"), nlohmann::json("Run"));
    EXPECT_EQ(reflect::Get(*probe, "m_Tint"), nlohmann::json("#FF000080"));
    // Get is given no base object, so the reference comes back as a path from the root; Describe
    // below is given root as the base and shortens it to the "@" form.
    EXPECT_EQ(reflect::Get(*probe, "m_Other"), nlohmann::json("Root/Child:ProbeTarget"));
    EXPECT_FALSE(reflect::Get(*probe, "m_Nope").has_value());

    const nlohmann::json described = reflect::Describe(*probe, root);
    EXPECT_EQ(described["type"], "Probe");
    EXPECT_EQ(described["m_Target"], "@Child");
    EXPECT_EQ(described["m_Steps"][0]["m_Index"], 2);
}

TEST_F(ReflectTest, SetWorksOnAComponentNotYetOnAnObject) {
    // The component lives on the stack with no object around it. Plain values need no tree, so
    // m_Count can be set; a reference needs one to search.
    Probe loose;
    EXPECT_TRUE(reflect::Set(loose, "m_Count", 3));
    EXPECT_EQ(loose.m_Count, 3);
    EXPECT_FALSE(reflect::Set(loose, "m_Target", "@Child"));  // nothing to resolve against, and no crash
    EXPECT_FALSE(reflect::Set(loose, "m_Nope", 1));
    EXPECT_TRUE(Log::Contains("(unattached)"));
}

TEST_F(ReflectTest, SetRefusesWhatDoesNotFitAndKeepsTheOldValue) {
    auto* probe = scene.CreateRoot("Root")->AddComponent<Probe>();
    probe->m_Count = 3;
    struct Case {
        const char* field;
        nlohmann::json value;
        const char* message;
    };
    // 1e12 is a whole number but exceeds the largest 32-bit int, 2147483647, so it is refused
    // rather than cut short. "@" with nothing after it stands for Root here: the Probe there is
    // found, but m_Other holds a ProbeTarget. The m_Steps row shows that an unknown key is refused
    // inside a nested record as well.
    const Case cases[] = {
        {"m_Count", "three", "expected an int"},
        {"m_Count", 1e12, "expected an int"},
        {"m_Mode", "Fly", "unknown value \"Fly\" for ProbeMode (Idle, Walk, Run)"},
        {"m_Tint", "#12", "expected a colour"},
        {"m_Target", "@Missing", "no object \"Missing\""},
        {"m_Other", "@:Probe", "Probe on \"@\" is not a ProbeTarget"},
        {"m_Steps", nlohmann::json::parse(R"([{"m_Bad": 1}])"), "unknown field \"m_Bad\" in ProbeStep"},
        {"m_Nope", 1, "has no field m_Nope"},
    };
    for (const Case& c : cases) {
        // Two rows expect the same text, so the log is emptied for each row to tie the message to
        // its own call.
        Log::Clear();
        EXPECT_FALSE(reflect::Set(*probe, c.field, c.value)) << c.field;
        EXPECT_TRUE(Log::Contains(c.message)) << c.field << ": wanted " << c.message;
    }
    EXPECT_EQ(probe->m_Count, 3);
}

TEST_F(ReflectTest, InvokeConvertsArgumentsWhereSensible) {
    auto* target = scene.CreateRoot("Root")->AddComponent<ProbeTarget>();
    struct Case {
        const char* method;
        MethodArg arg;
        bool ok;
        const char* call;
    };
    // "12" becomes 12 but "12x" is refused, and 1 becomes true but 7 is refused. An empty text
    // counts as no argument for Ping, while 3 does not. The float row reads 2.000000 because
    // std::to_string writes six decimals. Rows that must fail have a null call, which the loop
    // does not read.
    const Case cases[] = {
        {"Ping", {}, true, "Ping"},
        {"Ping", std::string(), true, "Ping"},  // platform messages always carry a text
        {"TakeInt", 4, true, "int 4"},
        {"TakeInt", std::string("12"), true, "int 12"},
        {"TakeFloat", 2, true, "float 2.000000"},
        {"TakeBool", 1, true, "bool true"},
        {"TakeString", 5, true, "string 5"},
        {"TakeString", std::string("hi"), true, "string hi"},
        {"Ping", 3, false, nullptr},
        {"TakeInt", {}, false, nullptr},
        {"TakeInt", std::string("12x"), false, nullptr},
        {"TakeBool", 7, false, nullptr},
        {"Missing", {}, false, nullptr},
    };
    for (const Case& c : cases) {
        target->m_Calls.clear();
        Log::Clear();
        EXPECT_EQ(reflect::Invoke(*target, c.method, c.arg), c.ok)
            << c.method << " " << reflect::DescribeArg(c.arg);
        if (c.ok) {
            ASSERT_EQ(target->m_Calls.size(), 1u) << c.method;
            EXPECT_EQ(target->m_Calls[0], c.call);
        } else {
            EXPECT_TRUE(target->m_Calls.empty()) << c.method;
            EXPECT_TRUE(Log::Contains(c.method)) << "the error names " << c.method;
        }
    }
}

TEST_F(ReflectTest, DerivedTypesInheritFieldsAndMethods) {
    auto* child = scene.CreateRoot("Root")->AddComponent<ProbeChild>();
    EXPECT_TRUE(reflect::Set(*child, "m_Value", 9));
    EXPECT_TRUE(reflect::Set(*child, "m_Extra", 0.5));
    EXPECT_EQ(child->m_Value, 9);
    EXPECT_TRUE(reflect::HasMethod(*child, "TakeInt"));
    EXPECT_TRUE(reflect::Invoke(*child, "TakeInt", 2));
    EXPECT_EQ(child->m_Calls.back(), "int 2");
    ASSERT_NE(reflect::TypeOf(*child), nullptr);
    EXPECT_TRUE(reflect::TypeOf(*child)->IsA("ProbeTarget"));
}

TEST_F(ReflectTest, MethodCallInvokesTheNamedComponentOrEveryComponentWithTheMethod) {
    SceneObject* root = scene.CreateRoot("Root");
    auto* first = root->AddComponent<ProbeTarget>();
    auto* second = root->AddComponent<ProbeChild>();

    // The braces fill target, component, method and argument in that order. Naming ProbeChild
    // leaves out first, although both components have TakeString.
    MethodCall onlyChild{root, "ProbeChild", "TakeString", std::string("a")};
    EXPECT_TRUE(onlyChild.Invoke());
    EXPECT_TRUE(first->m_Calls.empty());
    EXPECT_EQ(second->m_Calls, (std::vector<std::string>{"string a"}));

    // An empty component name means each component on the object that has the method, so both
    // record the call.
    MethodCall everyone{root, "", "TakeInt", 3};
    EXPECT_TRUE(everyone.Invoke());
    EXPECT_EQ(first->m_Calls, (std::vector<std::string>{"int 3"}));
    EXPECT_EQ(second->m_Calls.back(), "int 3");

    MethodCall none{root, "", "Ping", {}};
    EXPECT_TRUE(none.Invoke());
    EXPECT_EQ(first->m_Calls.back(), "Ping");

    Log::Clear();
    EXPECT_FALSE((MethodCall{root, "Probe", "Ping", {}}).Invoke());
    EXPECT_TRUE(Log::Contains("has no Probe"));
    EXPECT_FALSE((MethodCall{root, "", "Nope", {}}).Invoke());
    EXPECT_TRUE(Log::Contains("message Nope to Root: no component there takes it"));

    MethodCall dangling{root->CreateChild("Gone"), "", "Ping", {}};
    // The call still holds its reference when the object goes. Flushing the scene before Invoke
    // completes the removal, and the reference must then read as gone instead of leading to freed
    // memory.
    SceneObject::Destroy(dangling.m_Target.Get());
    scene.FlushDestroyed();
    Log::Clear();
    EXPECT_FALSE(dangling.Invoke());
    EXPECT_TRUE(Log::Contains("the target object is gone"));
}

TEST_F(ReflectTest, SendMessageCallsEveryComponentAndReportsABadArgument) {
    SceneObject* root = scene.CreateRoot("Root");
    root->AddComponent<ProbeTarget>();
    root->AddComponent<ProbeTarget>();
    EXPECT_TRUE(SendMessage(*root, "TakeString", std::string("x")));
    EXPECT_EQ(root->GetComponent<ProbeTarget>()->m_Calls, (std::vector<std::string>{"string x"}));
    Log::Clear();
    EXPECT_FALSE(SendMessage(*root, "TakeString"));  // the argument does not fit
    EXPECT_TRUE(Log::Contains("TakeString takes a string, not no argument"));
}

TEST_F(ReflectTest, PlatformMessagesReachTheNamedObjectByMethodName) {
    SceneObject* receiver = scene.CreateRoot("Root")->CreateChild("SdkReceiver");
    auto* target = receiver->AddComponent<ProbeTarget>();
    // Unknown is on the list too, so its delivery below fails because no component has the method,
    // not because the list blocks it. The payload is text in each case, so "42" has to be
    // converted to reach TakeInt.
    MessageDelivery::Allow("SdkReceiver", {"TakeString", "TakeInt", "Unknown"});
    EXPECT_TRUE(MessageDelivery::Deliver("SdkReceiver", "TakeString", "paid"));
    EXPECT_TRUE(MessageDelivery::Deliver("SdkReceiver", "TakeInt", "42"));
    EXPECT_EQ(target->m_Calls, (std::vector<std::string>{"string paid", "int 42"}));
    EXPECT_FALSE(MessageDelivery::Deliver("SdkReceiver", "Unknown", ""));
    // The allowed list is static, so it is emptied here to keep it from reaching later tests.
    MessageDelivery::ClearAllowed();
}

}  // namespace
