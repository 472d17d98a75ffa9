// The sample click counter; see SampleClickCounter.h.
#include "engine/automation/SampleClickCounter.h"

#include "engine/platform/Log.h"

namespace engine {

// Counts clicks and rewrites the label after each change of count or prefix. The registration at
// the end exposes fields and methods by name, so that data and messages can reach them.
void SampleClickCounter::OnStart() {
    Show();
}

void SampleClickCounter::Btn_Count() {
    ++m_Clicks;
    Show();
}

void SampleClickCounter::Btn_Reset() {
    m_Clicks = 0;
    Show();
}

void SampleClickCounter::SetPrefix(const std::string& prefix) {
    m_Prefix = prefix;
    Show();
}

void SampleClickCounter::Show() {
    Text* label = m_Label.Get();
    if (!label) {
        Log::Warning("SampleClickCounter on " + Owner().Path() + ": no label to show the clicks");
        return;
    }
    // With the default texts, zero clicks show "Not clicked yet" and two show "Clicked 2".
    label->SetText(m_Clicks == 0 ? m_Idle : m_Prefix + " " + std::to_string(m_Clicks));
}

// Outside data binds to these strings, so renaming one breaks whatever refers to it.
KEYHOLE_REGISTER(SampleClickCounter) {
    type.Field("m_Label", &SampleClickCounter::m_Label);
    type.Field("m_Prefix", &SampleClickCounter::m_Prefix);
    type.Field("m_Idle", &SampleClickCounter::m_Idle);
    type.Method("Btn_Count", &SampleClickCounter::Btn_Count);
    type.Method("Btn_Reset", &SampleClickCounter::Btn_Reset);
    type.Method("SetPrefix", &SampleClickCounter::SetPrefix);
}

}  // namespace engine
