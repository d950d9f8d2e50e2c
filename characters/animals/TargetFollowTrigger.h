#pragma once
// The chase range of an animal: a trigger volume on a child that feeds the owner's chase list
// with living things of another party. A target leaving is dropped whatever its party now.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Animal;

class TargetFollowTrigger : public eng::Component {
 public:
  /// The animal (set on the template; found on the parents when unset).
  eng::Handle<Animal> owner;

  void Awake() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;
};
