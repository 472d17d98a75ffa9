// See UIDETB.h.
#include "game/mission/UIDETB.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/input/EventSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "game/bag/Window_Bag.h"
#include "game/data/GameDataManager.h"
#include "game/ui/Extension.h"
#include "game/ui/UIRoot.h"

// Lets the player wipe away or paint in a picture by changing the opacity of a working copy, pixel
// by pixel. Init prepares that copy, a press starts a stroke, OnUpdate stamps along it each frame,
// and the release measures the result. Each stamp turns a local point into a texture pixel, runs
// the chosen pixel operation around it and uploads the texture. The operations read from the
// untouched picture, so stamping the same place twice changes nothing more.
KEYHOLE_ENUM_VALUES(UIDETB::DrawShape, {"Diamond", 0}, {"Circle", 1});
KEYHOLE_ENUM_VALUES(UIDETB::DrawType, {"Eraser", 0}, {"Draw", 1});

KEYHOLE_REGISTER(UIDETB) {
    type.Base<OperationBase>();
    type.Field("m_DrawShape", &UIDETB::m_DrawShape);
    type.Field("m_DrawType", &UIDETB::m_DrawType);
    type.Field("m_BrushScale", &UIDETB::m_BrushScale);
    type.Field("m_CompleteRate", &UIDETB::m_CompleteRate);
}

namespace {
constexpr const char* kRendTex = "_RendTex";
}

UIDETB::UIDETB() {
    SetWantsUpdate(true);
}

void UIDETB::Init() {
    if (GetValue() == 1) {
        // A restored surface still needs its picture, or a draw surface would show nothing.
        TakeImage();
        Complete();
        return;
    }
    m_Done = false;
    InitTex();
}

bool UIDETB::TakeImage() {
    m_Image = GetComponent<engine::Image>();
    m_regionTex.reset();
    if (!m_Image) {
        engine::Log::Error("UIDETB " + m_OperationName + ": the surface has no image");
        return false;
    }
    const auto& sprite = m_Image->GetSprite();
    if (sprite)
        m_regionTex = sprite->GetTexture();
    if (!m_regionTex) {
        engine::Log::Error("UIDETB " + m_OperationName + ": the surface's image has no picture");
        return false;
    }
    const auto& material = m_Image->GetMaterial();
    if (!material || material->Shader() != engine::MaterialShader::ScratchSurface)
        m_Image->SetMaterialShader("ScratchSurface");
    return true;
}

void UIDETB::InitTex() {
    m_radius = m_BrushScale / 2;
    // Despite its name this is the square of the radius, compared with squared distances so that
    // no root is needed: a brush of 80 gives radius 40 and 1600.
    m_sqrtRadius = m_radius * m_radius;
    m_trans = &Rect();
    m_halfSizedelta = m_trans->Size() * 0.5f;
    m_canvas = UIRoot::Instance ? UIRoot::Instance->m_Canvas.Get() : nullptr;
    m_DrawShapeMethod = m_DrawShape == DrawShape::Circle ? &UIDETB::DrawCircle : &UIDETB::DrawDiamond;
    m_DrawTypeMethod = m_DrawType == DrawType::Draw ? &UIDETB::Draw : &UIDETB::Erase;
    m_maxAlpha = 0.f;
    m_MaxAlphaBytes = 0;
    // A null working texture marks a surface that is not set up: if TakeImage fails below,
    // presses, releases and stamps all stop at their checks for it.
    m_nowTex.reset();
    if (!TakeImage())
        return;
    const engine::Vec2 size = m_trans->Size();
    const int w = m_regionTex->Width(), h = m_regionTex->Height();
    // Texture pixels per layout unit: a picture 512 pixels wide on a surface 256 units wide gives
    // 2. An empty side gives 0 instead of a division by zero.
    m_Ratio = {size.x > 0.f ? static_cast<float>(w) / size.x : 0.f,
               size.y > 0.f ? static_cast<float>(h) / size.y : 0.f};
    m_nowTex = std::make_shared<engine::Texture>(w, h);
    m_nowTex->SetSmooth(m_regionTex->Smooth());
    // Start from the opposite state: an erase surface shows the picture, a draw surface nothing.
    const DrawTypeDelegate opposite = m_DrawType == DrawType::Draw ? &UIDETB::Erase : &UIDETB::Draw;
    const std::uint8_t* src = std::as_const(*m_regionTex).Data();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Four bytes a pixel, opacity last. The sum is the full mark that Rate() measures
            // against.
            m_MaxAlphaBytes += src[(static_cast<std::size_t>(y) * w + x) * 4 + 3];
            int px = x, py = y;
            (this->*opposite)(px, py, m_regionTex->GetPixel(x, y));
        }
    }
    m_maxAlpha = static_cast<float>(m_MaxAlphaBytes) / 255.f;
    if (m_MaxAlphaBytes == 0)
        engine::Log::Error("UIDETB " + m_OperationName +
                           ": the picture is fully transparent; it counts as done");
    Upload();
}

