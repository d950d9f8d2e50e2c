/*
 * Turns wheel slip into dust and throttle into exhaust. Start builds a dust emitter under each
 * wheel and stores it in wheelParticles at that wheel's index, so Update can pair the two lists by
 * position. Update then reads slip from the physics wheels to switch the dust, and throttle from
 * the input processor to set the exhaust rate.
 */
#include "vehicles/VDK_Particles.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/WheelCollider.h"
#include "vehicles/VDK_InputProcessor.h"
#include "vehicles/VDK_Wheel.h"

namespace {
eng::ParticleSystem* Dust(eng::GameObject& at) {
  auto* ps = at.AddComponent<eng::ParticleSystem>();
  ps->looping = true;
  ps->playOnAwake = false;
  ps->rateOverTime = 25;
  ps->startLifetimeMin = 0.5f;
  ps->startLifetimeMax = 0.9f;
  ps->startSpeedMin = 0.5f;
  ps->startSpeedMax = 1.5f;
  ps->startSizeMin = 0.3f;
  ps->startSizeMax = 0.6f;
  ps->sizeAtDeath = 2.f;
  ps->maxParticles = 40;
  ps->startColorA = {0.6f, 0.55f, 0.48f, 0.6f};
  ps->startColorB = {0.5f, 0.47f, 0.42f, 0.5f};
  ps->colorAtDeath = {1, 1, 1, 0};
  return ps;
}
}  // namespace

void VDK_Particles::Start() {
  if (!inputProcessor) inputProcessor = GetComponent<VDK_InputProcessor>();
  eng::Scene* scene = GetScene();
  for (const auto& w : wheels) {
    VDK_Wheel* wheel = w.Get();
    eng::GameObject* go = nullptr;
    if (wheel) {
      go = scene->CreateGameObject("WheelDust", &wheel->transform());
      if (eng::WheelCollider* wc = wheel->Collider())
        go->transform().SetLocalPosition(wc->center - eng::Vec3(0, wc->radius, 0));
      go->transform().SetLocalRotation(eng::QuatFromEuler({-90, 0, 0}));
    }
    // A missing wheel still takes a slot, as null; skipping it would pair later emitters with the
    // wrong wheels.
    wheelParticles.push_back(go ? Dust(*go) : nullptr);
  }
}

void VDK_Particles::Update() {
  for (size_t i = 0; i < wheels.size() && i < wheelParticles.size(); ++i) {
    eng::ParticleSystem* ps = wheelParticles[i].Get();
    VDK_Wheel* wheel = wheels[i].Get();
    eng::WheelCollider* wc = wheel ? wheel->Collider() : nullptr;
    if (!ps || !wc) continue;
    // Slip can be negative, so magnitudes are compared: with slip at 0.25, a sideways slip of -0.3
    // counts. A wheel off the ground raises no dust.
    const bool slipping = wc->IsGrounded() && (std::fabs(wc->SidewaysSlip()) >= slip || std::fabs(wc->ForwardSlip()) >= slip);
    // Play and Stop are called only on a change of state, not on every frame of a skid.
    if (slipping && !ps->IsPlaying()) ps->Play();
    if (!slipping && ps->IsPlaying()) ps->Stop();
  }
  if (eng::ParticleSystem* ex = exhaustParticles.Get()) {
    const float throttle = inputProcessor ? inputProcessor->inputs.throttleInput : 0.f;
    // Half throttle gives 1 + 19 * 0.5 = 10.5 per second; without an input processor the rate
    // stays at 1.
    ex->rateOverTime = 1.f + 19.f * eng::Clamp01(throttle);
  }
}
