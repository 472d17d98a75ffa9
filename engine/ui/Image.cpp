// Image drawing: simple, sliced and filled meshes and the CPU side of materials; see Image.h.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
// Turns an image's state into textured triangles. The setters store values and mark the graphic
// dirty; DrawSelf then picks a texture and uv range from the sprite and material and hands them to
// a simple, filled or sliced mesh builder. Geometry is worked out in local units with y up, then
// taken through the world matrix and shifted by the offset. Two material effects are computed
// pixel by pixel into one shared cached texture, which SetMaterial drops.
constexpr float kPi = 3.14159265358979f;

// Texture rows count down while local y counts up, so the rectangle's bottom maps to uv[3] and its
// top to uv[1]. With uv {0,0,1,1} the bottom-left corner gives (0,1). A zero width or height
// counts as fraction 0 instead of dividing by zero.
Vec2 UvAt(engine::Rect r, const std::array<float, 4>& uv, Vec2 p) {
    const float fx = r.width != 0.f ? (p.x - r.x) / r.width : 0.f;
    const float fy = r.height != 0.f ? (p.y - r.y) / r.height : 0.f;
    return {uv[0] + (uv[2] - uv[0]) * fx, uv[3] + (uv[1] - uv[3]) * fy};  // v counts from the top
}

// Where the ray from the rectangle's centre at angle `a` leaves the rectangle.
Vec2 BoundaryPoint(engine::Rect r, float a) {
    const Vec2 c = r.Center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    const float cs = std::cos(a), sn = std::sin(a);
    // The ray meets a vertical side after tx and a horizontal side after ty, and the nearer one is
    // the exit. In a 100x50 rectangle at 45 degrees tx is about 70.7 and ty about 35.4, so it
    // leaves through the top, 25 right of the centre. The huge value stands for a side the ray
    // runs parallel to.
    const float tx = std::fabs(cs) > 1e-6f ? hw / std::fabs(cs) : 1e30f;
    const float ty = std::fabs(sn) > 1e-6f ? hh / std::fabs(sn) : 1e30f;
    const float t = std::min(tx, ty);
    return {c.x + cs * t, c.y + sn * t};
}
}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (m_Sprite == sprite)
        return;
    // Built before the move below, which leaves `sprite` empty.
    m_SpriteRef = sprite ? AssetRef<Sprite>("", sprite->Name(), sprite) : AssetRef<Sprite>();
    m_Sprite = std::move(sprite);
    SetDirty();
}

void Image::SetSpriteRef(AssetRef<Sprite> ref) {
    // Read the asset out first, because the next line moves from `ref`.
    m_Sprite = ref.asset;
    m_SpriteRef = std::move(ref);
    SetDirty();
}

void Image::SetNativeSize() {
    if (!m_Sprite)
        return;
    Rect().SetSize(m_Sprite->Size());
    SetDirty();
}

void Image::SetType(ImageType type) {
    m_Type = type;
    SetDirty();
}
void Image::SetFillMethod(FillMethod method) {
    m_FillMethod = method;
    SetDirty();
}
void Image::SetFillOrigin(int origin) {
    m_FillOrigin = origin;
    SetDirty();
}
void Image::SetFillAmount(float amount) {
    // Clamping comes before the comparison, so asking for 1.2 on a full image counts as no change
    // and does not dirty it.
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount == m_FillAmount)
        return;
    m_FillAmount = amount;
    SetDirty();
}
void Image::SetFillClockwise(bool clockwise) {
    m_FillClockwise = clockwise;
    SetDirty();
}
void Image::SetPreserveAspect(bool preserve) {
    m_PreserveAspect = preserve;
    SetDirty();
}

void Image::SetMaterialParams(std::vector<MaterialParam> params) {
    m_MaterialParams = std::move(params);
    // Setting the same material again applies the new values to it and discards the effect texture
    // made from the old ones.
    SetMaterial(m_Material);
}

