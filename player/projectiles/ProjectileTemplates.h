#pragma once
// The launched things of the game's weapons, as templates made on first use, and the one call
// that fires any of them from a muzzle: characters' ranged attacks, vehicle cannons and the
// player's guns all launch through FireProjectile.
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Collider;
class GameObject;
class Scene;
struct Template;
}  // namespace eng

namespace ProjectileTemplates {

/// "Bullet": a small sphere body with continuous collision detection, no gravity, and a
/// Projectile (plain bullet) removed on impact.
const eng::Template* Bullet();
/// "HeavyShell": a CustomBullet pushed by its own launch force.
const eng::Template* HeavyShell();
/// "ExplosiveShell": a ProjectileScript with a 4-unit blast.
const eng::Template* ExplosiveShell();
/// "Grenade": the character's hand grenade (GrenadeScript).
const eng::Template* Grenade();
/// "Casing": an ejected cartridge case that falls and disappears after 3 s.
const eng::Template* Casing();
/// "SyringeDart": the tool gun's dart (InjectBullet), vanishing at its first hit.
const eng::Template* SyringeDart();

/// Places a copy of `tpl` at `muzzle` turned to `rotation`, gives its body the velocity
/// forward × speed (none when speed is 0: shells that push themselves), sets the damage of
/// whichever shot behaviour it carries (a negative damage keeps the template's) and makes it
/// ignore the `owners` colliders. Returns the shot, or null when the template builds nothing.
eng::GameObject* FireProjectile(eng::Scene& scene, const eng::Template& tpl, const eng::Vec3& muzzle,
                                const eng::Quat& rotation, float speed, float damage,
                                const std::vector<eng::Collider*>& owners = {});

}  // namespace ProjectileTemplates
