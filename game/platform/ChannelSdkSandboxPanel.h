// The desktop sandbox's panels over the whole UI, marked as a desktop stand-in: login, payment,
// rewarded video and exit (modal, one at a time), plus a small always-reachable bar with
// log-out and deliver-a-pending-order, which its tab folds away (remembered in the preferences;
// open by default in manual mode, where a tester needs it, folded in auto mode). Built from the
// "ChannelSdkSandbox" template under the UI root the first time it is needed; each button calls the sandbox
// (DesktopChannelSdk).
#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

class ChannelSdkSandboxPanel : public engine::Component {
    KEYHOLE_COMPONENT(ChannelSdkSandboxPanel)

public:
    static constexpr const char* kTemplateName = "ChannelSdkSandbox";

    ChannelSdkSandboxPanel();
    ~ChannelSdkSandboxPanel() override;

    static ChannelSdkSandboxPanel* Instance();  // none until made
    static void Refresh();                      // makes the panel if needed and shows the sandbox's state

    // ---- buttons ----
    void Btn_LogIn();
    void Btn_SwitchAccount();
    void Btn_LoginFail();
    void Btn_Pay();
    void Btn_PayFail();
    void Btn_PayCancel();
    void Btn_PayPending();
    void Btn_VideoCloseEarly();
    void Btn_NoVideo();
    void Btn_Exit();
    void Btn_ExitCancel();
    void Btn_Logout();
    void Btn_DeliverOrder();
    void Btn_ToggleBar();  // folds the bar away or opens it again

    // ---- template references ----
    engine::Ref<engine::SceneObject> m_Blocker;  // dims and catches clicks while a panel is open
    engine::Ref<engine::SceneObject> m_Login;
    engine::Ref<engine::SceneObject> m_Pay;
    engine::Ref<engine::SceneObject> m_Video;
    engine::Ref<engine::SceneObject> m_Exit;
    engine::Ref<engine::Text> m_PayDetail;
    engine::Ref<engine::Text> m_VideoCountdown;
    engine::Ref<engine::SceneObject> m_Bar;
    engine::Ref<engine::SceneObject> m_BarTabIcon;  // points the way the bar would go

    static constexpr const char* kBarFoldedKey = "SdkStandInBarFolded";  // preference, 1 = folded

protected:
    void OnUpdate() override;

private:
    void Show();
    void FoldBar(bool folded);

    bool m_BarRead = false;
};
