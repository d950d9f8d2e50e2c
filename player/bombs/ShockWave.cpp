/*
 * Plays a sound when an object tagged Player enters the trigger.
 */
#include "player/bombs/ShockWave.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void ShockWave::Awake() {
  // A source assigned beforehand wins over the one on this object.
  if (!audioSource.Get()) audioSource = GetComponent<eng::AudioSource>();
}

void ShockWave::OnTriggerEnter(eng::Collider& other) {
  if (!other.gameObject()->CompareTag("Player")) return;
  if (eng::AudioSource* a = audioSource.Get()) a->Play();
}
