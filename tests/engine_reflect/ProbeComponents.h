// Small registered components and a record for the reflection and template tests: one of
// every field kind, methods of every parameter kind, a base/derived pair, a text-ID field.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"

enum class ProbeMode { Idle, Walk, Run };

struct ProbeStep {
    int m_Index = 0;
    std::string m_Name;
    engine::Vec2 m_Offset;
    std::vector<int> m_Ids;
};

class ProbeTarget : public engine::Component {
    KEYHOLE_COMPONENT(ProbeTarget)
public:
    int m_Value = 0;
    std::vector<std::string> m_Calls;

    void Ping() { m_Calls.push_back("Ping"); }
    void TakeInt(int v) { m_Calls.push_back("int " + std::to_string(v)); }
    void TakeFloat(float v) { m_Calls.push_back("float " + std::to_string(v)); }
    void TakeBool(bool v) { m_Calls.push_back(v ? "bool true" : "bool false"); }
    void TakeString(const std::string& v) { m_Calls.push_back("string " + v); }
};

class ProbeChild : public ProbeTarget {
    KEYHOLE_COMPONENT(ProbeChild)
public:
    float m_Extra = 0.f;
};

class Probe : public engine::Component {
    KEYHOLE_COMPONENT(Probe)
public:
    int m_Count = 0;
    float m_Speed = 0.f;
    bool m_Flag = false;
    std::string m_Label;
    std::string m_Title;  // a text ID
    ProbeMode m_Mode = ProbeMode::Idle;
    engine::Vec2 m_Offset;
    engine::Color m_Tint = engine::Color::White();
    engine::Ref<engine::SceneObject> m_Target;
    engine::Ref<ProbeTarget> m_Other;
    engine::AssetRef<engine::TextAsset> m_Data;
    engine::AssetRef<engine::Sprite> m_Icon;
    std::vector<int> m_Numbers;
    std::vector<ProbeStep> m_Steps;
    std::vector<engine::MethodCall> m_OnClick;

    int Level() const { return m_Level; }
    void SetLevel(int level) { m_Level = level < 0 ? 0 : level; }

    // What OnCreate saw, to show fields and references are set before it runs.
    bool m_Created = false;
    int m_CountAtCreate = -1;
    bool m_OtherAtCreate = false;
    int m_OtherValueAtCreate = -1;

protected:
    void OnCreate() override {
        m_Created = true;
        m_CountAtCreate = m_Count;
        m_OtherAtCreate = static_cast<bool>(m_Other);
        m_OtherValueAtCreate = m_Other ? m_Other->m_Value : -1;
    }

private:
    int m_Level = 1;
};

// A component whose data is checked once the whole tree is read (references included); the
// derived one inherits the check. m_Sum is shown but never read from data.
class ProbeChecked : public engine::Component {
    KEYHOLE_COMPONENT(ProbeChecked)
public:
    int m_Min = 0;
    int m_Max = 0;
    engine::Ref<ProbeTarget> m_Peer;
    int Sum() const { return m_Min + m_Max; }
};

class ProbeCheckedChild : public ProbeChecked {
    KEYHOLE_COMPONENT(ProbeCheckedChild)
};
