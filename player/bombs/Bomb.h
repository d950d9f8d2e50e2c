#pragma once
// A placed bomb: a rigid body that goes off when it strikes something after having moved fast
// (armed), when its health is shot away, or when another blast reaches it. The blast damages
// every target in range once, with a linear fall-off, pushes rigid bodies, sets off other
// bombs in range (depth first) and, with the bomb-impact setting off, spares the player.
// After the blast the bomb is dead and invisible, and is destroyed destroyDelay later.
#include <cstdint>
#include <optional>

#include "core/data/BombData.h"
#include "core/types/ISpawnable.h"
#include "core/types/ITargetable.h"
#include "engine/core/Component.h"
#include "player/projectiles/BlastTargets.h"
#include "engine/core/Object.h"

namespace eng {
class Collider;
class MeshRenderer;
class Rigidbody;
}  // namespace eng

class Bomb : public eng::Component, public ITargetable, public ISpawnable {
 public:
  SpawnItemCategory category = SpawnItemCategory::Bombs;
  /// The bomb kind, key of its BombStat.
  SpawnItemType type = SpawnItemType::Tomahawk;
  CharacterParty party = CharacterParty::NonTarget;
  /// Effect object shown on explosion (optional; a pooled fireball always plays).
  eng::Handle<eng::GameObject> explosionVFX;
  /// Seconds from explosion to removal.
  float destroyDelay = 5.f;
  /// Layers the blast searches.
  uint32_t targetLayer = 0xFFFFFFFFu;
  /// Layers of the shatter pieces dead characters leave (pushed, no damage); 0 for none.
  uint32_t fakeModelLayer = FakeModelLayerMask();
  /// Speed (units/s) the bomb must exceed once to be armed.
  float speedThreshold = 5.f;
  /// The kind's figures; empty when the catalogue has no row (no health, radius or damage).
  std::optional<BombStat> stat;
  bool isDead = false;
  int currentHp = 0;
  bool hasExceededThreshold = false;

  /// Looks up the figures and the collider, renderer and body (errors logged when missing).
  void Awake() override;
  /// Full health.
  void Start() override;
  /// Arms once the body has moved faster than speedThreshold.
  void Update() override;
  /// An armed bomb explodes on impact, unless the physics gun holds it.
  void OnCollisionEnter(const eng::Collision& collision) override;

  // --- ITargetable ---
  /// Ignored when dead; at 0 or below the bomb explodes.
  void TakeDamage(int damage) override;
  CharacterParty Party() const override { return party; }
  void SetParty(CharacterParty p) override { party = p; }
  eng::Transform& Tf() const override { return transform(); }
  /// The kind's full health.
  int Hp() const override { return stat ? stat->hp : 0; }
  bool IsDead() const override { return isDead; }

  // --- ISpawnable ---
  SpawnItemCategory Category() const override { return category; }
  void SetCategory(SpawnItemCategory c) override { category = c; }
  SpawnItemType Type() const override { return type; }
  void SetType(SpawnItemType t) override;
  const UploadedImageData* UploadImageData() const override { return nullptr; }
  /// Removal without a blast: posts OnCharacterDead and destroys the bomb at once.
  void OnRemover() override;

  /// The blast (at most once per bomb): see the class comment.
  void OnExplosion();
  /// Pushes shatter pieces within the radius.
  void ExplosionForFakeModel();
  bool HasExploded() const { return exploded_; }

 private:
  float Radius() const { return stat ? stat->explosionRadius : 0.f; }
  eng::Handle<eng::Collider> collider_;
  eng::Handle<eng::Rigidbody> rb_;
  bool exploded_ = false;
};
