// Registration of the test components; see ProbeComponents.h.
#include "ProbeComponents.h"

#include "engine/reflect/ReadContext.h"

// Gives the probe types run-time names, so that tests and JSON data can reach their fields and
// methods through strings. The names here are the ones data must spell exactly; a member left out,
// such as ProbeTarget's m_Calls, stays plain C++ state.
KEYHOLE_ENUM(ProbeMode, "Idle", "Walk", "Run");

KEYHOLE_RECORD(ProbeStep) {
    type.Field("m_Index", &ProbeStep::m_Index);
    type.Field("m_Name", &ProbeStep::m_Name);
    type.Field("m_Offset", &ProbeStep::m_Offset);
    type.Field("m_Ids", &ProbeStep::m_Ids);
}

KEYHOLE_REGISTER(ProbeTarget) {
    type.Field("m_Value", &ProbeTarget::m_Value);
    type.Method("Ping", &ProbeTarget::Ping);
    type.Method("TakeInt", &ProbeTarget::TakeInt);
    type.Method("TakeFloat", &ProbeTarget::TakeFloat);
    type.Method("TakeBool", &ProbeTarget::TakeBool);
    type.Method("TakeString", &ProbeTarget::TakeString);
}

KEYHOLE_REGISTER(ProbeChild) {
    // Brings in ProbeTarget's registered members, so m_Value and TakeInt also work by name on a
    // ProbeChild.
    type.Base<ProbeTarget>();
    type.Field("m_Extra", &ProbeChild::m_Extra);
}

KEYHOLE_REGISTER(Probe) {
    type.Field("m_Count", &Probe::m_Count);
    type.Field("m_Speed", &Probe::m_Speed);
    type.Field("m_Flag", &Probe::m_Flag);
    type.Field("m_Label", &Probe::m_Label);
    type.Field("m_Title", &Probe::m_Title).TextId();
    type.Field("m_Mode", &Probe::m_Mode);
    type.Field("m_Offset", &Probe::m_Offset);
    type.Field("m_Tint", &Probe::m_Tint);
    type.Field("m_Target", &Probe::m_Target);
    type.Field("m_Other", &Probe::m_Other);
    type.Field("m_Data", &Probe::m_Data);
    type.Field("m_Icon", &Probe::m_Icon);
    type.Field("m_Numbers", &Probe::m_Numbers);
    type.Field("m_Steps", &Probe::m_Steps);
    type.Field("m_OnClick", &Probe::m_OnClick);
    // Access goes through the getter and setter, so data gets the same clamp as code: -3 is stored
    // as 0.
    type.Property("m_Level", &Probe::Level, &Probe::SetLevel);
}

KEYHOLE_REGISTER(ProbeChecked) {
    type.Field("m_Min", &ProbeChecked::m_Min);
    type.Field("m_Max", &ProbeChecked::m_Max);
    type.Field("m_Peer", &ProbeChecked::m_Peer);
    type.ReadOnly("m_Sum", &ProbeChecked::Sum);
    type.Check([](const ProbeChecked& probe, engine::ReadContext& context) {
        // Equal bounds pass. The two tests are independent, so one component can report both
        // errors.
        if (probe.m_Min > probe.m_Max)
            context.Error("m_Min is above m_Max");
        if (!probe.m_Peer)
            context.Error("m_Peer names nothing");
    });
}

KEYHOLE_REGISTER(ProbeCheckedChild) {
    type.Base<ProbeChecked>();
}
