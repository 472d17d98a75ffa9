// Collected content; see ContentSet.h.
#include "engine/assets/ContentSet.h"

#include <utility>

namespace engine {

// Keeps entries in a map of bundles, each a map from asset name to entry, and answers every query
// from it. The two-argument Find does the lookup for Edit, Json and the Find that takes a kind.
// Results are pointers into the map; they stay valid while further entries are added, but not
// beyond the set itself.
bool ContentSet::Add(ContentEntry entry, std::vector<ContentError>& errors) {
    // This creates a missing bundle, but a new bundle has no name to clash with, so a refused
    // entry never leaves an empty one behind.
    auto& bundle = m_Bundles[entry.bundle];
    auto it = bundle.find(entry.name);
    if (it != bundle.end()) {
        errors.push_back({entry.file, "",
                          "asset name '" + entry.name + "' is already used in bundle '" + entry.bundle +
                              "' by " + it->second.file});
        return false;
    }
    std::string name = entry.name;
    bundle.emplace(std::move(name), std::move(entry));
    return true;
}

ContentEntry* ContentSet::Edit(std::string_view bundle, std::string_view name) {
    // Casting const away is sound because this method is itself non-const. The map key is a
    // separate copy, so changing the entry's name here would not re-file it.
    return const_cast<ContentEntry*>(std::as_const(*this).Find(bundle, name));
}

const ContentEntry* ContentSet::Find(std::string_view bundle, std::string_view name) const {
    auto b = m_Bundles.find(bundle);
    // Looking up with find rather than operator[] keeps a query for an unknown bundle from
    // creating it.
    if (b == m_Bundles.end())
        return nullptr;
    auto e = b->second.find(name);
    return e == b->second.end() ? nullptr : &e->second;
}

const ContentEntry* ContentSet::Find(std::string_view bundle, std::string_view name, AssetKind kind) const {
    const ContentEntry* e = Find(bundle, name);
    return e && e->kind == kind ? e : nullptr;
}

const nlohmann::json* ContentSet::Json(std::string_view bundle, std::string_view name) const {
    const ContentEntry* e = Find(bundle, name);
    return e && e->hasJson ? &e->json : nullptr;
}

std::vector<const ContentEntry*> ContentSet::Entries(std::string_view bundle) const {
    std::vector<const ContentEntry*> out;
    auto b = m_Bundles.find(bundle);
    if (b == m_Bundles.end())
        return out;
    for (const auto& [name, entry] : b->second) out.push_back(&entry);
    return out;
}

std::vector<const ContentEntry*> ContentSet::Entries(std::string_view bundle, AssetKind kind) const {
    std::vector<const ContentEntry*> out;
    for (const ContentEntry* e : Entries(bundle)) {
        if (e->kind == kind)
            out.push_back(e);
    }
    return out;
}

std::vector<std::string> ContentSet::Bundles() const {
    std::vector<std::string> out;
    for (const auto& [name, entries] : m_Bundles) out.push_back(name);
    return out;
}

std::size_t ContentSet::Count() const {
    std::size_t n = 0;
    for (const auto& [name, entries] : m_Bundles) n += entries.size();
    return n;
}

}  // namespace engine
