#pragma once
// What vehicles fire: the game's explosive shell (the tank cannon, and the plane's missile
// when its template names none), launched like every other projectile of the game.
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Collider;
class GameObject;
class Scene;
struct Template;
}  // namespace eng

/// Launches `tpl` (the explosive shell when null) from `muzzle` turned to `rotation` at
/// `speed`, with `damage` (negative: the template's own), ignoring the `owners` colliders.
eng::GameObject* FireVehicleShot(eng::Scene& scene, const eng::Template* tpl, const eng::Vec3& muzzle,
                                 const eng::Quat& rotation, float speed, float damage,
                                 const std::vector<eng::Collider*>& owners);
