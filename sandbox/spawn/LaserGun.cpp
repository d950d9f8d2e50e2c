/*
 * Flashes a beam object for each shot: Fire activates it and schedules StopLaser, and IsFiring
 * reads the state from that object.
 */
#include "sandbox/spawn/LaserGun.h"

#include "engine/core/GameObject.h"
#include "sandbox/physgun/RotateDragObject.h"

void LaserGun::Awake() {
  if (LaserRenderer* b = beam.Get()) b->gameObject()->SetActive(false);
}

void LaserGun::Start() {
  // The HUD exists once screens are up; the muzzle is registered on the first frame.
  if (eng::GameObject* p = firePoint.Get()) RotateDragObject::RegisterFirePointOnHud(&p->transform());
}

void LaserGun::Fire() {
  LaserRenderer* b = beam.Get();
  if (!b) return;
  b->gameObject()->SetActive(true);
  // The delayed call holds a handle, as the gun may be destroyed before it runs.
  eng::Handle<LaserGun> self(this);
  Invoke(
      [self] {
        if (LaserGun* g = self.Get()) g->StopLaser();
      },
      kBeamTime);
}

void LaserGun::StopLaser() {
  LaserRenderer* b = beam.Get();
  if (!b) return;
  // Emptied before hiding, so the next shot cannot start with the old beam's points.
  b->DisablePrepare();
  b->gameObject()->SetActive(false);
}

bool LaserGun::IsFiring() const {
  LaserRenderer* b = beam.Get();
  return b && b->gameObject()->ActiveSelf();
}
