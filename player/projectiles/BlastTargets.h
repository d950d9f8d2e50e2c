#pragma once
// What one blast has already met. An area effect meets a target once per collider it has in
// range; this list makes each target take the blast's damage at most once, and wakes each
// placed body's drag control once, so a resting prop or a standing character is handed back
// to physics and thrown by the push that follows.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/types/IDragControl.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"

class ITargetable;

class BlastTargets {
 public:
  /// True the first time `target` is offered (and remembers it); false for null and repeats.
  bool First(ITargetable* target) {
    if (!target || std::find(hit_.begin(), hit_.end(), target) != hit_.end()) return false;
    hit_.push_back(target);
    return true;
  }
  /// Number of distinct targets damaged so far.
  size_t Count() const { return hit_.size(); }

  /// The first time the drag control of the collider's object (or a parent) is met in this
  /// blast: StartControl(false) then EndControl(), so the body is free and starts settling
  /// afresh. Call before pushing.
  void Wake(const eng::Component* collider) {
    IDragControl* d = collider ? collider->gameObject()->GetComponentInParent<IDragControl>() : nullptr;
    if (!d || std::find(woken_.begin(), woken_.end(), d) != woken_.end()) return;
    woken_.push_back(d);
    d->StartControl(false);
    d->EndControl();
  }

 private:
  std::vector<ITargetable*> hit_;
  std::vector<IDragControl*> woken_;
};

/// The layer of the shatter pieces dead characters leave ("FakeModel"), as a mask.
inline uint32_t FakeModelLayerMask() {
  int layer = eng::Layers::NameToLayer("FakeModel");
  if (layer < 0) layer = eng::Layers::Define("FakeModel");
  return layer >= 0 ? eng::Layers::Bit(layer) : 0u;
}
