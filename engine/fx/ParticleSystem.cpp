/*
 * Emits, moves and retires the particles of one effect. Each Simulate step first emits by rate and
 * bursts, then ages and moves every particle, dropping dead ones in place, then sends collision
 * messages, and last checks whether the system has come to rest. Collisions gathered while moving
 * stay in events_ until the next step that advances time. While enabled, the component is listed
 * in the scene's ParticleWorld, which also supplies the collision query.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleWorld.h"

namespace eng {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265358979f;

Color LerpColor(const Color& a, const Color& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void ParticleSystem::Awake() {
  // Xorshift never leaves the state 0, so the lowest bit is forced on. The seed is drawn here even
  // if the effect does not play yet.
  rng_ = (uint64_t(Random::NextU32()) << 32 | Random::NextU32()) | 1;
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() { GetScene()->System<ParticleWorld>().Add(this); }
void ParticleSystem::OnDisable() { GetScene()->System<ParticleWorld>().Remove(this); }
void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

// xorshift64*: a small generator of this system's own, so particles do not consume the
// game's random sequence particle by particle.
float ParticleSystem::Rand01() {
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  // The shift keeps the top 24 bits, as many as a float holds exactly, so the result lies in [0,
  // 1) and never rounds up to 1.
  return float((rng_ * 2685821657736338717ull) >> 40) / float(1u << 24);
}

void ParticleSystem::Play() {
  playing_ = true;
  restNotified_ = false;
  time_ = 0;
  emitCarry_ = 0;
  nextBurst_ = 0;  // bursts at time 0 are due on the first step
}

// With clear, or when no particle is left, the stopped callback runs before this returns.
void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
  CheckStopped();
}

void ParticleSystem::Emit(int n) {
  // Particles emitted while stopped start a new active phase, so the callback is due again when
  // they are gone.
  if (n > 0) restNotified_ = false;
  // Particles over the limit are dropped, not emitted later.
  for (int i = 0; i < n && int(particles_.size()) < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  const Transform& t = transform();
  Quat rot = t.Rotation();
  Vec3 localPos(0), localDir(0, 0, 1);
  if (shape == ParticleShape::Cone) {
    // The square root spreads points evenly over the disc: a draw of 0.25 gives half the radius,
    // and that inner disc holds a quarter of the area.
    float r = radius * std::sqrt(Rand01()), phi = 2 * kPi * Rand01();
    localPos = {r * std::cos(phi), r * std::sin(phi), 0};
    float a = glm::radians(std::clamp(coneAngle, 0.f, 180.f)) * std::sqrt(Rand01());
    float psi = 2 * kPi * Rand01();
    localDir = {std::sin(a) * std::cos(psi), std::sin(a) * std::sin(psi), std::cos(a)};
  } else {
    // Uniform direction on the sphere (z uniform in [-1, 1], angle uniform).
    float z = Rand01() * 2 - 1, phi = 2 * kPi * Rand01(), s = std::sqrt(std::max(0.f, 1 - z * z));
    localDir = {s * std::cos(phi), s * std::sin(phi), z};
    // A ball's volume grows with the cube of the radius, hence the cube root: a draw of 0.125
    // gives half the radius.
    localPos = localDir * (radius * std::cbrt(Rand01()));
  }
  Particle p;
  p.position = t.Position() + rot * localPos;
  p.velocity = rot * localDir * Lerp(startSpeedMin, startSpeedMax, Rand01());
  // The lower bound keeps age / lifetime in ColorOf and SizeOf from dividing by zero.
  p.lifetime = std::max(1e-3f, Lerp(startLifetimeMin, startLifetimeMax, Rand01()));
  p.startSize = Lerp(startSizeMin, startSizeMax, Rand01());
  p.startColor = LerpColor(startColorA, startColorB, Rand01());
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  // Written as a negation so that NaN is refused too. The last step's events stay readable during
  // a pause.
  if (!(dt > 0)) return;  // paused (time scale 0) or a bad step
  events_.clear();

  // Emission, cycle by cycle (a long step may cross the end of several looping cycles).
  float remaining = dt;
  float cycle = std::max(1e-3f, duration);
  // The guard bounds the work for a huge step: at the shortest cycle of 1 ms, 1000 passes cover
  // one second of emission.
  for (int guard = 0; playing_ && remaining > 0 && guard < 1000; ++guard) {
    // If duration was shortened below time_ during play, the step is 0 and the cycle ends at once.
    float step = std::min(remaining, std::max(0.f, cycle - time_));
    float now = time_ + step;
    for (const ParticleBurst& b : bursts) {
      // nextBurst_ acts as a flag, not an index. The first step of a cycle includes its start, so
      // a burst at 0 fires; later steps exclude theirs, so with steps of 0.5 s a burst at 0.5
      // fires in the first step and not again in the second.
      bool due = (nextBurst_ == 0 && time_ == 0) ? (b.time >= 0 && b.time <= now) : (b.time > time_ && b.time <= now);
      if (due) Emit(b.count);
    }
    nextBurst_ = 1;  // the start of this cycle has been handled
    // Fractions carry over between steps and cycles: rate 10 at 60 fps adds 0.167 a frame, so
    // about every sixth frame emits one particle.
    emitCarry_ += std::max(0.f, rateOverTime) * step;
    int n = int(emitCarry_);
    emitCarry_ -= float(n);
    Emit(n);
    time_ = now;
    remaining -= step;
    // The tolerance ends the cycle even when rounding leaves time_ a hair short.
    if (time_ >= cycle - 1e-6f) {
      if (looping) {
        time_ = 0;
        nextBurst_ = 0;
      } else {
        playing_ = false;
      }
    }
  }

  // Motion, gravity and collisions.
  Vec3 g(0, -kGravity * gravityModifier, 0);
  size_t keep = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle& p = particles_[i];
    p.age += dt;
    bool dead = p.age >= p.lifetime;
    if (!dead) {
      p.velocity += g * dt;
      CollideAndMove(p, dt, dead);
    }
    // Survivors move down over the dead ones, so their order is kept without a second buffer.
    if (!dead) particles_[keep++] = p;
  }
  particles_.resize(keep);

  // Sent after the loop, so a handler that calls Emit or Clear does not change particles_ while it
  // is being walked.
  DispatchCollisions();
  CheckStopped();
}

void ParticleSystem::CollideAndMove(Particle& p, float dt, bool& dead) {
  Vec3 next = p.position + p.velocity * dt;
  const IParticleCollisionQuery* q = nullptr;
  if (collision) {
    if (ParticleWorld* w = GetScene()->FindSystem<ParticleWorld>()) q = w->CollisionQuery();
  }
  ParticleHit hit;
  if (q && q->SegmentCast(p.position, next, collidesWith, hit)) {
    // Recorded before the bounce, because the event reports the incoming velocity.
    events_.push_back({hit.point, hit.normal, p.velocity, Handle<GameObject>(hit.object)});
    Vec3 n = glm::length(hit.normal) > 1e-6f ? glm::normalize(hit.normal) : Vec3(0, 1, 0);
    // The whole reflected vector is scaled: (0, -10, 0) on a floor with bounce 0.3 becomes (0, 3,
    // 0). The rest of this step's travel is dropped.
    p.velocity = glm::reflect(p.velocity, n) * std::clamp(bounce, 0.f, 1.f);
    p.position = hit.point + n * 1e-3f;  // just off the surface, so the next cast starts outside
    // The loss is added as age, so a hit also moves the particle's colour and size towards their
    // end values.
    p.age += p.lifetime * std::max(0.f, lifetimeLoss);
    if (p.age >= p.lifetime) dead = true;
  } else {
    p.position = next;
  }
}

void ParticleSystem::DispatchCollisions() {
  if (!sendCollisionMessages || events_.empty()) return;
  // One message per struck object per step, in the order the objects were first hit.
  std::vector<Handle<GameObject>> others;
  for (const ParticleCollisionEvent& e : events_)
    if (e.other && std::find(others.begin(), others.end(), e.other) == others.end()) others.push_back(e.other);
  Handle<GameObject> self(gameObject());
  for (const Handle<GameObject>& h : others) {
    GameObject* other = h.Get();
    GameObject* me = self.Get();
    if (!other || !me) continue;
    // Handlers may add or destroy components, so the lists are copied as handles, and a component
    // that is gone by its turn is skipped.
    std::vector<Handle<Component>> mine, theirs;
    for (const auto& c : me->Components()) mine.emplace_back(c.get());
    // An object struck by its own particles gets the message once, not twice.
    if (other != me)
      for (const auto& c : other->Components()) theirs.emplace_back(c.get());
    for (auto& c : mine)
      if (Component* p = c.Get()) p->OnParticleCollision(*other);
    for (auto& c : theirs) {
      GameObject* meNow = self.Get();
      if (Component* p = c.Get(); p && meNow) p->OnParticleCollision(*meNow);
    }
  }
}

void ParticleSystem::CheckStopped() {
  if (playing_ || !particles_.empty() || restNotified_) return;
  // Set before the callback: if the callback calls Play, which clears the flag, setting it
  // afterwards would suppress the next notification.
  restNotified_ = true;
  if (onStopped_) {
    auto fn = onStopped_;  // the callback may replace itself
    fn(*this);
  }
}

int ParticleSystem::GetCollisionEvents(const GameObject* other, std::vector<ParticleCollisionEvent>& out) const {
  int n = 0;
  for (const ParticleCollisionEvent& e : events_)
    if (e.other.Get() == other) {
      out.push_back(e);
      ++n;
    }
  return n;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  return Mul(p.startColor, LerpColor(colorAtBirth, colorAtDeath, Clamp01(p.age / p.lifetime)));
}

float ParticleSystem::SizeOf(const Particle& p) const {
  // With start size 0.2 and multipliers 1 to 0.5, a particle at half its life is drawn at 0.2 *
  // 0.75 = 0.15.
  return p.startSize * Lerp(sizeAtBirth, sizeAtDeath, Clamp01(p.age / p.lifetime));
}

}  // namespace eng
