// A material: one of the game's few shader behaviours, done on the CPU, plus named float,
// vector and texture parameters. Images draw through it (see Image). Depends on Texture.
// Shaders: "Default"; "TutorialHole" darkens outside the circle "_Center" (xy) / "_Silder" (radius);
// "ScratchSurface" draws the texture bound to "_RendTex"; "HeatHaze" wobbles the picture by
// "_DistortionScrollX/Y" and "_DistortionPower"; "ParticleClip" clips to "_MinX/_MinY/_MaxX/_MaxY".
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

using Vec4 = std::array<float, 4>;

enum class MaterialShader { Default, TutorialHole, ScratchSurface, HeatHaze, ParticleClip };

class Material {
public:
    explicit Material(MaterialShader shader = MaterialShader::Default);
    // By shader name; none (with a warning) for an unknown name.
    static std::shared_ptr<Material> Create(std::string_view shaderName);
    static std::string_view ShaderName(MaterialShader shader);

    MaterialShader Shader() const { return m_Shader; }

    // ---- parameters (absent ones read as 0 / none) ----
    bool HasProperty(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    void SetFloat(const std::string& name, float value);
    Vec4 GetVector(std::string_view name) const;
    void SetVector(const std::string& name, Vec4 value);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);

    // Bumped by every parameter change; drawing caches compare it.
    unsigned Version() const { return m_Version; }

private:
    MaterialShader m_Shader;
    std::map<std::string, float, std::less<>> m_Floats;
    std::map<std::string, Vec4, std::less<>> m_Vectors;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> m_Textures;
    unsigned m_Version = 1;
};

}  // namespace engine
