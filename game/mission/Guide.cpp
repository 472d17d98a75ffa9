// See Guide.h.
#include "game/mission/Guide.h"

#include <cmath>
#include <utility>

#include "engine/input/EventSystem.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "game/mission/GuideStep.h"
#include "game/ui/UIRoot.h"

// Runs one tutorial step at a time, with m_Active marking a step as open. Connect hands Init to
// the UI root, and Init prepares the hole material that InitClick needs. InitClick stores the step
// and starts the hole and finger tweens. The pointer handlers then test the press against the hole
// and, by step type, pass on a click or a drag. Both ways end in Complete, which closes the step
// before it runs the callback.
KEYHOLE_REGISTER(Guide) {
    type.Field("m_FingerTrans", &Guide::m_FingerTrans);
}

namespace {
constexpr const char* kCenter = "_Center";
constexpr const char* kSilder = "_Silder";
constexpr engine::Vec2 kFingerLift{10.f, 10.f};
constexpr float kFingerSeconds = 0.5f;
}  // namespace

void Guide::Connect() {
    UIRoot::GuideInitializer = [](engine::SceneObject& overlay) {
        if (Guide* guide = overlay.GetComponent<Guide>())
            guide->Init();
        else
            engine::Log::Error("the UI root's guide object has no Guide component");
    };
}

void Guide::Init() {
    m_Image = GetComponent<engine::Image>();
    if (!m_Image) {
        engine::Log::Error("Guide: the overlay has no image");
        Owner().SetActive(false);
        return;
    }
    // A material that already uses the hole shader is kept; anything else is swapped before
    // m_Material is cached, since InitClick writes the hole's values into that cached material.
    if (!m_Image->GetMaterial() || m_Image->GetMaterial()->Shader() != engine::MaterialShader::TutorialHole)
        m_Image->SetMaterialShader("TutorialHole");
    m_Material = m_Image->GetMaterial();
    m_FingerImage = m_FingerTrans ? m_FingerTrans->GetComponent<engine::Image>() : nullptr;
    if (UIRoot::Instance) {
        UIRoot::Instance->CoverScreen(Owner(), UIRoot::CoverBy::Size);
    } else if (engine::Canvas* canvas = engine::Canvas::Main()) {
        Rect().SetSize(canvas->Size());
    }
    m_Image->SetEnabled(true);
    m_Image->SetRaycastTarget(true);
    Owner().SetActive(false);
}

bool Guide::IsActiveStep() const {
    return m_Active && Owner().ActiveInHierarchy();
}

// InitClick and Complete both come through here. The finger's bobbing loops without end, so it
// stops only when killed.
void Guide::StopTweens() {
    m_HoleTween.Kill();
    m_FingerTween.Kill();
    if (m_FingerTrans)
        engine::Tween::KillAll(m_FingerTrans.Get());
}

// Pos is in the overlay's local space, the same space ChargeEventIn compares in. A step that
// replaces an open one overwrites its callback, so the replaced step's callback never runs.
void Guide::InitClick(engine::Vec2 Pos, float Radius, const std::string& OperationName,
                      std::function<void()> FinishCallBack, int GuideType) {
    if (!m_Material) {
        engine::Log::Error("Guide: InitClick before Init; step " + OperationName + " skipped");
        return;
    }
    if (m_Active)
        engine::Log::Warning("Guide: step " + m_OperationName + " replaced by " + OperationName);
    StopTweens();
    // Inside the UI root the overlay's place is its layer (below the cover and the messages).
    engine::SceneObject* parent = Owner().Parent();
    if (!UIRoot::Instance || !parent || parent != &UIRoot::Instance->Owner())
        Owner().SetAsLastSibling();

    m_OperationName = OperationName;
    m_TargetPos = Pos;
    m_TargetRadius = Radius;
    m_FinishCallBack = std::move(FinishCallBack);
    m_GuideType = GuideType;
    m_Scroll.Reset();
    m_Active = true;

    m_Material->SetVector(kCenter, {Pos.x, Pos.y, 0.f, 0.f});
    m_Material->SetFloat(kSilder, kOpenRadius);
    // The hole shrinks from kOpenRadius to Radius, but presses are tested against the final radius
    // from the start, even while the picture is still wider.
    m_HoleTween = engine::UiTweens::MaterialFloat(m_Material, kSilder, Radius, kCloseSeconds);
    m_HoleTween.SetLifetime(*this);
    Owner().SetActive(true);

    if (engine::SceneObject* finger = m_FingerTrans.Get()) {
        if (m_FingerImage)
            m_FingerImage->SetColor(engine::Color::White());
        m_FingerTween = engine::ObjectTweens::MoveAnchored(*finger, Pos + kFingerLift, kFingerSeconds);
        // The finger moves in two stages. With Pos (100, 50) it first travels to (110, 60), then
        // swings between that point and (100, 50), half a second each way. The second tween
        // replaces the first in m_FingerTween, so StopTweens reaches whichever is running.
        m_FingerTween.SetLifetime(*this).OnComplete([this, Pos] {
            if (engine::SceneObject* f = m_FingerTrans.Get()) {
                m_FingerTween = engine::ObjectTweens::MoveAnchored(*f, Pos, kFingerSeconds);
                m_FingerTween.SetEase(engine::Ease::Linear)
                    .SetLoops(-1, engine::LoopType::Yoyo)
                    .SetLifetime(*this);
            }
        });
    }
}

