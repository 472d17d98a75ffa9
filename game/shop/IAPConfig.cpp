// The products table; see IAPConfig.h.
#include "game/shop/IAPConfig.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Log.h"

namespace {
// Turns the products JSON into IAPItem records and looks up products and their gold. Shipped loads
// the built-in text and passes it to Parse, which uses Read for each field of each row; Find and
// BuyNumFor then search the result. Parsing is all or nothing: one bad row rejects the whole
// table, so callers get a complete table or none.
template <class T>
bool Read(const nlohmann::json& row, const char* key, T& out, bool required) {
    const auto it = row.find(key);
    // An absent optional key leaves the record's default in place, such as ProductType 1. A key
    // that is present with the wrong type fails even when optional.
    if (it == row.end())
        return !required;
    if constexpr (std::is_same_v<T, int>) {
        // No conversion is made: 6 is accepted, while 6.0 and "6" are refused.
        if (!it->is_number_integer())
            return false;
        out = it->get<int>();
    } else {
        if (!it->is_string())
            return false;
        out = it->get<std::string>();
    }
    return true;
}
}  // namespace

std::optional<IAPConfig> IAPConfig::Parse(const std::string& json) {
    // With exceptions turned off, broken JSON yields a discarded value, which the object test
    // below rejects.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object())
        return std::nullopt;
    const auto rows = doc.find("iAPConfig");
    if (rows == doc.end() || !rows->is_array())
        return std::nullopt;
    IAPConfig config;
    // An empty array is valid and gives a table with no products, which differs from no table.
    for (const nlohmann::json& row : *rows) {
        if (!row.is_object())
            return std::nullopt;
        IAPItem item;
        const bool ok =
            Read(row, "ID", item.ID, true) && Read(row, "Product_ID", item.Product_ID, false) &&
            Read(row, "BuyNum", item.BuyNum, false) && Read(row, "Describe", item.Describe, false) &&
            Read(row, "Price", item.Price, false) && Read(row, "ProductType", item.ProductType, false) &&
            Read(row, "CN_Price", item.CN_Price, false) && Read(row, "CN_BuyNum", item.CN_BuyNum, false) &&
            Read(row, "CN_Describe", item.CN_Describe, false);
        if (!ok)
            return std::nullopt;
        config.iAPConfig.push_back(std::move(item));
    }
    return config;
}

const IAPConfig* IAPConfig::Shipped() {
    static std::optional<IAPConfig> shipped;
    static bool read = false;
    // The flag is set only once the text has loaded. A missing asset is therefore looked for again
    // at the next call, while a damaged one is parsed and logged once and gives null from then on.
    if (!read) {
        auto text = engine::Resources::Load<engine::TextAsset>(kResourceName);
        if (!text) {
            engine::Log::Error("===========没有内购配置文件!===================");
            return nullptr;
        }
        read = true;
        shipped = Parse(text->Text());
        if (!shipped)
            engine::Log::Error("=============内购配置文件错误!=================");
    }
    return shipped ? &*shipped : nullptr;
}

// With duplicate IDs the first row wins. The pointer refers into iAPConfig and must not be kept
// across a change to that vector.
const IAPItem* IAPConfig::Find(int ID) const {
    for (const IAPItem& item : iAPConfig) {
        if (item.ID == ID)
            return &item;
    }
    return nullptr;
}

int IAPConfig::BuyNumFor(int ID, IAPTYPE type) const {
    const IAPItem* item = Find(ID);
    if (!item) {
        engine::Log::Error("没有对应的ID_" + std::to_string(ID));
        // -1 keeps an unknown product apart from a real amount of 0.
        return -1;
    }
    return type == IAPTYPE::GoogleAndIos ? item->BuyNum : item->CN_BuyNum;
}
