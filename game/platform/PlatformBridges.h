// Puts the platform bridges in place at launch: the channel SDK for this player (the desktop
// sandbox, configured by --sdk, --sdk-exit and --package-name), the persistent glue object
// ChannelSdkRegister, the platform SDK's receiver and the desktop's dialogs. Also shows the
// privacy consent dialog after start-up until the player accepts it.
#pragma once

namespace engine {
class App;
}

class PlatformBridges {
public:
    static void Start(engine::App& app);     // before the application object is made
    static void ShowPrivacyUntilAccepted();  // after start-up; nothing once "GamePrivacyOk" is 1
};
