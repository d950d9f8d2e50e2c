#pragma once
// The targets one blast has already damaged. An area effect meets a target once per collider
// it has in range; this list makes each target take the blast's damage at most once.
#include <algorithm>
#include <vector>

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

 private:
  std::vector<ITargetable*> hit_;
};
