// See ImageOperation.h.
#include "game/mission/ImageOperation.h"

KEYHOLE_REGISTER(ImageOperation) {
    type.Base<OperationBase>();
    type.Field("m_HideImages", &ImageOperation::m_HideImages);
    type.Field("m_RayCastFalseImages", &ImageOperation::m_RayCastFalseImages);
    type.Field("m_ShowImages", &ImageOperation::m_ShowImages);
    type.Field("m_RayCastTrueImages", &ImageOperation::m_RayCastTrueImages);
    type.Field("m_InVisiableImages", &ImageOperation::m_InVisiableImages);
    type.Field("m_VisiableImages", &ImageOperation::m_VisiableImages);
}

void ImageOperation::ForwardChange(const std::string& hook) {
    ImageEffects::FadeOut(m_HideImages);
    ImageEffects::FadeIn(m_ShowImages);
    ImageEffects::Visiable(m_VisiableImages);
    ImageEffects::InVisiable(m_InVisiableImages);
    ImageEffects::SetRayCast(m_RayCastTrueImages, true);
    ImageEffects::SetRayCast(m_RayCastFalseImages, false);
    CallHook(hook);
}

void ImageOperation::ReverseChange(const std::string& hook) {
    ImageEffects::FadeIn(m_HideImages);
    ImageEffects::FadeOut(m_ShowImages);
    ImageEffects::InVisiable(m_VisiableImages);
    ImageEffects::Visiable(m_InVisiableImages);
    ImageEffects::SetRayCast(m_RayCastTrueImages, false);
    ImageEffects::SetRayCast(m_RayCastFalseImages, true);
    CallHook(hook);
}

void ImageOperation::ForwardEndState() {
    ImageEffects::InVisiable(m_HideImages);
    ImageEffects::Visiable(m_ShowImages);
    ImageEffects::Visiable(m_VisiableImages);
    ImageEffects::InVisiable(m_InVisiableImages);
    ImageEffects::SetRayCast(m_RayCastTrueImages, true);
    ImageEffects::SetRayCast(m_RayCastFalseImages, false);
}
