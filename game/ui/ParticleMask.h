// Clips what draws through its material to this object's UI rectangle: the rectangle's
// canvas-space corners go into "_MinX", "_MinY", "_MaxX", "_MaxY" (the "ParticleClip" shader),
// again whenever the rectangle's size changes. The template names the material's shader; the
// images below it that draw through that shader share this one material.
#pragma once

#include <memory>
#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

class ParticleMask : public engine::Component {
    KEYHOLE_COMPONENT(ParticleMask)

public:
    ParticleMask();

    void Init();  // corners into the material

    std::shared_ptr<engine::Material> m_Material;

    // The template sets the material by shader name ("ParticleClip").
    std::string GetMaterialShader() const;
    void SetMaterialShader(const std::string& shader);

protected:
    void OnEnable() override;
    void OnUpdate() override;  // notices size changes

private:
    void ShareWithParticles();

    engine::Vec2 m_LastSize{-1.f, -1.f};
};
