#pragma once
// A weak reference to a battle target. ITargetable is an interface, not an engine object, so the
// reference keeps a handle to the component behind it: once that component is destroyed, the
// reference reads as empty instead of dangling.
#include <algorithm>
#include <vector>

#include "core/types/ITargetable.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

struct TargetRef {
  eng::Handle<eng::Component> owner;
  ITargetable* target = nullptr;

  TargetRef() = default;
  /// A target that is not a component (never the case in the game) is held without liveness.
  explicit TargetRef(ITargetable* t) : owner(dynamic_cast<eng::Component*>(t)), target(t) {}

  /// The target while its component lives, else nullptr.
  ITargetable* Get() const {
    if (!target) return nullptr;
    if (owner.Id().IsNone()) return target;
    return owner.Get() ? target : nullptr;
  }
  /// Same target (alive or not).
  bool Is(const ITargetable* t) const { return target == t; }
};

/// Appends `target` unless the list already holds it (nothing for null).
inline void AddTargetOnce(std::vector<TargetRef>& list, ITargetable* target) {
  if (!target) return;
  for (const TargetRef& r : list)
    if (r.Is(target)) return;
  list.push_back(TargetRef(target));
}

/// Removes the first entry of `target` (a target listed once per collider keeps the others).
inline void RemoveTargetOnce(std::vector<TargetRef>& list, const ITargetable* target) {
  auto it = std::find_if(list.begin(), list.end(), [target](const TargetRef& r) { return r.Is(target); });
  if (it != list.end()) list.erase(it);
}
