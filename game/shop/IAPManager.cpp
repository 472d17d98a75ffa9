// The purchase manager; see IAPManager.h.
#include "game/shop/IAPManager.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "game/core/LocalClock.h"
#include "game/data/GameDataManager.h"
#include "game/i18n/LanguageManager.h"
#include "game/platform/Dravo_SDK.h"
#include "game/platform/VeltrixSDK.h"
#include "game/shop/IAPConfig.h"

namespace {
using Log = engine::Log;
}  // namespace

IAPManager& IAPManager::Instance() {
    static IAPManager manager;
    return manager;
}

// Runs again whenever a window finds no table loaded. Each run rereads the settings, but a loaded
// table is kept. A missing table returns early, before the SDK start and the install stamp, so the
// next call tries everything again.
void IAPManager::Init() {
    m_IAPtype = VeltrixSDK::SdkType();
    ReadSettings();
    if (!IAP_Config) {
        IAP_Config = ConfigSource ? ConfigSource() : IAPConfig::Shipped();
        // IAPConfig logs a missing or damaged table itself.
        if (!IAP_Config)
            return;
        Log::Info("=============内购配置初始成功=================");
    }
    // IsFree() asks the live SDK type while m_IAPtype was taken at the top of this call; both must
    // allow a start, and m_Inited keeps a repeated Init from starting the SDK twice.
    if (m_IAPtype == IAPTYPE::Dravo && !IsFree() && !m_Inited) {
        Dravo_SDK::Init();
        m_Inited = true;
    }
    // Stamped only while the key is absent, so later starts keep the first time recorded.
    if (m_IAPSettingDic.find("InstallTime") == m_IAPSettingDic.end())
        SaveIAPSetting("InstallTime", std::to_string(LocalClock::Now().serverTime));
}

// The map is static and outlives a read, so it is emptied first. Empty or unusable text leaves it
// empty, and Init then writes a new InstallTime.
void IAPManager::ReadSettings() {
    m_IAPSettingDic.clear();
    // The save store's damage rules: damaged is kept aside and restored from its last good copy.
    const std::string text = GameDataManager::ReadSaveText(kSettingFileName).text;
    if (text.empty())
        return;
    // With exceptions switched off, bad JSON comes back as a discarded value, which fails the
    // is_object test below.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object())
        return;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string())
            m_IAPSettingDic[key] = value.get<std::string>();
        else
            Log::Error("存档损坏！" + std::string(kSettingFileName) + ": \"" + key +
                       "\" is not text; dropped");
    }
}

// The file is rewritten from the whole map, so an entry ReadSettings dropped is gone from the file
// after the next save.
void IAPManager::WriteSettings() const {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : m_IAPSettingDic) doc[key] = value;
    GameDataManager::WriteSaveText(kSettingFileName, doc.dump());
}

IAPTYPE IAPManager::Type() const {
    return VeltrixSDK::Existing() ? VeltrixSDK::SdkType() : m_IAPtype;
}

bool IAPManager::IsFree() const {
    const IAPTYPE type = Type();
    return type == IAPTYPE::None || type == IAPTYPE::Free;
}

const IAPItem* IAPManager::GetIAPItemByID(int ID) const {
    return IAP_Config ? IAP_Config->Find(ID) : nullptr;
}

// The free check comes before the table, so a free build answers "0" even for an unknown product.
// CN_Price is withheld under GoogleAndIos, and PriceText passes the empty answer on.
std::string IAPManager::GetProdectPrice(int ID) const {
    if (IsFree())
        return "0";
    if (!IAP_Config)
        return "";
    const IAPItem* item = IAP_Config->Find(ID);
    if (!item) {
        Log::Error("----------------- 获取商品价格错误!");
        return "";
    }
    if (Type() == IAPTYPE::GoogleAndIos)
        return "";
    return std::to_string(item->CN_Price);
}

// Only the first tag is replaced: price "6" in "CN¥[price]" gives "CN¥6".
std::string IAPManager::PriceText(int ID) const {
    const std::string price = GetProdectPrice(ID);
    if (price.empty())
        return "";
    std::string text = LanguageManager::Instance().GetText(kPriceTextId);
    const std::string tag = "[price]";
    const auto at = text.find(tag);
    if (at == std::string::npos)
        return price + "元";  // a row without the tag: the table's own Chinese form
    return text.replace(at, tag.size(), price);
}

int IAPManager::GetBuyNumByID(int ID) const {
    if (!IAP_Config) {
        Log::Error("没有对应的ID_" + std::to_string(ID));
        return -1;
    }
    return IAP_Config->BuyNumFor(ID, Type());
}

// A free build answers at once with a failure. A null ResultCall leaves an earlier callback in
// place.
void IAPManager::RestoreTransaction(PayResult ResultCall) {
    if (IsFree()) {
        if (ResultCall)
            OnPaySuccess = std::move(ResultCall);
        BuyResult(false, 1);
        return;
    }
    if (ResultCall)
        OnPaySuccess = std::move(ResultCall);
    // No store is asked; the mark stays for the run and keeps the pause-time gift offer away.
    m_IsPurchasing = true;
}

// The callback is moved out before it runs, so it can register a new one without having it wiped
// afterwards.
void IAPManager::BuyResult(bool success, int ID) {
    PayResult call = std::move(OnPaySuccess);
    // A moved-from std::function has an unspecified state, so it is cleared explicitly.
    OnPaySuccess = nullptr;
    if (!call) {
        Log::Error("OnPaySuccess is  NULL");
        return;
    }
    call(success, ResultFor(ID));
}

std::string IAPManager::GetIAPSetttingData(const std::string& Key) const {
    const auto it = m_IAPSettingDic.find(Key);
    return it == m_IAPSettingDic.end() ? std::string() : it->second;
}

void IAPManager::SaveIAPSetting(const std::string& Key, const std::string& Value) {
    m_IAPSettingDic[Key] = Value;
    WriteSettings();
}

// The default covers a missing key only; a stored value other than "1", even an empty one, reads
// as false.
bool IAPManager::GetIAPSettting(const std::string& Key, bool DefaultValue) const {
    const auto it = m_IAPSettingDic.find(Key);
    if (it == m_IAPSettingDic.end())
        return DefaultValue;
    return it->second == "1";
}

// The settings file and ConfigSource are left alone, so a following Init reads the same file
// again.
void IAPManager::ResetForTests() {
    IAP_Config = nullptr;
    m_Inited = false;
    m_IsPurchasing = false;
    OnPaySuccess = nullptr;
    BuyID = 0;
    m_IAPSettingDic.clear();
    m_IAPtype = IAPTYPE::Dravo;
}
