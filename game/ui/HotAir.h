// Heat haze over an image: its material's distortion scrolls endlessly while the object is
// enabled. Needs a material with "_DistortionScrollX", "_DistortionScrollY" and
// "_DistortionPower" (the "HeatHaze" shader); taken from the image when created.
#pragma once

#include <memory>

#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

class HotAir : public engine::Component {
    KEYHOLE_COMPONENT(HotAir)

public:
    float m_XOffset = 0.f;  // scroll reached at the end of each loop
    float m_YOffset = 0.f;
    float m_Time = 1.f;  // seconds per loop
    float m_Power = 0.f;

    std::shared_ptr<engine::Material> m_Material;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};
