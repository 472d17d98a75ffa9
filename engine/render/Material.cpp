// Material parameters; see Material.h. The drawing of each shader lives in MaterialEffects.
#include "engine/render/Material.h"

#include "engine/platform/Log.h"

namespace engine {
namespace {
// Stores a material as a shader kind plus three name-keyed maps for floats, vectors and textures.
// The constructor fills the maps with the names its shader uses, Create picks the shader by text
// through this table, and the setters raise a version number that tells drawing caches when to
// redo their work. Setters also accept names the shader did not declare, which then count as
// properties.
constexpr std::pair<MaterialShader, std::string_view> kShaderNames[] = {
    {MaterialShader::Default, "Default"},
    {MaterialShader::TutorialHole, "TutorialHole"},
    {MaterialShader::ScratchSurface, "ScratchSurface"},
    {MaterialShader::HeatHaze, "HeatHaze"},
    {MaterialShader::ParticleClip, "ParticleClip"},
};
}  // namespace

Material::Material(MaterialShader shader) : m_Shader(shader) {
    // Each shader declares its properties, so HasProperty answers like a real shader would.
    switch (shader) {
        case MaterialShader::TutorialHole:
            m_Vectors["_Center"] = {0, 0, 0, 0};
            m_Floats["_Silder"] = 0.f;
            break;
        case MaterialShader::ScratchSurface:
            // A null texture still counts as declared, so HasProperty is true before anything is
            // bound.
            m_Textures["_RendTex"] = nullptr;
            break;
        case MaterialShader::HeatHaze:
            m_Floats["_DistortionScrollX"] = 0.f;
            m_Floats["_DistortionScrollY"] = 0.f;
            m_Floats["_DistortionPower"] = 0.f;
            break;
        case MaterialShader::ParticleClip:
            // Bounds this wide leave the picture unclipped until real limits are set.
            m_Floats["_MinX"] = -1e9f;
            m_Floats["_MinY"] = -1e9f;
            m_Floats["_MaxX"] = 1e9f;
            m_Floats["_MaxY"] = 1e9f;
            break;
        case MaterialShader::Default:
            break;
    }
}

// The match is exact, including case. Callers must handle the null result, which stands for
// drawing without a material.
std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    for (const auto& [shader, name] : kShaderNames) {
        if (name == shaderName)
            return std::make_shared<Material>(shader);
    }
    Log::Warning("unknown material shader \"" + std::string(shaderName) + "\"; drawing without it");
    return nullptr;
}

std::string_view Material::ShaderName(MaterialShader shader) {
    for (const auto& [s, name] : kShaderNames) {
        if (s == shader)
            return name;
    }
    return "Default";
}

// The maps are separate, so one name may exist as several types, and a getter of another type
// still returns its default.
bool Material::HasProperty(std::string_view name) const {
    return m_Floats.find(name) != m_Floats.end() || m_Vectors.find(name) != m_Vectors.end() ||
           m_Textures.find(name) != m_Textures.end();
}

float Material::GetFloat(std::string_view name) const {
    const auto it = m_Floats.find(name);
    return it == m_Floats.end() ? 0.f : it->second;
}

void Material::SetFloat(const std::string& name, float value) {
    // A new name raises the version even when its value is 0, while storing an equal value again
    // does not. On a HeatHaze material, setting "_DistortionPower" to 0 leaves the version at 1;
    // setting it to 0.5 makes it 2.
    auto [it, added] = m_Floats.try_emplace(name, value);
    if (!added && it->second == value)
        return;
    it->second = value;
    ++m_Version;
}

Vec4 Material::GetVector(std::string_view name) const {
    const auto it = m_Vectors.find(name);
    return it == m_Vectors.end() ? Vec4{0, 0, 0, 0} : it->second;
}

void Material::SetVector(const std::string& name, Vec4 value) {
    auto [it, added] = m_Vectors.try_emplace(name, value);
    // Vectors compare component by component, so a change in any one of the four counts as a
    // change.
    if (!added && it->second == value)
        return;
    it->second = value;
    ++m_Version;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    const auto it = m_Textures.find(name);
    return it == m_Textures.end() ? nullptr : it->second;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    m_Textures[name] = std::move(texture);
    ++m_Version;  // the same texture re-bound after new pixels must still redraw
}

}  // namespace engine
