#pragma once
// Base behaviour of every pooled object: which pool it belongs to. SimplePool places, activates
// and deactivates it; kinds of pooled effects derive from it.
#include "core/pool/PoolType.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class GameUnit : public eng::Component {
 public:
  /// The pool it is created for and returned to.
  PoolType poolType = PoolType::Default;

  /// Its own placement, which a spawn positions.
  eng::Transform& tf() const { return transform(); }
};
