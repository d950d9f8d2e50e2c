#pragma once
// The tool gun's syringe dart: it carries the chosen syringe and is removed at its first
// contact. What a syringe does to what it hits is not part of the dart.
#include <vector>

#include "core/types/SyringeType.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Collider;
}

class Dart : public eng::Component {
 public:
  /// The syringe it carries.
  SyringeType syringeType{};
  float destroyAfter = 5.f;

  /// Colliders it never hits (the shooter's).
  void RegisterOwner(const std::vector<eng::Collider*>& owners);
  void Start() override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  /// True once it has struck something.
  bool HasHit() const { return hit_; }

 private:
  bool hit_ = false;
};
