/*
 * Turns the object towards the main camera about the vertical axis, after the frame's ordinary
 * updates.
 */
#include "characters/nextbots/LookAtCameraObject.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

void LookAtCameraObject::LookNow() {
  eng::Scene* scene = GetScene();
  eng::Camera* cam = scene ? eng::Camera::Main(*scene) : nullptr;
  if (!cam) return;
  eng::Vec3 to = cam->transform().Position() - transform().Position();
  to.y = 0;
  // The limit is a squared length, so it means closer than 0.0001 units; normalising a zero vector
  // would give an invalid rotation.
  if (glm::dot(to, to) < 1e-8f) return;
  transform().SetRotation(eng::LookRotation(glm::normalize(to), eng::kUp));
}

void LookAtCameraObject::LateUpdate() { LookNow(); }
