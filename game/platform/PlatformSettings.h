// Deployment settings of the platform bridges: the texts sent to the channel SDK as the role
// and server, and the package name used where there is no Android activity. No keys or secrets
// live here; the channel SDK brings its own.
#pragma once

#include <string_view>

struct PlatformSettings {
    static constexpr std::string_view kPayServerName = "Keyhole";     // ChannelPayParams.serverName
    static constexpr std::string_view kPayRoleId = "keyhole-player";  // ChannelPayParams.roleId
    static constexpr std::string_view kPayRoleName = "Player";        // ChannelPayParams.roleName
    static constexpr std::string_view kGameDataRoleId = "10001";      // ChannelGameData.roleID
    static constexpr std::string_view kTestPackageName = "com.keyhole.desktop";      // names no channel
    static constexpr std::string_view kPlatformSdkClass = "com.dravo.sdk.DravoSdk";  // Dravo_SDK's object
    static constexpr std::string_view kAppUtilsClass = "com.veltrix.sdk.AppUtils";   // privacy dialog
};
