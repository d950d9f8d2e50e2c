#pragma once
// The short-lived looks and sounds of shots landing: a spark puff where a bullet strikes, a
// red spray on "Blood"-tagged colliders, and the fireball of a blast. Effects come from the
// particle pools, so rapid fire reuses instances instead of creating one per hit.
#include <string_view>

#include "engine/core/Math.h"

namespace eng {
class ParticleSystem;
class Scene;
struct Template;
}  // namespace eng

namespace ImpactEffects {

/// The effect templates ("FX_BulletHit", "FX_Blood", "FX_Explosion"), registered on first use.
const eng::Template* HitTemplate();
const eng::Template* BloodTemplate();
const eng::Template* ExplosionTemplate();

/// A bullet strike at `point` facing out along `normal`; blood instead of sparks when `blood`.
/// The effect's pool is made on first use. Safe inside contact callbacks.
void PlayHit(const eng::Vec3& point, const eng::Vec3& normal, bool blood);
/// A blast at `point`: the pooled fireball and the "explosion" sound. Safe inside contact
/// callbacks. Returns the fireball started (null only when its template builds no effect).
eng::ParticleSystem* PlayExplosion(eng::Scene& scene, const eng::Vec3& point);
/// Plays a synthesised clip once at a point, from a short-lived object "Audio Source -> <clip>"
/// that removes itself 4 s later. Nothing for an unknown clip. Safe inside contact callbacks.
void PlaySoundAt(eng::Scene& scene, std::string_view clip, const eng::Vec3& point, float volume = 1.f);

}  // namespace ImpactEffects
