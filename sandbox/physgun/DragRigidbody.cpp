#include "sandbox/physgun/DragRigidbody.h"

#include <algorithm>
#include <limits>

#include "core/types/ITransferable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "sandbox/physgun/RotateDragObject.h"

void DragRigidbody::Awake() {
  eng::GameObject& go = *gameObject();
  if (!rb.Get()) rb = go.GetComponent<eng::Rigidbody>();
  if (!dragEnable.Get()) dragEnable = go.GetComponent<ObjectDragEnable>();
  if (!rotateable.Get()) rotateable = go.GetComponent<RotateableObject>();
}

ITransferable* DragRigidbody::Owner() const { return gameObject()->GetComponentInParent<ITransferable>(); }

eng::Vec3 DragRigidbody::CarryPoint() const {
  eng::Camera* cam = eng::Camera::Main(*GetScene());
  if (!cam) return jointTf.Get() ? jointTf.Get()->transform().Position() : transform().Position();
  return cam->transform().Position() + cam->transform().Forward() * dragDepth;
}

void DragRigidbody::OnStartDragging(const eng::RaycastHit& hit) {
  isDragging = true;
  eng::Scene& scene = *GetScene();
  if (eng::Camera* cam = eng::Camera::Main(scene)) dragDepth = cam->CameraSpaceDepth(hit.point);
  if (eng::GameObject* old = jointTf.Get()) scene.DestroyImmediate(old);
  eng::GameObject* anchor = scene.CreateGameObject("Attachment Point");
  anchor->transform().SetPosition(hit.point);
  auto* anchorBody = anchor->AddComponent<eng::Rigidbody>();
  anchorBody->SetKinematic(true);
  auto* joint = anchor->AddComponent<eng::ConfigurableJoint>();
  joint->configuredInWorldSpace = true;
  eng::JointDrive drive;
  drive.positionSpring = force;
  drive.positionDamper = damping;
  drive.maximumForce = std::numeric_limits<float>::infinity();
  joint->xDrive = joint->yDrive = joint->zDrive = joint->slerpDrive = drive;
  joint->rotationDriveMode = eng::RotationDriveMode::Slerp;
  eng::Rigidbody* held = hit.rigidbody ? hit.rigidbody : rb.Get();
  joint->SetConnectedBody(held);
  joint->ApplySettings();
  jointTf = anchor;
  currentJoint = joint;
  initDistance = transform().Position() - hit.point;
  if (eng::LineRenderer* line = lineRenderer.Get()) line->SetPositionCount(2);
  if (rotateable.Get()) RotateDragObject::RegisterOnHud(this);
}

bool DragRigidbody::JointPending() const {
  eng::ConfigurableJoint* j = currentJoint.Get();
  eng::Rigidbody* held = j ? j->ConnectedBody() : nullptr;
  // A kinematic or frozen body is never joined, so it is not waited for.
  return held && !j->IsBuilt() && !held->IsKinematic() && !held->IsFrozenBySafety();
}

void DragRigidbody::FixedUpdate() {
  eng::GameObject* anchor = jointTf.Get();
  if (!isDragging || !anchor) return;
  eng::Rigidbody* body = anchor->GetComponent<eng::Rigidbody>();
  if (!body) return;
  eng::Vec3 to = CarryPoint();
  // The joint takes the placement of both bodies at the step it is built as the hold; an
  // anchor carried away alone in that step would fix the body at that distance from it. The
  // held body is carried along by the same amount, so the hold keeps the grab placement.
  if (JointPending()) {
    eng::Transform& held = currentJoint.Get()->ConnectedBody()->transform();
    held.SetPosition(held.Position() + (to - anchor->transform().Position()));
  }
  body->MovePosition(to);
}

void DragRigidbody::OnRotated() {
  // The hold keeps the placement it was built with; rebuilding it keeps the new turn.
  if (eng::ConfigurableJoint* j = currentJoint.Get())
    if (eng::Rigidbody* held = j->ConnectedBody()) j->SetConnectedBody(held);
}

void DragRigidbody::LateUpdate() {
  if (!isDragging || !jointTf.Get()) return;
  if (ITransferable* owner = Owner()) owner->SetCanTransfer(false);
  DrawRope();
}

void DragRigidbody::DrawRope() {
  eng::GameObject* anchor = jointTf.Get();
  eng::LineRenderer* line = lineRenderer.Get();
  if (!anchor || !line) return;
  line->SetPositionCount(kRopePoints);
  eng::Vec3 p0 = line->transform().Position();
  eng::Vec3 p1 = (p0 + anchor->transform().Position()) * 0.5f;
  eng::Vec3 p2 = transform().Position() - initDistance;
  for (int i = 0; i < kRopePoints; ++i) {
    float t = float(i) / float(kRopePoints - 1);
    float u = 1 - t;
    line->SetPosition(i, u * u * p0 + 2 * u * t * p1 + t * t * p2);
  }
}

void DragRigidbody::OnStopDragging() {
  bool wasHeld = isDragging || jointTf.Get();
  isDragging = false;
  if (ITransferable* owner = Owner()) owner->SetCanTransfer(true);
  if (eng::LineRenderer* line = lineRenderer.Get()) line->SetPositionCount(0);
  // The hold ends now: the anchor would otherwise stay joined until the end of the frame and,
  // no longer carried, yank the thrown body back to where the release happened.
  if (eng::ConfigurableJoint* j = currentJoint.Get()) j->SetEnabled(false);
  if (eng::GameObject* anchor = jointTf.Get()) GetScene()->Destroy(anchor);
  jointTf = nullptr;
  currentJoint = nullptr;
  if (wasHeld && rotateable.Get()) RotateDragObject::UnregisterOnHud(this);
}

void DragRigidbody::OnStartPull() {
  if (eng::ConfigurableJoint* j = currentJoint.Get()) j->SetConnectedBody(nullptr);
  if (eng::Rigidbody* body = rb.Get()) {
    body->SetUseGravity(false);
    body->SetKinematic(true);
  }
}

void DragRigidbody::OnPull(const eng::Vec3& target, float speed) {
  float f = std::clamp(eng::Time::DeltaTime() * speed, 0.f, 1.f);
  eng::Vec3 p = transform().Position();
  transform().SetPosition(p + (target - p) * f);
  DrawRope();
}

void DragRigidbody::OnPush(const eng::Vec3& target, float speed) {
  eng::Vec3 p = transform().Position();
  eng::Vec3 away = p - target;
  float d = glm::length(away);
  if (d >= 0.00001f) transform().SetPosition(p + away / d * (speed * eng::Time::DeltaTime()));
  DrawRope();
}

void DragRigidbody::OnEndPull() {
  eng::Rigidbody* body = rb.Get();
  if (eng::ConfigurableJoint* j = currentJoint.Get()) j->SetConnectedBody(body);
  if (body) {
    body->SetUseGravity(true);
    body->SetKinematic(false);
  }
}

void DragRigidbody::OnDisable() {
  if (!GetScene() || !GetScene()->IsLoaded()) return;
  if (isDragging) OnStopDragging();
}

void DragRigidbody::OnDestroy() {
  if (!GetScene() || !GetScene()->IsLoaded()) return;
  if (isDragging) OnStopDragging();
}
