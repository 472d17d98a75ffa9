// A sample component for the automation example (content/prefabs/SampleButton.json and
// tests/scripts/button.ks): a button's click list calls Btn_Count, which counts and writes
// "Clicked N" into its label. Only a demonstration of bindings by name; no game code uses it.
#pragma once

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace engine {

class SampleClickCounter : public Component {
    KEYHOLE_COMPONENT(SampleClickCounter)

public:
    void Btn_Count();                           // one more click, shown in the label
    void Btn_Reset();                           // back to zero, the label shows m_Idle
    void SetPrefix(const std::string& prefix);  // also reachable by message
    int Clicks() const { return m_Clicks; }

    Ref<Text> m_Label;
    std::string m_Prefix = "Clicked";
    std::string m_Idle = "Not clicked yet";

protected:
    void OnStart() override;

private:
    void Show();
    int m_Clicks = 0;
};

}  // namespace engine
