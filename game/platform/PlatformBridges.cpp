// Launch wiring of the platform bridges; see PlatformBridges.h.
#include "game/platform/PlatformBridges.h"

#include <memory>

#include "engine/app/App.h"
#include "engine/platform/Log.h"
#include "game/platform/AndroidJavaClassMgr.h"
#include "game/platform/ChannelSdkRegister.h"
#include "game/platform/ChannelSdkSandboxPanel.h"
#include "game/platform/DesktopChannelSdk.h"
#include "game/platform/Dravo_SDK.h"
#include "game/platform/PrivacyDialog.h"

// Reads the launch flags, installs the channel SDK and connects the desktop panels to it; a later
// step asks for privacy consent. Start has to come first, because it sets the dialog hook through
// which that request is shown on the desktop.
void PlatformBridges::Start(engine::App& app) {
    const bool automatic = app.Flag("sdk").value_or("manual") == "auto";
    const bool exitUnhandled = app.Flag("sdk-exit").value_or("") == "unhandled";
    ChannelSdkInterface::Install(std::make_unique<DesktopChannelSdk>(
        automatic ? DesktopChannelSdk::Mode::Auto : DesktopChannelSdk::Mode::Manual, exitUnhandled));
    AndroidJavaClassMgr::SetTestPackageName(app.Flag("package-name").value_or(""));
    DesktopChannelSdk::PanelChanged = [] { ChannelSdkSandboxPanel::Refresh(); };
    // The flag is captured by value because the hook outlives this call.
    Dravo_SDK::DesktopPrivacyDialog = [automatic](const PrivacyData& data) {
        if (automatic) {
            Dravo_SDK::PrivacyCall("");  // auto mode accepts at once, as every stand-in answer
            return;
        }
        PrivacyDialog::Show(data);
    };
    ChannelSdkRegister::Create();
}

void PlatformBridges::ShowPrivacyUntilAccepted() {
    ChannelSdkSandboxPanel::Refresh();  // the sandbox's always-reachable bar
    if (Dravo_SDK::IsPrivacyAccepted())
        return;
    // No data selects the default texts and page. The callback must not be empty, even though it
    // only logs: PrivacyCall saves the consent only when one is waiting.
    Dravo_SDK::ShowPrivacy(std::nullopt, [] { engine::Log::Info("privacy consent given"); });
}
