/*
 * Damages targets in a box ahead of the attack origin and plays a swing on the model. The damage
 * lands at once inside Attack, so the swing coroutine is purely visual and a missing model doesn't
 * prevent hits.
 */
#include "player/guns/Crowbar.h"

#include "core/pool/Cache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

int Crowbar::Attack() {
  eng::GameObject* origin = attackOrigin.Get() ? attackOrigin.Get() : gameObject();
  const eng::Transform& t = origin->transform();
  // Half the depth forward puts the box's near face on the origin: a depth of 2 centres it 1 ahead
  // and reaches from 0 to 2.
  eng::Vec3 centre = t.Position() + t.Forward() * (boxSize.z * 0.5f);
  int hits = 0;
  for (eng::Collider* c : GetScene()->System<eng::PhysicsWorld>().OverlapBox(centre, boxSize * 0.5f, t.Rotation(), targetLayer)) {
    if (c->gameObject()->CompareTag("Player")) continue;  // never the swinging player's own body
    if (ITargetable* target = Cache::GetTargetableComponentInParent(c)) {
      target->TakeDamage(damage);
      ++hits;
    }
  }
  if (eng::GameObject* model = crowBarVisual.Get()) {
    if (swinging_) {
      StopCoroutine(swing_);
      // The interrupted swing left the model partway, while the new one starts from
      // defaultRotation.
      model->transform().SetLocalEulerAngles(defaultRotation);
    }
    swing_ = StartCoroutine(IESwing());
  }
  return hits;
}

eng::Routine Crowbar::IESwing() {
  swinging_ = true;
  struct Phase {
    eng::Vec3 to;
    float time;
  };
  // Strike, follow-through and return take 2.5 × duration in total: 0.5 seconds for a duration of
  // 0.2.
  const Phase phases[3] = {{firstRotation, duration * 0.5f}, {targetRotation, duration}, {defaultRotation, duration}};
  eng::Vec3 from = defaultRotation;
  for (const Phase& p : phases) {
    for (float e = 0; e < p.time;) {
      co_await eng::WaitFrame{};
      e += eng::Time::DeltaTime();
      // Looked up again after each wait, since the model may be destroyed between frames.
      eng::GameObject* model = crowBarVisual.Get();
      if (!model) break;
      float k = p.time > 0 ? eng::Clamp01(e / p.time) : 1.f;
      model->transform().SetLocalRotation(glm::slerp(eng::QuatFromEuler(from), eng::QuatFromEuler(p.to), k));
    }
    from = p.to;
  }
  if (eng::GameObject* model = crowBarVisual.Get()) model->transform().SetLocalEulerAngles(defaultRotation);
  swinging_ = false;
}
