#pragma once
// The computer hunters' gun: a bullet from the muzzle, aimed at the target with a little
// scatter, flying at 400 units a second. The damage is the bullet's own.
#include "characters/BaseAttackHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

class HuntAttackHandler : public BaseAttackHandler {
 public:
  const eng::Template* bulletTemplate = nullptr;
  eng::Handle<eng::GameObject> firePos;
  static constexpr float kBulletSpeed = 400;

  void Attack(eng::Transform* target) override;
};
