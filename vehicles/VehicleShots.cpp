/*
 * Launches a vehicle's projectile through the game's common firing path. A null template falls
 * back to the explosive shell, and if that is missing too nothing is fired and the result is
 * nullptr.
 */
#include "vehicles/VehicleShots.h"

#include "player/projectiles/ProjectileTemplates.h"

eng::GameObject* FireVehicleShot(eng::Scene& scene, const eng::Template* tpl, const eng::Vec3& muzzle,
                                 const eng::Quat& rotation, float speed, float damage,
                                 const std::vector<eng::Collider*>& owners) {
  if (!tpl) tpl = ProjectileTemplates::ExplosiveShell();
  if (!tpl) return nullptr;
  return ProjectileTemplates::FireProjectile(scene, *tpl, muzzle, rotation, speed, damage, owners);
}
