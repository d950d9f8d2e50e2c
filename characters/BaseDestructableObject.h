#pragma once
// Optional part of bodies that break into pieces when they die or are destroyed.
#include "engine/core/Component.h"

class BaseDestructableObject : public eng::Component {
 public:
  /// The body breaks (death by damage). Does nothing in the base.
  virtual void OnDestruction() {}
  /// The body breaks while frozen (pieces take the frozen look). Does nothing in the base.
  virtual void OnDestructionByFrozen() {}

 protected:
  BaseDestructableObject() = default;
};