void Image::SetMaterial(std::shared_ptr<Material> material) {
    m_Material = std::move(material);
    if (m_Material) {
        for (const MaterialParam& p : m_MaterialParams) {
            // Empty lists and lists of more than four numbers are skipped. Missing vector parts
            // stay 0, so {3, 5} becomes (3, 5, 0, 0).
            if (p.m_Values.size() == 1) {
                m_Material->SetFloat(p.m_Name, p.m_Values[0]);
            } else if (p.m_Values.size() >= 2 && p.m_Values.size() <= 4) {
                Vec4 v{0, 0, 0, 0};
                for (std::size_t i = 0; i < p.m_Values.size(); ++i) v[i] = p.m_Values[i];
                m_Material->SetVector(p.m_Name, v);
            }
        }
    }
    // The cache test compares version numbers, which cannot tell two materials apart, so the
    // texture must go whenever the material is set.
    m_EffectTexture.reset();
    m_EffectMaterialVersion = 0;
    SetDirty();
}

std::string Image::GetMaterialShader() const {
    return m_Material ? std::string(Material::ShaderName(m_Material->Shader())) : std::string();
}

void Image::SetMaterialShader(const std::string& name) {
    SetMaterial(name.empty() ? nullptr : Material::Create(name));
}

engine::Rect Image::DrawRect() const {
    engine::Rect r = Rect().LocalRect();
    // The height checks also protect the two divisions below.
    if (!m_PreserveAspect || !m_Sprite || m_Sprite->Size().y <= 0.f || r.height <= 0.f)
        return r;
    const float spriteAspect = m_Sprite->Size().x / m_Sprite->Size().y;
    const float rectAspect = r.width / r.height;
    // A sprite wider in shape than the rectangle keeps the full width and is centred vertically:
    // 200x100 in a 100x100 rectangle gives h = 50 and moves y by 25. Otherwise the height is kept
    // and the width is centred.
    if (spriteAspect > rectAspect) {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * 0.5f;
        r.height = h;
    } else {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * 0.5f;
        r.width = w;
    }
    return r;
}

// Returns left, top, right, bottom as fractions of the texture. A 64x32 pixel rectangle at (64, 0)
// in a 256x128 texture gives {0.25, 0, 0.5, 0.25}. Without a texture the full range is returned.
std::array<float, 4> Image::SpriteUv() const {
    if (!m_Sprite || !m_Sprite->GetTexture())
        return {0, 0, 1, 1};
    const float w = static_cast<float>(std::max(m_Sprite->GetTexture()->Width(), 1));
    const float h = static_cast<float>(std::max(m_Sprite->GetTexture()->Height(), 1));
    const engine::Rect p = m_Sprite->PixelRect();
    return {p.x / w, p.y / h, (p.x + p.width) / w, (p.y + p.height) / h};
}

