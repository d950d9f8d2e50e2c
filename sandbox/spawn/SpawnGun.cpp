/*
 * Ties the gun's tint to the event hub from Awake until OnDestroy; the handler writes into a
 * shared material, so whatever else uses that material object changes colour too.
 */
#include "sandbox/spawn/SpawnGun.h"

#include "core/events/EventDispatcher.h"
#include "engine/core/Scene.h"

void SpawnGun::Awake() {
  EventDispatcher::Ins()->Listen<EventID::OnChangePhysGunColor>(this, &SpawnGun::OnChangePhysGunColor);
}

void SpawnGun::OnDestroy() {
  // Outside a loaded scene the hub is left alone.
  if (!GetScene() || !GetScene()->IsLoaded()) return;
  if (EventDispatcher* hub = EventDispatcher::Ins())
    hub->Unlisten<EventID::OnChangePhysGunColor>(this, &SpawnGun::OnChangePhysGunColor);
}

void SpawnGun::OnChangePhysGunColor(eng::Color color) {
  if (eng::MeshRenderer* r = gunRenderer.Get()) {
    const auto& mats = r->SharedMaterials();
    if (mats.size() > 1 && mats[1]) mats[1]->color = color;
  }
  if (eng::LineRenderer* line = lineRenderer.Get()) {
    line->startColor = color;
    line->endColor = color;
  }
}
