/*
 * Wires the grab controller, its rope and its input together on the player body, creating the rope
 * first because the controller needs it.
 */
#include "sandbox/physgun/AttachPhysicsGun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "sandbox/physgun/ObjectMover.h"
#include "sandbox/physgun/PhysicsGunInput.h"
#include "sandbox/spawn/SpawnGun.h"
#include "sandbox/spawn/SpawnGunLook.h"

namespace {
constexpr float kRopeWidth = 0.02f;
}  // namespace

eng::Component* AttachPhysicsGun(eng::GameObject& playerBody) {
  // An ObjectMover on the body marks the set-up as done, so a repeated call adds no second rope or
  // input.
  if (ObjectMover* existing = playerBody.GetComponent<ObjectMover>()) return existing;
  eng::Scene& scene = *playerBody.GetScene();
  eng::GameObject* ropeGo = scene.CreateGameObject("PhysGunRope");
  ropeGo->transform().SetParent(&playerBody.transform(), false);
  auto* rope = ropeGo->AddComponent<eng::LineRenderer>();
  rope->startWidth = rope->endWidth = kRopeWidth;
  // With no points the line draws nothing until something is held.
  rope->SetPositionCount(0);
  auto* mover = playerBody.AddComponent<ObjectMover>();
  mover->lineRenderer = rope;
  auto* input = playerBody.AddComponent<PhysicsGunInput>();
  input->mover = mover;
  // A spawn gun already given its look takes the rope to its muzzle and tints it.
  if (SpawnGun* gun = playerBody.GetComponentInChildren<SpawnGun>(true)) ConnectRopeToSpawnGun(*gun, *rope);
  return mover;
}
