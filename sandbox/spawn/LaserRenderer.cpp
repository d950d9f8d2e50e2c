/*
 * Casts a ray forward each frame and stretches a two-point line to the hit, or to full range on a
 * miss. The hit effect follows the end point, and its particle systems play or stop with the
 * result. The measured length feeds the texture tiling, which is applied at the start of the
 * following update.
 */
#include "sandbox/spawn/LaserRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Material.h"

void LaserRenderer::Awake() {
  if (!Laser.Get()) Laser = gameObject()->GetComponent<eng::LineRenderer>();
  if (eng::GameObject* fx = HitEffect.Get())
    for (eng::ParticleSystem* ps : fx->GetComponentsInChildren<eng::ParticleSystem>(true)) Hit.emplace_back(ps);
}

void LaserRenderer::DisablePrepare() {
  if (eng::LineRenderer* line = Laser.Get()) line->SetPositionCount(0);
}

void LaserRenderer::Update() {
  eng::LineRenderer* line = Laser.Get();
  if (line && line->material) line->material->tiling = {Length.x, Length.y};
  if (!line || UpdateSaver) return;
  // DisablePrepare leaves no points, so both must exist again before they are set.
  if (line->PositionCount() == 0) line->SetPositionCount(2);
  eng::Vec3 from = transform().Position();
  eng::Vec3 dir = transform().Forward();
  line->SetPosition(0, from);
  eng::RaycastHit hit;
  bool hitSomething = GetScene()->System<eng::PhysicsWorld>().Raycast(from, dir, &hit, MaxLength, laserLayer);
  eng::GameObject* fx = HitEffect.Get();
  if (hitSomething) {
    line->SetPosition(1, hit.point);
    if (fx) {
      fx->transform().SetPosition(hit.point + hit.normal * HitOffset);
      // The effect faces away from the surface: at offset 0.05 its target lies 0.95 further along
      // the normal. This needs HitOffset below 1.
      fx->transform().LookAt(hit.point + hit.normal);
    }
    for (auto& h : Hit)
      if (eng::ParticleSystem* ps = h.Get()) ps->Play();
    Length.x = MainTextureLength * glm::length(hit.point - from);
  } else {
    eng::Vec3 end = from + dir * MaxLength;
    line->SetPosition(1, end);
    if (fx) fx->transform().SetPosition(end);
    for (auto& h : Hit)
      if (eng::ParticleSystem* ps = h.Get(); ps && ps->IsPlaying()) ps->Stop();
    Length.x = MainTextureLength * MaxLength;
  }
  // LaserSaver makes this a one-time switch, so a line disabled later is not turned back on here.
  if (!line->IsEnabled() && !LaserSaver) {
    line->SetEnabled(true);
    LaserSaver = true;
  }
}