void UIDETB::Draw(int& x, int& y, engine::Color) {
    m_nowTex->SetPixel32(x, y, m_regionTex->GetPixel32(x, y));
}

// The low byte of the packed pixel is its opacity, so the mask clears that and keeps the colour:
// 0x336699FF becomes 0x33669900.
void UIDETB::Erase(int& x, int& y, engine::Color) {
    m_nowTex->SetPixel32(x, y, m_regionTex->GetPixel32(x, y) & 0xFFFFFF00u);
}

void UIDETB::Apply(int x, int y) {
    // DrawCircle does not clip its square, so a stamp that reaches over the edge relies on this
    // test.
    if (!m_nowTex->Contains(x, y))
        return;
    (this->*m_DrawTypeMethod)(x, y, m_regionTex->GetPixel(x, y));
}

void UIDETB::Upload() {
    m_nowTex->Apply();
    if (m_Image && m_Image->GetMaterial()) {
        m_Image->GetMaterial()->SetTexture(kRendTex, m_nowTex);
        m_Image->SetDirty();
    }
}

bool UIDETB::TexturePos(engine::Vec2 p, int& x, int& y) const {
    if (!m_nowTex || !m_trans)
        return false;
    // Layout y runs up from the bottom edge, texture rows down from the top.
    const engine::Rect local = m_trans->LocalRect();
    const float fromLeft = (p.x - local.x) * m_Ratio.x;
    const float fromBottom = (p.y - local.y) * m_Ratio.y;
    // Rejected before the casts, because converting a float that does not fit into an int is
    // undefined.
    if (!std::isfinite(fromLeft) || !std::isfinite(fromBottom) || std::fabs(fromLeft) > 1e7f ||
        std::fabs(fromBottom) > 1e7f) {
        return false;
    }
    x = static_cast<int>(fromLeft);
    // With a height of 100, a point half a pixel above the bottom edge lands in row 99, and one 99
    // pixels above it in row 0.
    y = m_nowTex->Height() - 1 - static_cast<int>(fromBottom);
    return true;
}

void UIDETB::DrawDiamond(engine::Vec2 p) {
    int px = 0, py = 0;
    if (!TexturePos(p, px, py))
        return;
    const int r = m_radius;
    const int x0 = std::max(px - r, 0), x1 = std::min(px + r, m_nowTex->Width() - 1);
    const int y0 = std::max(py - r, 0), y1 = std::min(py + r, m_nowTex->Height() - 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) Apply(x, y);
    }
    Upload();
}

void UIDETB::DrawCircle(engine::Vec2 p) {
    int px = 0, py = 0;
    if (!TexturePos(p, px, py))
        return;
    const int r = m_radius;
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            // With radius 40, an offset of (39, 0) gives 1521 and is stamped; (40, 0) gives 1600
            // and is not.
            if (dx * dx + dy * dy < m_sqrtRadius)
                Apply(px + dx, py + dy);
        }
    }
    Upload();
}

