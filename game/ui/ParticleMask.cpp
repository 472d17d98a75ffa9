// The particle clip rectangle; see ParticleMask.h.
#include "game/ui/ParticleMask.h"

#include <vector>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

KEYHOLE_REGISTER(ParticleMask) {
    type.Property("m_Material", &ParticleMask::GetMaterialShader, &ParticleMask::SetMaterialShader);
    type.Method("Init", &ParticleMask::Init);
}

ParticleMask::ParticleMask() {
    SetWantsUpdate(true);
}

std::string ParticleMask::GetMaterialShader() const {
    return m_Material ? std::string(engine::Material::ShaderName(m_Material->Shader())) : std::string();
}

void ParticleMask::SetMaterialShader(const std::string& shader) {
    m_Material = shader.empty() ? nullptr : engine::Material::Create(shader);
}

void ParticleMask::Init() {
    m_LastSize = Rect().Size();
    if (!m_Material)
        return;
    ShareWithParticles();
    const std::array<engine::Vec2, 4> corners =
        Rect().WorldCorners();  // bottom-left, top-left, top-right, bottom-right
    m_Material->SetFloat("_MinX", corners[0].x);
    m_Material->SetFloat("_MinY", corners[0].y);
    m_Material->SetFloat("_MaxX", corners[2].x);
    m_Material->SetFloat("_MaxY", corners[2].y);
}

// Images below that draw through a clip shader take this mask's material, so the corners set
// here are the ones they clip to (each template image would otherwise hold a copy of its own).
void ParticleMask::ShareWithParticles() {
    if (!m_Material)
        return;
    std::vector<engine::Image*> images;
    Owner().GetComponentsInChildren(images, true);
    for (engine::Image* image : images) {
        const auto& own = image->GetMaterial();
        if (own && own != m_Material && own->Shader() == m_Material->Shader())
            image->SetMaterial(m_Material);
    }
}

void ParticleMask::OnEnable() {
    Init();
}

void ParticleMask::OnUpdate() {
    const engine::Vec2 size = Rect().Size();
    if (size.x != m_LastSize.x || size.y != m_LastSize.y)
        Init();
    else
        ShareWithParticles();  // particles spawned since
}
