#pragma once
// The guided rocket the Stinger fires: once it has an input it flies forward at moveSpeed and
// turns by the look drag, and it explodes once, on contact with anything not tagged "Player",
// on the detonate button, when its life runs out or when the player dies: every target within
// the radius takes the rounded damage, break-apart pieces are pushed, OnRocketExploded is
// posted and the rocket is removed destroyDelay later.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "player/projectiles/BlastTargets.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
struct Template;
namespace ui {
class DragPad;
}
}  // namespace eng

class RocketController : public eng::Component {
 public:
  float moveSpeed = 10.f;
  float rotateSpeed = 5.f;
  /// Yaw factor (negative: dragging right turns right).
  float sensitivity = -1.f;
  float radius = 5.f;
  float damage = 225.f;
  float destroyDelay = 2.5f;
  float power = 250.f;
  /// Seconds of flight before it goes off by itself.
  float lifeTime = 20.f;
  uint32_t fakeModelLayer = FakeModelLayerMask();
  /// Effect object shown at the blast (optional; a pooled fireball always plays).
  eng::Handle<eng::GameObject> explosionVFX;
  bool isExploded = false;

  /// The steering source: a drag per frame (x right, y up). The rocket moves only once it has one.
  void RegisterInput(std::function<eng::Vec2()> input);
  /// Steers by the HUD's drag pad.
  void RegisterInput(eng::ui::DragPad* pad);
  bool HasInput() const { return bool(input_); }

  /// Listens for the player's death.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnCollisionEnter(const eng::Collision& collision) override;

  /// The blast (once).
  void Explosion();
  /// The detonate button: same as Explosion.
  void ExplodeSelf() { Explosion(); }
  /// Pushes break-apart pieces around a point one unit behind the rocket.
  void ExplosionForFakeModel();

 private:
  void OnPlayerDead();
  std::function<eng::Vec2()> input_;
};

namespace RocketTemplates {
/// "GuidedRocket": a body without gravity, a small sphere collider and a RocketController.
const eng::Template* GuidedRocket();
}  // namespace RocketTemplates
