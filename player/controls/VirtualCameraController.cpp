/*
 * Update turns the pad's drag into a height and a heading, and LateUpdate places the camera from
 * them once the target has moved. Without a held pad, both values ease back.
 */
#include "player/controls/VirtualCameraController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/DragPad.h"

void VirtualCameraController::Update() {
  const float dt = eng::Time::DeltaTime();
  // At cameraLerpSpeed 5 and dt 0.02, each frame closes 0.1 of the remaining distance.
  const float back = eng::Clamp01(dt * cameraLerpSpeed);
  eng::ui::DragPad* pad = input.Get();
  if (pad && pad->IsPressed()) {
    eng::Vec2 d = pad->Delta();
    followOffset.y = std::clamp(followOffset.y - d.y * dt * verticalSensitivity, -10.f, 10.f);
    headingBias += d.x * dt * horizontalSensitivity;
  } else {
    followOffset.y = eng::Lerp(followOffset.y, defaultYOffset, back);
    headingBias = eng::Lerp(headingBias, 0.f, back);
  }
}

void VirtualCameraController::LateUpdate() {
  eng::GameObject* f = follow.Get();
  if (!f) return;
  eng::Transform& cam = virtualCamera ? virtualCamera->transform() : transform();
  eng::Vec3 centre = f->transform().Position();
  // Only the target's yaw is used, so its pitch and roll never tilt the orbit.
  eng::Quat heading = eng::QuatFromEuler({0, f->transform().EulerAngles().y + headingBias, 0});
  cam.SetPosition(centre + heading * followOffset);
  eng::Vec3 dir = centre - cam.Position();
  // A camera exactly on the target has no direction to look in and keeps its rotation.
  if (glm::length(dir) > 1e-5f) cam.SetRotation(eng::LookRotation(glm::normalize(dir)));
}
