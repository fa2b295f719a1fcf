#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace turf {

// A table that remembers the order its keys were added in: iteration, equality and the list forms
// built from it follow that order (languages of a text, story tags, text identifiers). Lookups are
// hashed. Keys are never changed in place; values can be.
template <typename K, typename V>
class OrderedTable {
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedTable() = default;
    // Throws std::invalid_argument on a repeated key.
    OrderedTable(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) {
            Add(key, value);
        }
    }

    // Appends a new key; throws std::invalid_argument when the key is already present.
    void Add(K key, V value) {
        if (m_index.contains(key)) {
            throw std::invalid_argument("OrderedTable: key added twice");
        }
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back(std::move(key), std::move(value));
    }

    // Overwrites the value of a present key, or appends the key at the end.
    void Set(const K& key, V value) {
        if (auto* found = Find(key)) {
            *found = std::move(value);
        } else {
            Add(key, std::move(value));
        }
    }

    // The value of the key, appending the key with a default value first when it is missing.
    V& operator[](const K& key) {
        if (auto* found = Find(key)) {
            return *found;
        }
        Add(key, V{});
        return m_entries.back().second;
    }

    // nullptr when the key is missing.
    const V* Find(const K& key) const {
        const auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    V* Find(const K& key) {
        const auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }

    // A copy of the value, or nothing when the key is missing.
    std::optional<V> TryGet(const K& key) const {
        if (const auto* found = Find(key)) {
            return *found;
        }
        return std::nullopt;
    }

    // Throws std::out_of_range when the key is missing.
    const V& At(const K& key) const {
        if (const auto* found = Find(key)) {
            return *found;
        }
        throw std::out_of_range("OrderedTable: no such key");
    }

    bool Contains(const K& key) const { return m_index.contains(key); }

    // Removes the key if present, keeping the order of the others; returns whether it was there.
    bool Erase(const K& key) {
        const auto it = m_index.find(key);
        if (it == m_index.end()) {
            return false;
        }
        const std::size_t position = it->second;
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(position));
        m_index.erase(it);
        for (auto& [otherKey, otherPosition] : m_index) {
            if (otherPosition > position) {
                --otherPosition;
            }
        }
        return true;
    }

    void clear() {
        m_entries.clear();
        m_index.clear();
    }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    // Same keys with the same values in the same order.
    bool operator==(const OrderedTable& other) const { return m_entries == other.m_entries; }

private:
    std::vector<value_type> m_entries;
    std::unordered_map<K, std::size_t> m_index;
};

} // namespace turf
