// The store button check; see StoreContentValidator.h. Registered as "store".
#include "game/shop/StoreContentValidator.h"

#include <set>
#include <string>

#include "engine/assets/ContentValidators.h"
#include "game/shop/IAPConfig.h"

namespace {

using Json = nlohmann::json;

constexpr const char* kResourcesBundle = "resources";

// Depth-first walk that builds the path reported with an error, such as "children[2].m_ID". A
// StoreItem's own members are walked too, so a button nested inside another is still checked.
void Walk(const Json& node, const std::string& path, const std::set<long long>& products,
          const std::string& file, std::vector<engine::ContentError>& errors) {
    if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i)
            Walk(node[i], path + "[" + std::to_string(i) + "]", products, file, errors);
        return;
    }
    if (!node.is_object())
        return;
    // The default is a null Json rather than a string: a "type" that is not text then just
    // compares unequal, where a string default would make value() throw. value() also throws on
    // anything but an object, hence the test above.
    if (node.value("type", Json()) == "StoreItem") {
        const std::string field = path + ".m_ID";
        auto id = node.find("m_ID");
        if (id == node.end() || !id->is_number_integer())
            errors.push_back({file, field, "a store button needs a whole product number"});
        else if (!products.count(id->get<long long>()))
            errors.push_back({file, field,
                              "product " + std::to_string(id->get<long long>()) + " is not in " +
                                  IAPConfig::kResourceName});
    }
    for (auto it = node.begin(); it != node.end(); ++it)
        Walk(*it, path.empty() ? it.key() : path + "." + it.key(), products, file, errors);
}

// Registration happens as a side effect of initialising this constant; its value is not read here.
const bool kRegistered = engine::ContentValidators::Register("store", &StoreContentValidator::Check);

}  // namespace

// Collects the product numbers first, then walks each template that has JSON. With products 1, 2
// and 5 in the table, a button with m_ID 7 is reported. A table without an "iAPConfig" array
// leaves the set empty, so every StoreItem found is an error.
void StoreContentValidator::Check(const engine::ContentSet& content,
                                  std::vector<engine::ContentError>& errors) {
    const Json* table = content.Json(kResourcesBundle, IAPConfig::kResourceName);
    if (!table)
        return;  // the products table is optional content; the game says so when it is missing
    std::set<long long> products;
    auto rows = table->find("iAPConfig");
    if (rows != table->end() && rows->is_array()) {
        for (const Json& row : *rows) {
            // For a row that is not an object, id becomes that row's own end(), so the next test
            // skips it without a lookup.
            auto id = row.is_object() ? row.find("ID") : row.end();
            if (id != row.end() && id->is_number_integer())
                products.insert(id->get<long long>());
        }
    }
    for (const std::string& bundle : content.Bundles()) {
        for (const engine::ContentEntry* entry : content.Entries(bundle, engine::AssetKind::Template)) {
            if (entry->hasJson)
                Walk(entry->json, "", products, entry->file, errors);
        }
    }
}
