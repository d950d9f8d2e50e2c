#pragma once
// A small dictionary that keeps its entries in insertion order: the authored tables list their
// entries in the order the spawn menu and the stat editor show them.
#include <utility>
#include <vector>

template <class K, class V>
class OrderedMap {
 public:
  using Entry = std::pair<K, V>;

  /// The value for a key, or nullptr when absent.
  V* Find(const K& key) {
    for (auto& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  const V* Find(const K& key) const {
    for (const auto& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  /// True when the key has an entry.
  bool Contains(const K& key) const { return Find(key) != nullptr; }
  /// Adds the entry at the end; an existing key keeps its value and position (returns false).
  bool Insert(const K& key, V value) {
    if (Contains(key)) return false;
    entries_.emplace_back(key, std::move(value));
    return true;
  }
  /// The value for a key, added at the end (default-made) when absent.
  V& operator[](const K& key) {
    if (V* v = Find(key)) return *v;
    entries_.emplace_back(key, V{});
    return entries_.back().second;
  }
  /// The keys in insertion order.
  std::vector<K> Keys() const {
    std::vector<K> keys;
    keys.reserve(entries_.size());
    for (const auto& e : entries_) keys.push_back(e.first);
    return keys;
  }
  /// Number of entries.
  size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  /// Removes every entry.
  void Clear() { entries_.clear(); }

  /// Entries in insertion order.
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};
