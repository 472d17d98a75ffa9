// See Window_Aprise.h.
#include "game/ui/Window_Aprise.h"

#include "engine/scene/SceneObject.h"
#include "game/core/AppConst.h"
#include "game/core/ChapterNavigation.h"
#include "game/ui/Extension.h"
#include "game/ui/UIRoot.h"
#include "game/ui/WindowManager.h"

// Sets the rating request's texts once in Init, skipping template references that are unset, and
// makes closing it a return to the title. Close is virtual, so WindowManager's CloseWindow and
// Btn_Aprise both take the same path: hide, close the chat, go to the title.
KEYHOLE_REGISTER(Window_Aprise) {
    type.Base<WindowBase>();
    type.Field("m_ContentText", &Window_Aprise::m_ContentText);
    type.Field("m_ApriseText", &Window_Aprise::m_ApriseText);
    type.Field("m_CancelText", &Window_Aprise::m_CancelText);
    type.Field("m_MaskTrans", &Window_Aprise::m_MaskTrans);
    type.Method("Btn_Aprise", &Window_Aprise::Btn_Aprise);
}

void Window_Aprise::Init(WindowName Name) {
    WindowBase::Init(Name);
    if (m_MaskTrans && UIRoot::Instance)
        UIRoot::Instance->CoverScreen(*m_MaskTrans, UIRoot::CoverBy::SizeDelta);
    if (m_ApriseText)
        Extension::SetText(*m_ApriseText, TextID::BtnAppraise);
    if (m_CancelText)
        Extension::SetText(*m_CancelText, TextID::BtnCancel);
    if (m_ContentText)
        Extension::SetText(*m_ContentText, std::string("2049"));
    if (UIRoot::Instance)
        UIRoot::Instance->HideBlack(true, nullptr);
}

void Window_Aprise::Close() {
    WindowBase::Close();
    WindowManager* windows = WindowManager::Existing();
    // Looked up first because CloseWindow logs a warning for a window that was never made.
    if (windows && windows->FindWindow(WindowName::Window_Chat))
        windows->CloseWindow(WindowName::Window_Chat);
    ChapterNavigation::BackToTitle();
}

void Window_Aprise::Btn_Aprise() {
    // The page is opened before Close, which already starts the return to the title.
    AppConst::OpenLike();
    Close();
}
