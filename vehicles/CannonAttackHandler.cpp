/*
 * Launches a shell from the muzzle's position and rotation, counts it and plays the shot sound if
 * there is an audio source.
 */
#include "vehicles/CannonAttackHandler.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "vehicles/VehicleShots.h"
#include "vehicles/Vehicle.h"

void CannonAttackHandler::Attack(int damage) {
  eng::GameObject* m = muzzle.Get();
  // Without a muzzle the shell starts at the handler's own object.
  if (!m) m = gameObject();
  std::vector<eng::Collider*> owners;
  // Stays empty when no vehicle is found above.
  if (auto* v = gameObject()->GetComponentInParent<Vehicle>()) owners = v->Colliders();
  FireVehicleShot(*GetScene(), nullptr, m->transform().Position(), m->transform().Rotation(), shellSpeed,
                  float(damage), owners);
  ++shots;
  if (auto* src = GetComponent<eng::AudioSource>()) src->PlayOneShot(eng::AudioClips::Get(eng::SynthSound::CannonShot));
}