// Points are in local units, starting at the bottom-left and going up for the rectangular cases,
// or at the centre for a partial radial fill. An empty fill returns no points, and types other
// than Filled return the whole draw rectangle.
std::vector<Vec2> Image::FilledPolygonLocal() const {
    const engine::Rect r = DrawRect();
    const float f = m_Type == ImageType::Filled ? m_FillAmount : 1.f;
    if (f <= 0.f)
        return {};
    if (m_Type != ImageType::Filled || f >= 1.f)
        return {r.Min(), {r.x, r.y + r.height}, r.Max(), {r.x + r.width, r.y}};
    if (m_FillMethod == FillMethod::Horizontal) {
        const float w = r.width * f;
        // Origin 1 keeps the right edge fixed and other values the left. At width 200 and fill
        // 0.25 the strip is 50 wide, starting at r.x + 150 or r.x.
        const float x0 = m_FillOrigin == 1 ? r.x + r.width - w : r.x;
        return {{x0, r.y}, {x0, r.y + r.height}, {x0 + w, r.y + r.height}, {x0 + w, r.y}};
    }
    if (m_FillMethod == FillMethod::Vertical) {
        const float h = r.height * f;
        const float y0 = m_FillOrigin == 1 ? r.y + r.height - h : r.y;
        return {{r.x, y0}, {r.x, y0 + h}, {r.x + r.width, y0 + h}, {r.x + r.width, y0}};
    }
    // Radial: a fan from the centre, starting at the origin side and sweeping f of a turn.
    static constexpr float kStart[4] = {-kPi / 2, 0.f, kPi / 2, kPi};
    // The table holds the angles of bottom, right, top and left. Clamping keeps an origin outside
    // 0..3 from reading past it, so 7 acts as 3.
    const float start = kStart[std::clamp(m_FillOrigin, 0, 3)];
    // With y up, angles grow counter-clockwise, so a clockwise fill runs through them backwards.
    const float dir = m_FillClockwise ? -1.f : 1.f;
    const float sweep = 2 * kPi * f;
    // Angles here are distances from the start in the sweep direction, which lets a plain sort put
    // the points in fan order for both directions.
    std::vector<float> angles{0.f, sweep};
    // The corners must be polygon points, or an edge would cut across them.
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    for (const Vec2 c : {Vec2{hw, hh}, Vec2{-hw, hh}, Vec2{-hw, -hh}, Vec2{hw, -hh}}) {
        // Filling half a square clockwise from the bottom, the bottom-left corner lies at pi/4 and
        // the top-left at 3pi/4, both inside the sweep of pi. The right-hand corners come out at
        // 5pi/4 and 7pi/4 and are left out.
        float rel = (std::atan2(c.y, c.x) - start) * dir;
        while (rel < 0) rel += 2 * kPi;
        while (rel >= 2 * kPi) rel -= 2 * kPi;
        // Strict bounds avoid a duplicate point when a corner falls exactly on the start or end of
        // the sweep.
        if (rel > 0.f && rel < sweep)
            angles.push_back(rel);
    }
    std::sort(angles.begin(), angles.end());
    std::vector<Vec2> poly{r.Center()};
    for (float a : angles) poly.push_back(BoundaryPoint(r, start + dir * a));
    return poly;
}

void Image::DrawSelf(RenderContext& context, Vec2 offset, const Color* overrideColor) {
    const Color color = overrideColor ? *overrideColor : FinalColor();
    // The override replaces the image's own colour here too, so its alpha alone decides whether
    // drawing goes on.
    if (color.a <= 0.f)
        return;
    const Affine2 world = Rect().WorldMatrix();
    const engine::Rect local = DrawRect();
    // Also keeps zero sizes away from the effect code, which divides by the rectangle's larger
    // side.
    if (local.width <= 0.f || local.height <= 0.f)
        return;

    Texture* texture = m_Sprite && m_Sprite->GetTexture() ? m_Sprite->GetTexture().get() : nullptr;
    std::array<float, 4> uv = SpriteUv();
    bool pushedClip = false;
    if (m_Material) {
        switch (m_Material->Shader()) {
            case MaterialShader::TutorialHole:
                // The mask is made for exactly this draw rectangle, so it is mapped whole instead
                // of through the sprite's uv.
                texture = HoleTexture(context, local, world);
                uv = {0, 0, 1, 1};
                if (!texture)
                    return;
                break;
            case MaterialShader::ScratchSurface: {
                auto bound = m_Material->GetTexture("_RendTex");
                if (!bound)
                    return;  // the surface shows only what is bound to it
                texture = bound.get();
                // When the bound texture matches the sprite's texture in size, the sprite's uv
                // still picks the right region. Otherwise the bound texture is stretched whole
                // over the image.
                if (!m_Sprite || !m_Sprite->GetTexture() ||
                    m_Sprite->GetTexture()->Width() != bound->Width() ||
                    m_Sprite->GetTexture()->Height() != bound->Height()) {
                    uv = {0, 0, 1, 1};
                }
                break;
            }
            case MaterialShader::HeatHaze:
                // HazeTexture reads the sprite without checking it, so it may run only when a
                // sprite texture was found. Its result holds just the sprite's own pixels, hence
                // the full uv range.
                if (texture) {
                    texture = HazeTexture();
                    uv = {0, 0, 1, 1};
                }
                break;
            case MaterialShader::ParticleClip: {
                const float x0 = m_Material->GetFloat("_MinX"), y0 = m_Material->GetFloat("_MinY");
                const float x1 = m_Material->GetFloat("_MaxX"), y1 = m_Material->GetFloat("_MaxY");
                // These corners are passed on as they are, without the world matrix or offset that
                // the mesh points get.
                context.PushClip({Vec2{x0, y0}, Vec2{x0, y1}, Vec2{x1, y1}, Vec2{x1, y0}});
                // No return may be added between this push and the pop at the end, or the clip
                // would stay on for later drawing.
                pushedClip = true;
                break;
            }
            case MaterialShader::Default:
                break;
        }
    }
    if (!texture)
        texture = Texture::White().get();

    // DrawSliced takes the sprite's own texture, so materials that swap the texture fall back to
    // the simple quad, as does a sprite without borders.
    const bool sliced = m_Type == ImageType::Sliced && m_Sprite && m_Sprite->Border().Any() &&
                        (!m_Material || m_Material->Shader() == MaterialShader::Default ||
                         m_Material->Shader() == MaterialShader::ParticleClip);
    if (m_Type == ImageType::Filled) {
        DrawFilled(context, texture, local, uv, world, offset, color);
    } else if (sliced) {
        // Slicing gets the full local rectangle, not the aspect-adjusted one, so preserve-aspect
        // has no effect on it.
        DrawSliced(context, Rect().LocalRect(), world, offset, color);
    } else {
        DrawSimple(context, texture, local, uv, world, offset, color);
    }
    if (pushedClip)
        context.PopClip();
}

