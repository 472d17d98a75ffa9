// See CreditedOrders.h.
#include "game/platform/CreditedOrders.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "game/data/GameDataManager.h"

namespace {
// Reads the setting afresh on each call, so there is no cache to go stale. Parsing is told not to
// throw: malformed text gives a value that is not an array, which is logged and treated as an
// empty record. Entries that are not strings are skipped.
std::vector<std::string> Load() {
    std::vector<std::string> ids;
    const std::string text = GameDataManager::GetSetttingData(CreditedOrders::kSettingKey, "");
    if (text.empty())
        return ids;
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_array()) {
        engine::Log::Error(std::string(CreditedOrders::kSettingKey) + " is damaged; starting a new record");
        return ids;
    }
    for (const nlohmann::json& id : doc) {
        if (id.is_string())
            ids.push_back(id.get<std::string>());
    }
    return ids;
}
}  // namespace

// An empty ID counts as not recorded, matching Record, which ignores it.
bool CreditedOrders::Contains(const std::string& orderId) {
    if (orderId.empty())
        return false;
    const std::vector<std::string> ids = Load();
    return std::find(ids.begin(), ids.end(), orderId) != ids.end();
}

void CreditedOrders::Record(const std::string& orderId) {
    if (orderId.empty())
        return;
    std::vector<std::string> ids = Load();
    if (std::find(ids.begin(), ids.end(), orderId) != ids.end())
        return;
    ids.push_back(orderId);
    // Trims from the front, where the oldest are: with 201 IDs, the range from begin to end - 200
    // holds just the first.
    if (ids.size() > kKept)
        ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(kKept));
    GameDataManager::SaveSetting(kSettingKey, nlohmann::json(ids).dump());
}
