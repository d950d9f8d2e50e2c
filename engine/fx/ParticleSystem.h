#pragma once
// A particle effect on a scene object: sparks, flames, water, ice, blood, smoke. Particles are
// emitted at a rate and in timed bursts, fly with a start speed in a cone or sphere, fall with
// gravity, change colour and size over their life, and may collide with the world through the
// scene's IParticleCollisionQuery (ParticleWorld), which produces per-object collision events.
//
// Simulation runs in Update with the frame's game time, and randomness comes from a generator
// seeded from eng::Random when the system first plays, so runs with one seed repeat exactly.
// Particles live in world space.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Image.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class GameObject;

struct Particle {
  Vec3 position{0};
  Vec3 velocity{0};
  float age = 0;
  float lifetime = 1;
  float startSize = 0.1f;
  Color startColor = Color::White();
};

/// A number of particles emitted at once, `time` seconds into each cycle.
struct ParticleBurst {
  float time = 0;
  int count = 10;
};

/// One particle striking one object during the last simulation step.
struct ParticleCollisionEvent {
  Vec3 intersection{0};
  Vec3 normal{0, 1, 0};
  Vec3 velocity{0};  ///< the particle's velocity just before the hit
  Handle<GameObject> other;
};

enum class ParticleShape : uint8_t {
  Cone,    ///< along the object's forward axis, spread by coneAngle, from a disc of `radius`
  Sphere,  ///< in every direction from a ball of `radius`
};

enum class ParticleBlend : uint8_t { Alpha, Additive };

class ParticleSystem : public Component {
 public:
  // --- main ---
  /// Length of one emission cycle in seconds. May be changed while stopped or playing.
  float duration = 1.f;
  /// Starts a new cycle when one ends; otherwise emission stops after `duration`.
  bool looping = true;
  bool playOnAwake = true;
  float startLifetimeMin = 1.f, startLifetimeMax = 1.f;
  float startSpeedMin = 2.f, startSpeedMax = 2.f;
  float startSizeMin = 0.15f, startSizeMax = 0.15f;
  /// Each particle takes a random colour between these two.
  Color startColorA = Color::White(), startColorB = Color::White();
  /// Multiplies the world's gravity (9.81 m/s^2 downwards).
  float gravityModifier = 0.f;
  /// Emission stops while this many particles are alive.
  int maxParticles = 1000;

  // --- emission and shape ---
  float rateOverTime = 10.f;
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Cone;
  float coneAngle = 25.f;  ///< degrees from the forward axis
  float radius = 0.1f;

  // --- over the lifetime (linear from birth to death) ---
  Color colorAtBirth = Color::White(), colorAtDeath{1, 1, 1, 0};
  float sizeAtBirth = 1.f, sizeAtDeath = 1.f;  ///< multipliers of the start size

  // --- collision ---
  bool collision = false;
  uint32_t collidesWith = Layers::kAll;
  /// Share of the speed kept (along the reflected direction) after a hit.
  float bounce = 0.3f;
  /// Share of its lifetime a particle loses at each hit (1 kills it at the hit).
  float lifetimeLoss = 0.f;
  /// Calls OnParticleCollision on this object's components and on the struck object's.
  bool sendCollisionMessages = true;

  // --- looks ---
  ParticleBlend blend = ParticleBlend::Alpha;
  /// Optional picture per particle; null draws a soft round dot.
  ImagePtr texture;

  // --- control ---
  /// Starts (or restarts after Stop) a cycle from time 0; particles still alive stay.
  void Play();
  /// Stops emitting; with clear the particles vanish too. The stopped callback runs once
  /// the last particle is gone (at once when clearing or when none is alive).
  void Stop(bool clear = false);
  /// Removes every live particle without changing whether it is playing.
  void Clear() { particles_.clear(); }
  /// Emits n particles now (also while stopped).
  void Emit(int n);
  /// True from Play until emission ends (Stop, or the end of a non-looping cycle).
  bool IsPlaying() const { return playing_; }
  /// Playing, or particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  /// Seconds into the current cycle.
  float PlaybackTime() const { return time_; }
  int ParticleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }

  /// Called once each time the system comes to rest (not playing, no particle left), e.g. so
  /// a pool takes the effect back. Runs inside Update; may destroy or re-play the system.
  void SetStoppedCallback(std::function<void(ParticleSystem&)> fn) { onStopped_ = std::move(fn); }

  /// The collisions of the last simulation step.
  const std::vector<ParticleCollisionEvent>& CollisionEvents() const { return events_; }
  /// Appends the last step's collisions with `other` to out; returns how many were added.
  int GetCollisionEvents(const GameObject* other, std::vector<ParticleCollisionEvent>& out) const;

  /// The colour and size a particle is drawn with now.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  /// Advances the system by dt seconds (Update does this with the frame's game time).
  void Simulate(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  friend class ParticleWorld;
  float Rand01();
  void EmitOne();
  void CollideAndMove(Particle& p, float dt, bool& dead);
  void DispatchCollisions();
  void CheckStopped();

  int slot_ = -1;
  std::vector<Particle> particles_;
  std::vector<ParticleCollisionEvent> events_;
  std::function<void(ParticleSystem&)> onStopped_;
  bool playing_ = false;
  bool restNotified_ = true;  // the callback already ran for the current rest
  float time_ = 0;
  float emitCarry_ = 0;
  size_t nextBurst_ = 0;
  uint64_t rng_ = 0;
};

}  // namespace eng
