// See ImageOperation.h.
#include "game/mission/ImageOperation.h"

#include "engine/tween/Tween.h"
#include "game/ui/Extension.h"

// Applies one step's picture changes forwards, backwards or as a finished state. Each list goes
// through a small helper that runs one call on its images by way of Each. The animated changes end
// by calling the hook they were given, while the end state calls none.
KEYHOLE_REGISTER(ImageOperation) {
    type.Base<OperationBase>();
    type.Field("m_HideImages", &ImageOperation::m_HideImages);
    type.Field("m_RayCastFalseImages", &ImageOperation::m_RayCastFalseImages);
    type.Field("m_ShowImages", &ImageOperation::m_ShowImages);
    type.Field("m_RayCastTrueImages", &ImageOperation::m_RayCastTrueImages);
    type.Field("m_InVisiableImages", &ImageOperation::m_InVisiableImages);
    type.Field("m_VisiableImages", &ImageOperation::m_VisiableImages);
}

namespace {

using Images = ImageOperation::Images;

// References that hold no image are skipped, so lists may be empty or partly filled.
template <class F>
void Each(const Images& images, F&& f) {
    for (const auto& ref : images) {
        if (engine::Image* image = ref.Get())
            f(*image);
    }
}

void Show(const Images& images) {
    Each(images, [](engine::Image& i) { Extension::Show(i); });
}
void Hide(const Images& images) {
    Each(images, [](engine::Image& i) { Extension::Hide(i); });
}
void Visiable(const Images& images) {
    Each(images, [](engine::Image& i) { Extension::Visiable(i); });
}
void InVisiable(const Images& images) {
    Each(images, [](engine::Image& i) { Extension::InVisiable(i); });
}
void SetRayCast(const Images& images, bool on) {
    Each(images, [on](engine::Image& i) { i.SetRaycastTarget(on); });
}

}  // namespace

void ImageOperation::ForwardChange(const std::string& hook) {
    Hide(m_HideImages);
    Show(m_ShowImages);
    Visiable(m_VisiableImages);
    InVisiable(m_InVisiableImages);
    SetRayCast(m_RayCastTrueImages, true);
    SetRayCast(m_RayCastFalseImages, false);
    CallHook(hook);
}

// An image in both click lists depends on the order here: forward sets true then false and leaves
// it off, reverse sets false then true and leaves it on.
void ImageOperation::ReverseChange(const std::string& hook) {
    Show(m_HideImages);
    Hide(m_ShowImages);
    InVisiable(m_VisiableImages);
    Visiable(m_InVisiableImages);
    SetRayCast(m_RayCastTrueImages, false);
    SetRayCast(m_RayCastFalseImages, true);
    CallHook(hook);
}

// The fading lists use InVisiable and Visiable here, so the result appears without replaying a
// fade.
void ImageOperation::ForwardEndState() {
    InVisiable(m_HideImages);
    Visiable(m_ShowImages);
    Visiable(m_VisiableImages);
    InVisiable(m_InVisiableImages);
    SetRayCast(m_RayCastTrueImages, true);
    SetRayCast(m_RayCastFalseImages, false);
}
