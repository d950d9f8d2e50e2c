#pragma once
// The spawn gun's fire action: a ray from the main camera through the screen centre must hit
// an object on the "Ground" layer; the chosen template is created there, armed characters join
// the battle, and placed objects join the level's registry. The beam fires whenever the ray
// hit something.
#include <optional>

#include "core/data/NextbotType.h"
#include "core/upload/UploadedImageData.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "sandbox/spawn/LaserGun.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

/// What the spawn gun knows when it fires (fields of the spawn-gun weapon).
struct SpawnRequest {
  /// Layers the aim ray may hit.
  uint32_t spawnGunLayerMask = 0xFFFFFFFFu & ~(1u << 2);
  /// Aim range in world units.
  float rayLength = 100.f;
  /// The chosen template; nothing is placed while there is none.
  const eng::Template* spawnItemTemplate = nullptr;
  /// Nextbot kind and picture for templates carrying a nextbot.
  NextbotType nextbotType = NextbotType::CustomNextbot;
  std::optional<UploadedImageData> uploadImageData;
};

/// How one shot ended.
enum class SpawnOutcome { NoHit, NotGround, NoTemplate, Placed };

struct SpawnResult {
  SpawnOutcome outcome = SpawnOutcome::NoHit;
  /// The object made (Placed only).
  eng::GameObject* placed = nullptr;
  /// Where the ray hit (all but NoHit).
  eng::Vec3 point{0};
  bool Placed() const { return outcome == SpawnOutcome::Placed; }
};

/// Runs one shot from `camera` (usually Camera::Main). `beam` (may be null) fires unless the ray
/// hit nothing.
SpawnResult SpawnStep(const eng::Camera& camera, const SpawnRequest& request, LaserGun* beam);
