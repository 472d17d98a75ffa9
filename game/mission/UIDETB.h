// A surface the player rubs with a selected bag item: dirt wiped off a dish (erase) or a picture
// painted into place (draw). The picture is copied into a working texture that each stamp
// changes; at each release the share of opacity left decides whether the step is done, which is
// then recorded like any operation. Partial rubbing is not saved. The image's material must be
// "ScratchSurface": it shows the texture bound to "_RendTex".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/input/PointerHandlers.h"
#include "engine/render/Texture.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/mission/OperationBase.h"

class UIDETB : public OperationBase, public engine::PointerDownHandler, public engine::PointerUpHandler {
    KEYHOLE_COMPONENT(UIDETB)

public:
    enum class DrawShape { Diamond = 0, Circle = 1 };
    enum class DrawType { Eraser = 0, Draw = 1 };
    using DrawShapeDelegate = void (UIDETB::*)(engine::Vec2 localPos);
    using DrawTypeDelegate = void (UIDETB::*)(int& x, int& y, engine::Color color);

    UIDETB();

    void Init() override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

    // ---- stamps, at a point in the surface's local coordinates ----
    void DrawDiamond(engine::Vec2 p);  // the square of side 2r + 1
    void DrawCircle(engine::Vec2 p);   // strictly inside the radius

    // Remaining opacity of the working texture as a share of the picture's (1 = untouched erase
    // surface); 1 for a picture without any opacity.
    float Rate() const;
    bool IsRubbing() const { return m_isEnter; }
    const std::shared_ptr<engine::Texture>& WorkingTexture() const { return m_nowTex; }

    // ---- set in the template ----
    DrawShape m_DrawShape = DrawShape::Circle;
    DrawType m_DrawType = DrawType::Eraser;
    int m_BrushScale = 80;  // brush diameter in texture pixels
    float m_CompleteRate = 0.75f;

    // ---- taken at set-up ----
    engine::Ref<engine::Image> m_Image;            // the object's own image
    std::shared_ptr<engine::Texture> m_regionTex;  // the picture: the texture of its sprite

protected:
    void Click() override {}  // the surface answers presses and releases, not clicks
    void OnUpdate() override;
    void OnDisable() override;

    void InitTex();
    void Complete();

    std::shared_ptr<engine::Texture> m_nowTex;
    engine::RectTransform* m_trans = nullptr;
    engine::Ref<engine::Canvas> m_canvas;
    bool m_isEnter = false;
    int m_radius = 0;
    int m_sqrtRadius = 0;
    float m_maxAlpha = 0.f;
    engine::Vec2 m_Ratio;
    engine::Vec2 m_halfSizedelta;
    engine::Vec2 m_startPos;
    engine::Vec2 m_endPos;
    DrawShapeDelegate m_DrawShapeMethod = nullptr;
    DrawTypeDelegate m_DrawTypeMethod = nullptr;

private:
    bool TakeImage();  // m_Image, m_regionTex and the material; false (logged) when missing
    void Draw(int& x, int& y, engine::Color color);
    void Erase(int& x, int& y, engine::Color color);
    void Apply(int x, int y);  // the current pixel operation at a texture pixel (rows from the top)
    void Upload();
    bool TexturePos(engine::Vec2 p, int& x, int& y) const;
    bool SelectedNeedItem() const;

    int m_PointerId = -1;
    bool m_Done = false;
    std::uint64_t m_MaxAlphaBytes = 0;
};
