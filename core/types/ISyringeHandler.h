#pragma once
// What a syringe dart strikes: the part of a character or animal that applies a syringe's
// effect (SyringeHandler). The dart finds it on the struck object or its parents.
#include "core/types/SyringeType.h"

class ISyringeHandler {
 public:
  virtual ~ISyringeHandler() = default;
  /// Applies one syringe; a value outside the ten syringes does nothing (and is logged).
  virtual void OnSyringeHit(SyringeType type) = 0;
};
