// Which player this build is, decided at compile time, and the folder name each player's
// bundles go by. Lives with the platform because it is the one place that asks the compiler
// which operating system it targets; engine/assets builds its bundle paths on these names.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class PlayerPlatform { Android, IPhone, WebGL, Windows, OSX, Linux, Other };

PlayerPlatform CurrentPlayerPlatform();
std::string_view PlayerPlatformName(PlayerPlatform platform);  // "Android", ...; empty for Other
std::optional<PlayerPlatform> PlayerPlatformFromName(std::string_view name);

}  // namespace engine
