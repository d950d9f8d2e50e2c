#pragma once
// The short-lived looks and sounds of shots landing: a spark puff where a bullet strikes, a
// red spray on "Blood"-tagged colliders, and the fireball of a blast. Effects come from the
// particle pools, so rapid fire reuses instances instead of creating one per hit.
#include <string_view>

#include "engine/core/Math.h"

namespace eng {
class Scene;
struct Template;
}  // namespace eng

namespace ImpactEffects {

/// The effect templates ("FX_BulletHit", "FX_Blood", "FX_Explosion"), registered on first use.
const eng::Template* HitTemplate();
const eng::Template* BloodTemplate();
const eng::Template* ExplosionTemplate();

/// Makes the effect pools now (outside contact callbacks, where creating objects is unsafe).
void Warm();
/// A bullet strike at `point` facing out along `normal`; blood instead of sparks when `blood`.
void PlayHit(const eng::Vec3& point, const eng::Vec3& normal, bool blood);
/// A blast's fireball at `point` (safe inside contact callbacks: pooled, no new objects).
void PlayExplosion(eng::Scene& scene, const eng::Vec3& point);
/// Plays a synthesised clip once at a point, from a short-lived object that removes itself.
/// Creates an object: not for use inside contact callbacks.
void PlaySoundAt(eng::Scene& scene, std::string_view clip, const eng::Vec3& point, float volume = 1.f);

}  // namespace ImpactEffects
