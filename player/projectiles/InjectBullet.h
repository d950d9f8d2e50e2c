#pragma once
// The tool gun's syringe dart. It carries one syringe; what it strikes (or a parent of it)
// receives the syringe through its syringe handler (ISyringeHandler). It never hits its shooter, passes through the
// test projectile launcher, and goes at its first hit or a little after it (a dart that stays
// applies its syringe again at each new contact), or at the end of its lifetime.
#include <vector>

#include "core/types/SyringeType.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Collider;
class MeshRenderer;
}  // namespace eng

class InjectBullet : public eng::Component {
 public:
  /// Lifetime of a dart that hits nothing, seconds.
  float destroyAfter = 5.f;
  /// Vanish at the first hit.
  bool destroyOnImpact = true;
  /// Range of the delay before a dart that stays after a hit vanishes.
  float minDestroyTime = 0.5f, maxDestroyTime = 1.f;
  /// The liquid, tinted with the syringe's catalogue colour.
  eng::Handle<eng::MeshRenderer> liquid;

  SyringeType GetSyringeType() const { return syringeType_; }
  /// Sets the syringe it carries and tints the liquid with its catalogue entry's colour.
  void SetSyringeType(SyringeType type);
  /// Colliders it never hits (the shooter's).
  void RegisterOwner(const std::vector<eng::Collider*>& owners);
  /// Number of contacts that reached a syringe handler.
  int Injections() const { return injections_; }

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  /// A body lying dead has a trigger for a collider: a dart entering it strikes it all the same
  /// (range volumes and other triggers are passed through).
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  void Strike(eng::Collider& other);
  void IgnorePlayer();
  SyringeType syringeType_ = SyringeType::ScaleMax;
  bool ignoredPlayer_ = false;
  bool hit_ = false;
  int injections_ = 0;
};
