/*
 * Fires one shell per call: creates it from the template, sets its velocity along the barrel and
 * plays the effect.
 */
#include "characters/AOERangedAttackHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"

void AOERangedAttackHandler::Attack(int damage) {
  (void)damage;  // the shell's own damage applies
  if (!bulletTemplate) {
    eng::Log::Error(Name() + " no shell template assigned!");
    return;
  }
  // Without a muzzle or barrel object, the handler's own position or rotation stands in.
  eng::Vec3 at = bulletPosition ? bulletPosition->transform().Position() : transform().Position();
  eng::Quat rot = cannon ? cannon->transform().Rotation() : transform().Rotation();
  eng::GameObject* shell = GetScene()->Instantiate(*bulletTemplate, at, rot);
  lastShell = shell;
  // At launchSpeed 0 the velocity is left alone, so a shell that launches itself is not
  // overridden.
  if (eng::Rigidbody* rb = shell ? shell->GetComponent<eng::Rigidbody>() : nullptr; rb && launchSpeed > 0)
    rb->SetVelocity(rot * eng::kForward * launchSpeed);
  if (eng::ParticleSystem* fx = attackVfx.Get()) fx->Play();
}