void Image::DrawSimple(RenderContext& context, Texture* texture, engine::Rect r, std::array<float, 4> uv,
                       const Affine2& world, Vec2 offset, Color color) {
    const std::array<Vec2, 4> corners{
        world.Apply({r.x, r.y}) + offset, world.Apply({r.x, r.y + r.height}) + offset,
        world.Apply({r.x + r.width, r.y + r.height}) + offset, world.Apply({r.x + r.width, r.y}) + offset};
    context.DrawQuad(texture, corners, uv, color);
}

void Image::DrawFilled(RenderContext& context, Texture* texture, engine::Rect r, std::array<float, 4> uv,
                       const Affine2& world, Vec2 offset, Color color) {
    // Works from the same draw rectangle that DrawSelf passes as `r`, so points and uv agree. As
    // uv follows position, a partial fill crops the picture rather than squeezing it.
    const std::vector<Vec2> poly = FilledPolygonLocal();
    if (poly.size() < 3)
        return;
    std::vector<Vertex> vertices;
    vertices.reserve(poly.size());
    for (const Vec2& p : poly) vertices.push_back({world.Apply(p) + offset, UvAt(r, uv, p), color});
    std::vector<int> indices;
    // Triangles fan out from point 0. For a radial fill that is the centre, which keeps the fan
    // correct even past half a turn. Five points give (0,1,2), (0,2,3) and (0,3,4).
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    context.DrawMesh(texture, vertices, indices);
}

