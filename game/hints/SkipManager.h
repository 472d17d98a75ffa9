// The price list of skips: the skip table "SkipConfig", loaded once at start-up. A component on
// the persistent scene object "SkipManager"; the table is read through the save store's table
// reader. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/hints/SkipConfig.h"

class SkipManager : public engine::Component {
    KEYHOLE_COMPONENT(SkipManager)

public:
    static constexpr std::string_view kObjectName = "SkipManager";

    // ---- the one manager ----
    static SkipManager* Instance();  // made on first use; none (warned) only without a scene
    static SkipManager* Existing();

    // ---- start-up ----
    void Init(const std::string& fileName);
    void InitText(const std::optional<std::string>& text);  // none: the table is missing

    // ---- prices ----
    int GetSkipGold(const std::string& ID) const;  // -1 without a table or a row for ID
    bool HasTable() const { return m_SkipData.has_value(); }

private:
    std::optional<SkipConfig> m_SkipData;
};
