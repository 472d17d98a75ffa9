// The purchase manager: the products table, prices and gold amounts under the purchase type in
// force, the purchase settings file "IAPSetting" (its one key is "InstallTime") and the restore
// action of the title window. A plain process-wide object made on first use; main thread only.
// Purchases themselves start at GameAnalysis::IAPBuyProduct_Analysis.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "game/core/IAPResult.h"
#include "game/platform/IAPTYPE.h"

struct IAPConfig;
struct IAPItem;

class IAPManager {
public:
    using PayResult = std::function<void(bool success, const IAPResult& result)>;
    static constexpr const char* kSettingFileName = "IAPSetting";

    static IAPManager& Instance();

    // ---- start-up ----
    void Init();  // products table (once), settings file, platform SDK; run by IAPLoading
    bool IsConfigLoaded() const { return IAP_Config != nullptr; }

    // ---- products ----
    bool IsFree() const;   // the publisher SDK's type is None or Free
    IAPTYPE Type() const;  // the publisher SDK's type in force (m_IAPtype before it exists)
    const IAPItem* GetIAPItemByID(int ID) const;
    std::string GetProdectPrice(int ID) const;  // the number; "" when unknown
    // The price as the player's language writes yuan ("6元", "CN¥6", "6 CN¥"); "" when unknown.
    std::string PriceText(int ID) const;
    static constexpr const char* kPriceTextId = "4001";  // "[price]" in the currency's form
    int GetBuyNumByID(int ID) const;                     // -1 (logged) for a number the table lacks
    IAPResult ResultFor(int ID) const { return {ID, GetBuyNumByID(ID)}; }

    // ---- restore (title window) ----
    void RestoreTransaction(PayResult ResultCall);
    void BuyResult(bool success, int ID);  // answers the waiting callback once

    // ---- purchase settings ----
    std::string GetIAPSetttingData(const std::string& Key) const;  // "" when missing
    void SaveIAPSetting(const std::string& Key, const std::string& Value);
    bool GetIAPSettting(const std::string& Key, bool DefaultValue) const;  // "1" is true

    // ---- state ----
    bool IsPurchasing() const { return m_IsPurchasing; }
    bool IsInited() const { return m_Inited; }
    void ResetForTests();  // forgets the table, settings and marks

    IAPTYPE m_IAPtype = IAPTYPE::Dravo;
    const IAPConfig* IAP_Config = nullptr;
    bool m_Inited = false;
    bool m_IsPurchasing = false;
    PayResult OnPaySuccess;
    int BuyID = 0;
    static inline std::map<std::string, std::string> m_IAPSettingDic;

    // The products table; unset: IAPConfig::Shipped(). Tests hand in their own.
    static inline std::function<const IAPConfig*()> ConfigSource;

private:
    IAPManager() = default;
    void ReadSettings();
    void WriteSettings() const;
};
