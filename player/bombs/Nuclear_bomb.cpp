/*
 * Start zeroes the clock and the wave's scale; Update then advances both by the frame time and
 * derives the light and the removal from the clock.
 */
#include "player/bombs/Nuclear_bomb.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {
constexpr float kLifeTime = 40.f;
}  // namespace

void Nuclear_bomb::Start() {
  elapsed = 0;
  if (eng::GameObject* wave = shockWave.Get()) wave->transform().SetLocalScale(eng::Vec3(0));
}

void Nuclear_bomb::Update() {
  const float dt = eng::Time::DeltaTime();
  elapsed += dt;
  if (eng::GameObject* wave = shockWave.Get())
    wave->transform().SetLocalScale(wave->transform().LocalScale() + eng::Vec3(sizeSpeed * dt));
  // A duration of zero or less counts as finished, which avoids the division; 10 of 40 seconds
  // gives 0.25.
  const float t = eng::Clamp01(NukeDuration > 0 ? elapsed / NukeDuration : 1.f);
  if (eng::Light* l = light.Get()) l->intensity = LightPower * lightPowerCurve(t);
  lightRange = LightRadius * (1.f - eng::Clamp01(lightRadiusCurve(t)));
  if (elapsed > kLifeTime) GetScene()->Destroy(gameObject());
}
