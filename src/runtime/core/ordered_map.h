/*
 * Keeps entries in a list, which gives the order and stable addresses, beside a sorted index from
 * key to list position, which makes lookups logarithmic. Set, Remove and assignment change both
 * together, so that each entry has exactly one index node pointing at it. Each key is therefore
 * stored twice.
 */
#pragma once

#include <initializer_list>
#include <list>
#include <map>
#include <utility>
#include <vector>

namespace orvale {

// A map that iterates in insertion order. Replacing a value keeps its place, and references to values stay valid
// until their entry is removed.
template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<const Key, Value>;
    using value_type = Entry;
    using iterator = typename std::list<Entry>::iterator;
    using const_iterator = typename std::list<Entry>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> initial) {
        for (const auto& [key, value] : initial) Set(key, value);
    }
    // Copying the members would leave the index pointing into the other map's list, so the entries
    // are set anew, in order.
    OrderedMap(const OrderedMap& other) {
        for (const auto& [key, value] : other) Set(key, value);
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    // Taken by value, so one operator serves copies and moves. Swapping lists keeps iterators
    // valid, so each index still points into the list it travels with.
    OrderedMap& operator=(OrderedMap other) noexcept {
        entries.swap(other.entries);
        index.swap(other.index);
        return *this;
    }

    template <class K>
    Value* Find(const K& key) {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : &found->second->second;
    }
    template <class K>
    const Value* Find(const K& key) const {
        return const_cast<OrderedMap*>(this)->Find(key);
    }
    template <class K>
    bool Contains(const K& key) const {
        return index.contains(key);
    }
    // A copy of the value, or the fallback.
    template <class K>
    Value Get(const K& key, Value fallback = {}) const {
        const Value* value = Find(key);
        return value ? *value : std::move(fallback);
    }

    Value& Set(Key key, Value value) {
        // A present key keeps its entry and address: setting a, b, then a again still iterates a,
        // b.
        if (Value* present = Find(key)) return *present = std::move(value);
        entries.emplace_back(key, std::move(value));
        index.emplace(std::move(key), std::prev(entries.end()));
        return entries.back().second;
    }
    Value& operator[](const Key& key) {
        Value* present = Find(key);
        return present ? *present : Set(key, Value{});
    }

    template <class K>
    bool Remove(const K& key) {
        const auto found = index.find(key);
        if (found == index.end()) return false;
        // Copied out before the index node that holds it is erased.
        const iterator entry = found->second;
        index.erase(found);
        entries.erase(entry);
        return true;
    }
    void Clear() { *this = {}; }

    // Copies, for loops whose body changes the map.
    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        for (const Entry& entry : entries) keys.push_back(entry.first);
        return keys;
    }
    std::vector<Value> Values() const {
        std::vector<Value> values;
        for (const Entry& entry : entries) values.push_back(entry.second);
        return values;
    }

    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }

    // Order counts: the same pairs inserted in another order compare unequal.
    bool operator==(const OrderedMap& other) const { return entries == other.entries; }

private:
    std::list<Entry> entries;
    // std::less<> lets lookups take any type comparable with Key, such as a string_view for string
    // keys, without building a Key.
    std::map<Key, iterator, std::less<>> index;
};

}  // namespace orvale
