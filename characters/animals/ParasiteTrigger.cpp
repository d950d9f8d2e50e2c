/*
 * Carries out the parasite's single bite when its volume meets a tagged body. It finds and infects
 * the host first, then shuts the parasite down in place, and leaves the object alive for a short
 * delay before it is destroyed.
 */
#include "characters/animals/ParasiteTrigger.h"

#include "characters/ShooterCharacter.h"
#include "core/events/EventDispatcher.h"
#include "core/level/LevelManager.h"
#include "core/types/IInfectable.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "sandbox/physgun/DragRigidbody.h"

void ParasiteTrigger::OnTriggerEnter(eng::Collider& other) {
  // Spent after its first host: a second "Blood" collider in the same step does nothing.
  if (spent_ || !other.gameObject()->CompareTag("Blood")) return;
  IInfectable* host = other.gameObject()->GetComponentInParent<IInfectable>();
  // An infected host returns before spent_ is set, so the parasite can still bite another.
  if (!host || host->IsInfected()) return;
  // Set before OnInfected, so a further contact raised while the host changes cannot bite again.
  spent_ = true;
  host->OnInfected();
  if (eng::AudioSource* s = bloodSound.Get()) s->PlayOneShot(eng::AudioClips::Get("monster_bite"));
  eng::GameObject* root = gameObject();
  ShooterCharacter* parasite = root->GetComponentInParent<ShooterCharacter>();
  // This component sits on a child volume; everything below must act on the whole character.
  if (parasite) root = parasite->gameObject();
  if (auto* drag = root->GetComponent<DragRigidbody>(); drag && drag->IsDragging()) drag->OnStopDragging();
  for (auto& h : colliders)
    if (eng::Collider* c = h.Get()) c->SetEnabled(false);
  // Comes after the drag is ended, so the kinematic setting made here is the last one.
  if (auto* body = root->GetComponent<eng::Rigidbody>()) body->SetKinematic(true);
  if (eng::GameObject* m = model.Get()) m->SetActive(false);
  if (parasite) {
    parasite->SetEnabled(false);  // a spent parasite no longer fights
    Events::Post<EventID::OnCharacterDead>(static_cast<ITargetable*>(parasite));
    if (LevelManager* lm = LevelManager::Ins()) lm->RemoveSpawnedObject(parasite, false);
  }
  eng::Log::Info(root->Name() + " infected a host");
  GetScene()->Destroy(root, kDestroyDelay);
}