bool Guide::ChargeEventIn(engine::Vec2 canvasPoint) const {
    const engine::Vec2 local = Rect().WorldToLocal(canvasPoint);
    if (!std::isfinite(local.x) || !std::isfinite(local.y))
        return false;
    // With a radius of 60, a press 60.0005 away still counts and one 60.002 away does not.
    const float distance = engine::Vec2::Distance(local, m_TargetPos);
    // A hair of slack so a press on the rim is not lost to rounding in the conversion.
    return distance <= m_TargetRadius + 1e-3f;
}

bool Guide::IsOwnHit(const engine::SceneObject* hit) const {
    return hit == &Owner() || (hit && hit->IsDescendantOf(&Owner()));
}

void Guide::OnPointerClick(const engine::PointerEventData& eventData) {
    if (!m_Active || m_GuideType != 0 || !ChargeEventIn(eventData.position))
        return;
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events)
        return;
    engine::SceneObject* target = nullptr;
    // Objects without the step's marker are passed over, so the target may lie beneath others. If
    // none carries it, the step stays open.
    for (engine::SceneObject* hit : events->RaycastAll(eventData.position)) {
        if (IsOwnHit(hit))
            continue;
        const GuideStep* step = hit->GetComponent<GuideStep>();
        if (step && step->IsHaveStep(m_OperationName)) {
            target = hit;
            break;
        }
    }
    if (!target)
        return;
    // The callback inside Complete may destroy the target, so the click is sent on only if the
    // guarded reference still holds.
    engine::Ref<engine::SceneObject> guard(target);
    Complete();
    if (guard) {
        engine::EventSystem::ExecuteHierarchy<engine::PointerClickHandler>(
            guard.Get(), [&](engine::PointerClickHandler& h) { h.OnPointerClick(eventData); });
    }
}

void Guide::OnBeginDrag(const engine::PointerEventData& eventData) {
    // Dropping the old scroll view first keeps a drag that starts outside the hole from moving the
    // one used before.
    m_Scroll.Reset();
    if (!m_Active || m_GuideType != 1 || !ChargeEventIn(eventData.position))
        return;
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events)
        return;
    for (engine::SceneObject* hit : events->RaycastAll(eventData.position)) {
        if (IsOwnHit(hit))
            continue;
        // The object just below the overlay; a drag on it reaches its scroll view up the tree.
        m_Scroll = hit->GetComponentInParent<engine::ScrollRect>();
        break;
    }
    if (engine::ScrollRect* scroll = m_Scroll.Get()) {
        engine::PointerEventData data = eventData;
        // The overlay received the press, so the scroll view gets its preparing call from here,
        // ahead of the begin call.
        scroll->OnInitializePotentialDrag(data);
        scroll->OnBeginDrag(data);
    }
}

void Guide::OnDrag(const engine::PointerEventData& eventData) {
    if (m_GuideType != 1)
        return;
    // The hole is tested only at the start, so the drag may leave it and still scroll.
    if (engine::ScrollRect* scroll = m_Scroll.Get())
        scroll->OnDrag(eventData);
}

void Guide::OnEndDrag(const engine::PointerEventData& eventData) {
    if (m_GuideType != 1)
        return;
    engine::ScrollRect* scroll = m_Scroll.Get();
    m_Scroll.Reset();
    if (!scroll)
        return;  // the drag did not start in the hole on a scroll view
    scroll->OnEndDrag(eventData);
    Complete();
}

// The callback may open the next step through InitClick. The overlay is therefore closed and the
// member emptied beforehand; doing either afterwards would hide the new step or wipe its callback.
void Guide::Complete() {
    StopTweens();
    m_Active = false;
    Owner().SetActive(false);
    std::function<void()> callback = std::exchange(m_FinishCallBack, nullptr);
    if (callback)
        callback();
}