// Builds a 4x4 grid of points whose outer cells keep the border size while the middle ones
// stretch. One border pixel covers one local unit unless the rectangle is too small: borders of 20
// and 20 in a width of 30 give sx = 0.75, so 15 each and an empty middle.
void Image::DrawSliced(RenderContext& context, engine::Rect r, const Affine2& world, Vec2 offset,
                       Color color) {
    Texture* texture = m_Sprite->GetTexture().get();
    const SpriteBorder& b = m_Sprite->Border();
    const engine::Rect p = m_Sprite->PixelRect();
    const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    // Borders shrink together when the rectangle is smaller than both borders.
    const float sx =
        (b.left + b.right) > r.width && (b.left + b.right) > 0 ? r.width / (b.left + b.right) : 1.f;
    const float sy =
        (b.top + b.bottom) > r.height && (b.top + b.bottom) > 0 ? r.height / (b.top + b.bottom) : 1.f;
    const float xs[4] = {r.x, r.x + b.left * sx, r.x + r.width - b.right * sx, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.bottom * sy, r.y + r.height - b.top * sy, r.y + r.height};  // bottom up
    // Uv lines use the unscaled borders, so a shrunken border still shows its whole strip of the
    // texture.
    const float us[4] = {p.x / tw, (p.x + b.left) / tw, (p.x + p.width - b.right) / tw, (p.x + p.width) / tw};
    // Listed from the bottom of the picture to the top to pair with ys, so the values fall as the
    // index rises.
    const float vs[4] = {(p.y + p.height) / th, (p.y + p.height - b.bottom) / th, (p.y + b.top) / th,
                         p.y / th};
    std::vector<Vertex> vertices;
    vertices.reserve(16);
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i)
            vertices.push_back({world.Apply({xs[i], ys[j]}) + offset, {us[i], vs[j]}, color});
    }
    std::vector<int> indices;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // `a` is the cell's lower-left point, a + 4 the one above it and a + 1 the one to its
            // right. The middle cell has a = 5 and gives (5,9,10) and (5,10,6).
            const int a = j * 4 + i;
            indices.insert(indices.end(), {a, a + 4, a + 5, a, a + 5, a + 1});
        }
    }
    context.DrawMesh(texture, vertices, indices);
}

// Makes a white texture whose alpha is 0 inside a circle and 1 outside it, with centre and radius
// in the image's local units.
Texture* Image::HoleTexture(RenderContext& context, engine::Rect r, const Affine2& world) {
    // One mask pixel per output pixel (capped), so the rim is sharp at any window size.
    const float unitsToPixels = context.PixelsPerUnit() * std::sqrt(std::fabs(world.Determinant()));
    // The cap limits the longer side to 2048 pixels: a 4096x1024 rectangle at one pixel per unit
    // gets res = 0.5 and a 2048x512 mask.
    const float res = std::min(unitsToPixels, 2048.f / std::max(r.width, r.height));
    const int w = std::max(1, static_cast<int>(std::ceil(r.width * res)));
    const int h = std::max(1, static_cast<int>(std::ceil(r.height * res)));
    if (m_EffectTexture && m_EffectMaterialVersion == m_Material->Version() && m_EffectW == w &&
        m_EffectH == h) {
        return m_EffectTexture.get();
    }
    if (!m_EffectTexture || m_EffectTexture->Width() != w || m_EffectTexture->Height() != h) {
        m_EffectTexture = std::make_shared<Texture>(w, h);
    }
    const Vec4 center = m_Material->GetVector("_Center");
    const float radius = m_Material->GetFloat("_Silder");
    const float sx = r.width / static_cast<float>(w), sy = r.height / static_cast<float>(h);
    std::uint8_t* px = m_EffectTexture->Data();
    for (int j = 0; j < h; ++j) {
        // Row 0 is the top of the texture, so y is counted down from the rectangle's top edge. The
        // half step samples pixel centres.
        const float ly = r.y + r.height - (static_cast<float>(j) + 0.5f) * sy;
        const float dy = ly - center[1];
        for (int i = 0; i < w; ++i) {
            const float lx = r.x + (static_cast<float>(i) + 0.5f) * sx;
            const float dx = lx - center[0];
            // A one-pixel ramp across the rim keeps the edge smooth.
            const float d = (std::sqrt(dx * dx + dy * dy) - radius) / sx;
            // `d` is the distance from the rim in mask pixels: alpha is 0.5 on the rim, 0 from
            // half a pixel inside and 1 from half a pixel outside.
            const float a = std::clamp(d + 0.5f, 0.f, 1.f);
            // Four bytes per pixel; the cast makes the index arithmetic run in size_t rather than
            // int.
            std::uint8_t* p = px + (static_cast<std::size_t>(j) * w + i) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(a * 255.f + 0.5f);
        }
    }
    m_EffectTexture->Apply();
    m_EffectMaterialVersion = m_Material->Version();
    m_EffectW = w;
    m_EffectH = h;
    return m_EffectTexture.get();
}

