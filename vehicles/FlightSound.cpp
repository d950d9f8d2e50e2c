/*
 * Creates a looping audio source on a child object in Start, then lets Update start or stop it as
 * the vehicle's driving state changes and set its pitch from the body's speed.
 */
#include "vehicles/FlightSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "vehicles/VDK_Audio.h"
#include "vehicles/Vehicle.h"

void FlightSound::Start() {
  if (!vehicle) vehicle = GetComponent<Vehicle>();
  if (!rb) rb = GetComponent<eng::Rigidbody>();
  eng::GameObject* go = GetScene()->CreateGameObject("Flight AudioSource", &transform());
  auto* src = go->AddComponent<eng::AudioSource>();
  src->clip = VDK_Audio::EngineOnClip();
  src->loop = true;
  src->playOnAwake = false;
  src->spatialBlend = 1;
  src->minDistance = 4;
  src->maxDistance = 80;
  src->rolloff = eng::AudioRolloff::Linear;
  source = src;
}

void FlightSound::Update() {
  eng::AudioSource* src = source.Get();
  if (!src) return;
  const bool flown = vehicle && vehicle->isDriving;
  // Play is called just when the source is silent, so the loop is not restarted every frame.
  if (flown && !src->IsPlaying()) src->Play();
  if (!flown && src->IsPlaying()) src->Stop();
  if (!flown) return;
  const float speed = rb ? glm::length(rb->Velocity()) : 0.f;
  // With the defaults, speed 7.5 is half of fullSpeed and gives pitch 1.1; faster than 15 stays at
  // 1.4.
  src->pitch = eng::Lerp(minimumPitch, maximumPitch, eng::Clamp01(speed / fullSpeed));
  src->volume = 0.8f;
}
