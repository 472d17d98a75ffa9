// The heat haze; see HotAir.h.
#include "game/ui/HotAir.h"

#include "engine/platform/Log.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"

// Runs two endless tweens on a material found once at creation; enabling starts them and disabling
// kills them.
KEYHOLE_REGISTER(HotAir) {
    type.Field("m_XOffset", &HotAir::m_XOffset);
    type.Field("m_YOffset", &HotAir::m_YOffset);
    type.Field("m_Time", &HotAir::m_Time);
    type.Field("m_Power", &HotAir::m_Power);
}

void HotAir::OnCreate() {
    if (auto* image = GetComponent<engine::Image>())
        m_Material = image->GetMaterial();
    if (!m_Material)
        engine::Log::Warning("HotAir on " + Owner().Path() + " has no image material to distort");
}

void HotAir::OnEnable() {
    if (!m_Material)
        return;
    m_Material->SetFloat("_DistortionScrollY", 0.f);
    m_Material->SetFloat("_DistortionScrollX", 0.f);
    m_Material->SetFloat("_DistortionPower", m_Power);
    // Linear with Restart runs from 0 to the offset and jumps back: an offset of 2 over 4 s
    // scrolls 0.5 per second.
    engine::UiTweens::MaterialFloat(m_Material, "_DistortionScrollY", m_YOffset, m_Time)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
    engine::UiTweens::MaterialFloat(m_Material, "_DistortionScrollX", m_XOffset, m_Time)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}

void HotAir::OnDisable() {
    // Without this the next enable would add a second pair of endless tweens writing the same
    // values.
    if (m_Material)
        engine::Tween::KillAll(m_Material.get());
}