bool UIDETB::SelectedNeedItem() const {
    Window_Bag* bag = Bag();
    return bag && !m_NeedItemName.empty() && bag->IsSelect(m_NeedItemName);
}

void UIDETB::OnPointerDown(const engine::PointerEventData& data) {
    if (m_Done || !m_nowTex)
        return;
    if (!SelectedNeedItem()) {
        if (!m_FloatingTextId.empty() && UIRoot::Instance)
            UIRoot::Instance->ShowTop(m_FloatingTextId);
        return;
    }
    // Remembered so that OnUpdate follows this pointer and not another one on the screen.
    m_PointerId = data.pointerId;
    m_startPos = Rect().WorldToLocal(data.position);
    (this->*m_DrawShapeMethod)(m_startPos);
    m_isEnter = true;
}

void UIDETB::OnUpdate() {
    if (!m_isEnter)
        return;
    engine::EventSystem* events = engine::EventSystem::Current();
    const engine::PointerEventData* pointer = events ? events->Pointer(m_PointerId) : nullptr;
    if (!pointer) {
        return;  // the release is on its way
    }
    m_endPos = Rect().WorldToLocal(pointer->position);
    DrawDiamond(m_endPos);
    // The pointer can move far in one frame; the stamp halfway narrows the gap between the last
    // point and this one.
    DrawDiamond((m_startPos + m_endPos) * 0.5f);
    m_startPos = m_endPos;
}

float UIDETB::Rate() const {
    // This also avoids a division by zero. For an eraser 1 means untouched, so OnPointerUp tests
    // for such a picture itself instead of using the rate.
    if (!m_nowTex || m_MaxAlphaBytes == 0)
        return 1.f;
    std::uint64_t sum = 0;
    const std::uint8_t* px = m_nowTex->Data();
    const std::size_t count = static_cast<std::size_t>(m_nowTex->Width()) * m_nowTex->Height();
    for (std::size_t i = 0; i < count; ++i) sum += px[i * 4 + 3];
    return static_cast<float>(static_cast<double>(sum) / static_cast<double>(m_MaxAlphaBytes));
}

void UIDETB::OnPointerUp(const engine::PointerEventData&) {
    // Any release ends the stroke, or a selection change mid-stroke would leave it stamping.
    m_isEnter = false;
    if (m_Done || !m_nowTex || !SelectedNeedItem())
        return;
    bool done = false;
    if (m_MaxAlphaBytes == 0) {
        done = true;  // nothing to measure
    } else {
        const float rate = Rate();
        // At the default 0.75, painting is done once more than 75 % of the opacity is there,
        // wiping once less than 25 % is left.
        done = m_DrawType == DrawType::Draw ? rate > m_CompleteRate : rate < 1.f - m_CompleteRate;
    }
    if (!done)
        return;
    // Recorded first, so the step is already saved when the item is used up and the hook runs.
    GameDataManager::SaveOperationData(m_OperationName);
    if (Window_Bag* bag = Bag())
        bag->UseItem(m_ItemDestroy);
    CallHook(m_OperationName);
    Complete();
}

void UIDETB::OnDisable() {
    m_isEnter = false;
}

// Reached from a finished stroke and from Init for a restored step, so both end alike: the
// component is disabled, the image takes no more raycasts, and the dirt is hidden or the full
// picture shown, including the parts the player never rubbed.
void UIDETB::Complete() {
    m_Done = true;
    m_isEnter = false;
    SetEnabled(false);
    if (!m_Image)
        return;
    m_Image->SetRaycastTarget(false);
    if (m_DrawType == DrawType::Eraser) {
        Extension::InVisiable(*m_Image);
    } else if (m_Image->GetMaterial() && m_regionTex) {
        m_Image->GetMaterial()->SetTexture(kRendTex, m_regionTex);
        m_Image->SetDirty();
    }
}
