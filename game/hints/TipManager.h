// The catalogue of picture hints: the hint table "TipConfig", the caption table "Tipsword" and
// the player's bought hints, kept in the save file "GameTips" as {"target": [IDs]}. It shows
// nothing and never touches gold; the hint viewer asks it and tells it about purchases. A
// component on the persistent scene object "TipManager"; tables read through the save store's
// table reader. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/hints/TipData.h"
#include "game/hints/Tipsword.h"

class TipManager : public engine::Component {
    KEYHOLE_COMPONENT(TipManager)

public:
    static constexpr std::string_view kObjectName = "TipManager";
    static constexpr const char* kSaveFile = "GameTips";

    // ---- the one manager ----
    static TipManager* Instance();  // made on first use; none (warned) only without a scene
    static TipManager* Existing();

    // ---- start-up ----
    void Init(const std::string& tipConfigName, const std::string& tipwordName);
    void Init(const std::optional<std::string>& tipConfigText);  // the table, then the bought list
    void InitTipWord(const std::optional<std::string>& tipwordText);

    // ---- catalogue ----
    std::vector<const TipsInfo*> GetNowMissionAllTipsInfo(int mission) const;  // table order; empty: none
    const TipsInfo* GetTipInfoByID(const std::string& id) const;               // none when unknown
    std::string GetTipWord(const std::string& id) const;  // caption in the current language; "" if none

    // ---- bought hints ----
    std::vector<std::string> GetMissionAreadyBuyTips(int mission) const;  // bought-list order
    void ShortGameTips();                                                 // sort again, as at load
    bool IsUnLock(const std::string& ID) const;
    // Records a purchase and writes "GameTips" at once. False when the file could not be written:
    // the ID is taken back, so nothing should be charged. An ID already bought is logged; true.
    bool AddUnLock(const std::string& ID);
    static bool AddUnLockTip(const std::string& ID);  // AddUnLock on the one manager; false without one
    // Deleting all progress: empties the list and writes the file at once.
    void ClearData();
    // Replaying one chapter from its start: only that chapter's (1-based) IDs go, written at once,
    // so hints paid for in other chapters stay bought.
    void ClearMissionData(int mission);

    // ---- state, read freely ----
    const std::vector<std::string>& GameTips() const { return m_GameTips; }
    const TipData& Data() const { return m_TipData; }

    // Text order used for the bought list: case-insensitive first, then byte order.
    static bool TipOrder(const std::string& a, const std::string& b);

private:
    void LoadBoughtList();
    bool WriteBoughtList() const;

    TipData m_TipData;
    Tipsword m_Tipsword;
    std::vector<std::string> m_GameTips;
};
