// A picture on the canvas: sprite, colour, simple / nine-sliced / filled drawing with
// horizontal, vertical and radial fills, native size, preserve-aspect, and a material.
// Without a sprite it draws a flat rectangle in its colour. Depends on engine/render.
#pragma once

#include "engine/reflect/Reflect.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A material value set from a template: one number is a float, two to four a vector.
struct MaterialParam {
    std::string m_Name;
    std::vector<float> m_Values;
    bool operator==(const MaterialParam&) const = default;
};

enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
// Origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left.

class Image : public Graphic {
    KEYHOLE_COMPONENT(Image)

public:
    // ---- sprite ----
    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    void SetNativeSize();                                          // rectangle size = sprite size
    AssetRef<Sprite> GetSpriteRef() const { return m_SpriteRef; }  // for templates: bundle + name
    void SetSpriteRef(AssetRef<Sprite> ref);

    // ---- drawing mode ----
    ImageType GetType() const { return m_Type; }
    void SetType(ImageType type);
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method);
    int GetFillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin);
    float GetFillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);  // clamped to 0..1
    bool GetFillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise);
    bool GetPreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool preserve);

    // ---- material (each image owns its own instance) ----
    const std::shared_ptr<Material>& GetMaterial() const { return m_Material; }
    void SetMaterial(std::shared_ptr<Material> material);
    std::string GetMaterialShader() const;            // "" when none
    void SetMaterialShader(const std::string& name);  // "" removes; unknown names warn and remove
    std::vector<MaterialParam> GetMaterialParams() const { return m_MaterialParams; }
    void SetMaterialParams(std::vector<MaterialParam> params);  // applied now and to a later material

    // The polygon (canvas units) that the current fill covers, for hit tests and tests.
    std::vector<Vec2> FilledPolygonLocal() const;

    void DrawSelf(RenderContext& context, Vec2 offset, const Color* overrideColor) override;

private:
    void DrawSimple(RenderContext& context, Texture* texture, engine::Rect local, std::array<float, 4> uv,
                    const Affine2& world, Vec2 offset, Color color);
    void DrawSliced(RenderContext& context, engine::Rect local, const Affine2& world, Vec2 offset,
                    Color color);
    void DrawFilled(RenderContext& context, Texture* texture, engine::Rect local, std::array<float, 4> uv,
                    const Affine2& world, Vec2 offset, Color color);
    engine::Rect DrawRect() const;  // the local rectangle, shrunk when preserving aspect
    std::array<float, 4> SpriteUv() const;
    Texture* HoleTexture(RenderContext& context, engine::Rect local, const Affine2& world);
    Texture* HazeTexture();

    std::shared_ptr<Sprite> m_Sprite;
    AssetRef<Sprite> m_SpriteRef;
    ImageType m_Type = ImageType::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    int m_FillOrigin = 0;
    float m_FillAmount = 1.f;
    bool m_FillClockwise = true;
    bool m_PreserveAspect = false;
    std::shared_ptr<Material> m_Material;
    std::vector<MaterialParam> m_MaterialParams;

    // Material output cached until its inputs change.
    std::shared_ptr<Texture> m_EffectTexture;
    unsigned m_EffectMaterialVersion = 0;
    int m_EffectW = 0, m_EffectH = 0;
    const Sprite* m_EffectSprite = nullptr;
};

}  // namespace engine
