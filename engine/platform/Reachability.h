// How the device reaches the internet, as the connectivity service reports it.
#pragma once

namespace engine {

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalArea };

}  // namespace engine