// Needs a material and a sprite with a texture; DrawSelf checks both before calling.
Texture* Image::HazeTexture() {
    const Texture& src = *m_Sprite->GetTexture();
    const engine::Rect pr = m_Sprite->PixelRect();
    const int w = std::max(1, static_cast<int>(pr.width)), h = std::max(1, static_cast<int>(pr.height));
    // The sprite is part of the key because SetSprite leaves the effect texture in place.
    if (m_EffectTexture && m_EffectMaterialVersion == m_Material->Version() &&
        m_EffectSprite == m_Sprite.get()) {
        return m_EffectTexture.get();
    }
    if (!m_EffectTexture || m_EffectTexture->Width() != w || m_EffectTexture->Height() != h) {
        m_EffectTexture = std::make_shared<Texture>(w, h);
    }
    const float power = m_Material->GetFloat("_DistortionPower");
    const float scrollX = m_Material->GetFloat("_DistortionScrollX");
    const float scrollY = m_Material->GetFloat("_DistortionScrollY");
    const int ox = static_cast<int>(pr.x), oy = static_cast<int>(pr.y);
    // Two crossed sine waves that scroll with the parameters: rising air bends rows and columns.
    for (int y = 0; y < h; ++y) {
        const float v = static_cast<float>(y) / static_cast<float>(h);
        // Three full waves fit the height and scrollY moves their phase. With power 0.02 and a
        // width of 100, rows shift by at most 2 pixels.
        const float shiftX = power * static_cast<float>(w) * std::sin(2 * kPi * (v * 3.f + scrollY));
        for (int x = 0; x < w; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(w);
            const float shiftY = power * static_cast<float>(h) * std::sin(2 * kPi * (u * 3.f + scrollX));
            // Clamping repeats the edge pixels and keeps reads inside the sprite's rectangle, away
            // from its neighbours in a shared texture.
            const int sx = std::clamp(x + static_cast<int>(std::lround(shiftX)), 0, w - 1);
            const int sy = std::clamp(y + static_cast<int>(std::lround(shiftY)), 0, h - 1);
            m_EffectTexture->SetPixel32(x, y, src.GetPixel32(ox + sx, oy + sy));
        }
    }
    m_EffectTexture->Apply();
    m_EffectMaterialVersion = m_Material->Version();
    m_EffectSprite = m_Sprite.get();
    return m_EffectTexture.get();
}

// Numbers are spelled out because the values have gaps; they must match the enums in the header.
KEYHOLE_ENUM_VALUES(ImageType, {"Simple", 0}, {"Sliced", 1}, {"Filled", 3});
KEYHOLE_ENUM_VALUES(FillMethod, {"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 4});

KEYHOLE_RECORD(MaterialParam) {
    type.Field("m_Name", &MaterialParam::m_Name);
    type.Field("m_Values", &MaterialParam::m_Values);
}

// Properties go through the setters, so loading clamps, dirties and applies as code does. Material
// and parameters may arrive in either order: parameters are stored until a material comes, and
// applied at once if one is there.
KEYHOLE_REGISTER(Image) {
    type.Base<Graphic>();
    type.Property("m_Sprite", &Image::GetSpriteRef, &Image::SetSpriteRef);
    type.Property("m_Type", &Image::GetType, &Image::SetType);
    type.Property("m_FillMethod", &Image::GetFillMethod, &Image::SetFillMethod);
    type.Property("m_FillOrigin", &Image::GetFillOrigin, &Image::SetFillOrigin);
    type.Property("m_FillAmount", &Image::GetFillAmount, &Image::SetFillAmount);
    type.Property("m_FillClockwise", &Image::GetFillClockwise, &Image::SetFillClockwise);
    type.Property("m_PreserveAspect", &Image::GetPreserveAspect, &Image::SetPreserveAspect);
    type.Property("m_Material", &Image::GetMaterialShader, &Image::SetMaterialShader);
    type.Property("m_MaterialParams", &Image::GetMaterialParams, &Image::SetMaterialParams);
    type.Method("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace engine
