/*
 * Turns the beam object on and off and, while it is active, redraws its line after the frame's
 * movement; the beam's own active flag is the firing state.
 */
#include "characters/CharacterAimingLaser.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"

eng::LineRenderer* CharacterAimingLaser::Line() const {
  eng::GameObject* b = beam.Get();
  return b ? b->GetComponent<eng::LineRenderer>() : nullptr;
}

bool CharacterAimingLaser::IsFiring() const {
  eng::GameObject* b = beam.Get();
  return b && b->ActiveSelf();
}

// Activation comes first because LateUpdate returns early on an inactive beam; the direct call
// draws the line at once.
void CharacterAimingLaser::Fire() {
  if (eng::GameObject* b = beam.Get()) b->SetActive(true);
  LateUpdate();
}

void CharacterAimingLaser::StopLaser() {
  if (eng::GameObject* b = beam.Get()) b->SetActive(false);
  if (eng::LineRenderer* line = Line()) line->SetPositionCount(0);
}

void CharacterAimingLaser::LateUpdate() {
  if (!IsFiring()) return;
  eng::LineRenderer* line = Line();
  if (!line) return;
  const eng::Transform& from = firePoint ? firePoint->transform() : beam->transform();
  eng::Vec3 start = from.Position();
  line->SetPositions({start, start + beam->transform().Forward() * length});
}
