// A string-keyed map that keeps its entries in insertion order (written as a JSON object in that order).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orbis
{

// Insertion-ordered map from text to V with constant-time lookup. Iteration yields std::pair<std::string, V>
// in insertion order; assigning to an existing key keeps its place. Change values through iterators freely,
// but never keys (use Erase and Set).
template <class V> class OrderedMap final
{
public:
    using Entry = std::pair<std::string, V>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries)
    {
        for (const auto& entry : entries)
        {
            Set(entry.first, entry.second);
        }
    }

    std::size_t Size() const { return m_Entries.size(); }
    bool Empty() const { return m_Entries.empty(); }
    void Clear()
    {
        m_Entries.clear();
        m_Index.clear();
    }
    // Room for a number of entries without reallocation.
    void Reserve(std::size_t count)
    {
        m_Entries.reserve(count);
        m_Index.reserve(count);
    }

    bool Contains(std::string_view key) const { return m_Index.find(std::string(key)) != m_Index.end(); }

    // The value under the key, or null when there is none. The pointer lives until the map changes shape.
    V* Find(std::string_view key)
    {
        auto it = m_Index.find(std::string(key));
        return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
    }
    const V* Find(std::string_view key) const
    {
        auto it = m_Index.find(std::string(key));
        return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
    }

    // The value under the key; throws std::out_of_range when there is none.
    V& At(std::string_view key)
    {
        V* value = Find(key);
        if (value == nullptr)
        {
            throw std::out_of_range("OrderedMap has no key " + std::string(key));
        }
        return *value;
    }
    const V& At(std::string_view key) const { return const_cast<OrderedMap*>(this)->At(key); }

    // The value under the key, added at the end with a default value when missing.
    V& operator[](std::string_view key)
    {
        if (V* value = Find(key))
        {
            return *value;
        }
        return Append(std::string(key), V{});
    }

    // Stores the value under the key: replaces it in place, or appends a new entry.
    V& Set(std::string_view key, V value)
    {
        if (V* existing = Find(key))
        {
            *existing = std::move(value);
            return *existing;
        }
        return Append(std::string(key), std::move(value));
    }

    // Adds the entry only when the key is new; false (and no change) when it exists.
    bool TryAdd(std::string_view key, V value)
    {
        if (Contains(key))
        {
            return false;
        }
        Append(std::string(key), std::move(value));
        return true;
    }

    // Removes the entry; the others keep their order. False when the key was not there.
    bool Erase(std::string_view key)
    {
        auto it = m_Index.find(std::string(key));
        if (it == m_Index.end())
        {
            return false;
        }
        std::size_t position = it->second;
        m_Index.erase(it);
        m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(position));
        for (std::size_t i = position; i < m_Entries.size(); ++i)
        {
            m_Index[m_Entries[i].first] = i;
        }
        return true;
    }

    // Keys in insertion order.
    std::vector<std::string> Keys() const
    {
        std::vector<std::string> keys;
        keys.reserve(m_Entries.size());
        for (const auto& entry : m_Entries)
        {
            keys.push_back(entry.first);
        }
        return keys;
    }

    iterator begin() { return m_Entries.begin(); }
    iterator end() { return m_Entries.end(); }
    const_iterator begin() const { return m_Entries.begin(); }
    const_iterator end() const { return m_Entries.end(); }

    // Equal when both hold the same entries in the same order.
    bool operator==(const OrderedMap& other) const { return m_Entries == other.m_Entries; }

private:
    V& Append(std::string key, V value)
    {
        m_Index.emplace(key, m_Entries.size());
        m_Entries.emplace_back(std::move(key), std::move(value));
        return m_Entries.back().second;
    }

    std::vector<Entry> m_Entries;
    std::unordered_map<std::string, std::size_t> m_Index;
};

} // namespace orbis
