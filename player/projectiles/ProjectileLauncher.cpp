/*
 * Fires one test shot per key press after clearing the earlier ones, and sets its velocity
 * directly instead of applying a force.
 */
#include "player/projectiles/ProjectileLauncher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"

void ProjectileLauncher::Update() {
  if (eng::Input::GetKeyDown(FireKey)) Launch();
}

void ProjectileLauncher::Launch() {
  // Checked before the clearing, so a launcher without a template leaves existing shots in place.
  if (!projectile) return;
  eng::Scene* scene = GetScene();
  for (eng::GameObject* go : scene->FindGameObjectsWithTag("Projectile")) scene->Destroy(go);
  eng::GameObject* shot = scene->Instantiate(*projectile, transform().Position(), eng::Quat(1, 0, 0, 0));
  if (!shot) return;
  if (auto* rb = shot->GetComponent<eng::Rigidbody>()) rb->SetVelocity(transform().Forward() * initialVelocity);
}
