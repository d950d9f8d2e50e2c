/*
 * Fires one bullet per call from the muzzle, or from 1.4 above this object when there is none,
 * turned and sent along one scattered direction.
 */
#include "prophunt/HuntAttackHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

void HuntAttackHandler::Attack(eng::Transform* target) {
  if (!target || !bulletTemplate) return;
  eng::GameObject* muzzle = firePos.Get();
  const eng::Vec3 from = muzzle ? muzzle->transform().Position() : transform().Position() + eng::Vec3(0, 1.4f, 0);
  eng::GameObject* bullet = GetScene()->Instantiate(*bulletTemplate, from, eng::Quat(1, 0, 0, 0));
  if (!bullet) return;
  // The scatter adds 0 to 1 on each axis: a target at height 0 is aimed at between 0 and 1.
  eng::Vec3 aim = target->Position() +
                  eng::Vec3(eng::Random::Range(0.f, 1.f), eng::Random::Range(0.f, 1.f), eng::Random::Range(0.f, 1.f));
  eng::Vec3 dir = aim - from;
  // Normalizing a near-zero vector would give NaN.
  if (glm::length(dir) < 1e-4f) dir = transform().Forward();
  dir = glm::normalize(dir);
  bullet->transform().SetRotation(eng::LookRotation(dir));
  if (auto* rb = bullet->GetComponent<eng::Rigidbody>()) rb->SetVelocity(dir * kBulletSpeed);
}
