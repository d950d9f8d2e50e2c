#pragma once
// One memo table from an object's never-reused id to the game component found on that object
// (or above it), so contact and ray-hit handlers search the object tree once per key, not on
// every contact. The result is stored also when it is nothing: a key without the component
// stays without it. Entries are never removed; a key whose object was destroyed is simply never
// asked for again. A stored component that was destroyed since reads as nothing (the table
// holds it by handle, never as a dangling pointer).
#include <cstdint>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/EnumTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

/// Where a table looks for the component when a key is new.
#define PB_CACHE_SEARCHES(X) \
  X(OnObject, 0)             \
  X(InParents, 1)
PB_ENUM(CacheSearch, PB_CACHE_SEARCHES)

template <class T, CacheSearch Search>
class ComponentCache {
 public:
  /// The component for the key `keyId`, searched on `object` (and its parents for InParents)
  /// the first time the key is seen, and remembered from then on.
  T* Get(uint64_t keyId, const eng::GameObject* object) {
    auto it = table_.find(keyId);
    if (it == table_.end()) it = table_.emplace(keyId, Lookup(object)).first;
    const Entry& e = it->second;
    if (!e.value) return nullptr;
    return e.owner.Get() ? e.value : nullptr;
  }
  /// Number of keys remembered (with or without a component).
  size_t Size() const { return table_.size(); }
  /// Number of tree searches made: one per new key.
  size_t Searches() const { return searches_; }

 private:
  struct Entry {
    T* value = nullptr;
    eng::Handle<eng::Component> owner;  ///< the same component, to notice its destruction
  };
  Entry Lookup(const eng::GameObject* object) {
    ++searches_;
    Entry e;
    if (!object) return e;
    if constexpr (Search == CacheSearch::InParents)
      e.value = object->GetComponentInParent<T>();
    else
      e.value = object->GetComponent<T>();
    if (e.value) e.owner = dynamic_cast<eng::Component*>(e.value);
    if (!e.owner.Get()) e.value = nullptr;
    return e;
  }
  std::unordered_map<uint64_t, Entry> table_;
  size_t searches_ = 0;
};
