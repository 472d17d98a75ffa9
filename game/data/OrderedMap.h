// A map that enumerates its pairs in order of first insertion, as save files list them.
// Header-only, standard library only. Keys are never removed one by one (the save store
// only adds, updates or clears), so there is no erase.
#pragma once

#include <cstddef>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

template <class TKey, class TValue>
class OrderedMap {
public:
    using value_type = std::pair<TKey, TValue>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // ---- lookup ----
    bool Contains(const TKey& key) const { return m_Index.count(key) != 0; }
    const TValue* Find(const TKey& key) const {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Pairs[it->second].second;
    }
    std::size_t size() const { return m_Pairs.size(); }
    bool empty() const { return m_Pairs.empty(); }
    const_iterator begin() const { return m_Pairs.begin(); }
    const_iterator end() const { return m_Pairs.end(); }

    // ---- changes ----
    // Updates in place (the pair keeps its position) or appends.
    void Set(const TKey& key, TValue value) {
        auto it = m_Index.find(key);
        if (it != m_Index.end()) {
            m_Pairs[it->second].second = std::move(value);
            return;
        }
        m_Index.emplace(key, m_Pairs.size());
        m_Pairs.emplace_back(key, std::move(value));
    }
    // Appends; false (and no change) when the key is already present.
    bool Add(const TKey& key, TValue value) {
        if (Contains(key)) {
            return false;
        }
        Set(key, std::move(value));
        return true;
    }
    void clear() {
        m_Pairs.clear();
        m_Index.clear();
    }
    void reserve(std::size_t n) {
        m_Pairs.reserve(n);
        m_Index.reserve(n);
    }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.m_Pairs == b.m_Pairs; }

private:
    std::vector<value_type> m_Pairs;
    std::unordered_map<TKey, std::size_t> m_Index;
};
