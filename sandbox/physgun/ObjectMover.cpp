/*
 * Turns the move button's press and release into a hold on whatever the screen-centre ray hits.
 * Grab casts the ray, finds the DragRigidbody for the collider, wakes the object and then starts
 * the hold; Release ends the control and the hold. isMovingObject follows the button, not the
 * hold, so currentDragRb is what tells whether something is held.
 */
#include "sandbox/physgun/ObjectMover.h"

#include "core/pool/Cache.h"
#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "sandbox/physgun/DragEnable.h"
#include "sandbox/physgun/RagdollEnable.h"

namespace {

void TintMoveButton(const eng::Color& c) {
  UIManager* ui = UIManager::Exists() ? UIManager::Ins() : nullptr;
  if (UIGameplay* hud = ui ? ui->Find<UIGameplay>() : nullptr) hud->ChangeMoveButtonColor(c);
}

}  // namespace

bool ObjectMover::CastCenterRay(eng::RaycastHit* hit) const {
  eng::Scene* scene = GetScene();
  eng::Camera* cam = scene ? eng::Camera::Main(*scene) : nullptr;
  if (!cam) return false;
  eng::Ray ray = cam->ScreenPointToRay(cam->ScreenCenter());
  return scene->System<eng::PhysicsWorld>().Raycast(ray.origin, ray.direction, hit, rayLength, raycastLayer);
}

void ObjectMover::Update() {
  if (isMovingObject) return;
  aimTint_ = CastCenterRay(nullptr) ? kAimColor : eng::Color::White();
  TintMoveButton(aimTint_);
}

void ObjectMover::OnStartMove(eng::ActionPhase phase) {
  if (phase == eng::ActionPhase::Started) Grab();
  else if (phase == eng::ActionPhase::Canceled) Release();
}

void ObjectMover::Grab() {
  // Set before the ray is cast, so a press that misses still stops the tint updates until the
  // button is released.
  isMovingObject = true;
  eng::RaycastHit hit;
  if (!CastCenterRay(&hit)) return;
  raycastHitData = hit;
  DragRigidbody* drag = hit.collider ? Cache::GetDragRigidbodyComponent<DragRigidbody>(hit.collider) : nullptr;
  currentDragRb = drag;
  if (!drag) return;
  drag->SetLineRenderer(lineRenderer.Get());
  eng::GameObject& go = *drag->gameObject();
  // A RagdollEnable takes over the wake-up alone; the other two components are used only when
  // there is none.
  if (RagdollEnable* ragdoll = go.GetComponent<RagdollEnable>()) {
    ragdoll->StartControl(true);
  } else {
    if (DragEnable* d = go.GetComponent<DragEnable>()) d->StartControl(true);
    if (ObjectDragEnable* d = drag->dragEnable.Get()) d->StartControl(true);
  }
  // Starts after the wake-up because JointPending does not wait for a kinematic body, so a body
  // still kinematic would not be carried with the anchor.
  drag->OnStartDragging(hit);
}

void ObjectMover::Release() {
  isMovingObject = false;
  if (DragRigidbody* drag = currentDragRb.Get()) {
    eng::GameObject& go = *drag->gameObject();
    if (RagdollEnable* ragdoll = go.GetComponent<RagdollEnable>()) {
      ragdoll->EndControl();
    } else {
      if (DragEnable* d = go.GetComponent<DragEnable>()) d->EndControl();
      if (ObjectDragEnable* d = drag->dragEnable.Get()) d->EndControl();
    }
    drag->OnStopDragging();
  }
  currentDragRb = nullptr;
}
