/*
 * Makes a scene object controllable and able to show a highlight. InitializeHideObject must
 * succeed first: it hands the body over to the character controller and sets the flag without
 * which FixedUpdate does nothing. From then on each physics step reads move and jump input from
 * the linked panel, relative to the camera, and keeps the vertical speed in playerVelocity. The
 * highlight is a separate child built from the object's meshes.
 */
#include "prophunt/HideObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "prophunt/ObjectUI.h"

void HideObj::Awake() {
  // Found at creation, so a copy activated as it is made is already kinematic.
  _rigidbody = GetComponent<eng::Rigidbody>();
}

void HideObj::Activate() { _isActivated = true; }

bool HideObj::InitializeHideObject(eng::Transform* camera) {
  eng::CharacterController* cc = GetComponent<eng::CharacterController>();
  // Fails before anything is changed: no listener runs and the object stays unactivated.
  if (!cc) {
    eng::Log::Warning(Name() + " cannot be taken over: no character controller");
    return false;
  }
  for (auto& fn : OnTransform) fn();
  Activate();
  CameraNode = camera ? camera->gameObject() : nullptr;
  DestroySelectEffect();
  controller = cc;
  // The controller is the object's body from now on: the other colliders would only catch it.
  for (eng::Collider* c : gameObject()->GetComponentsInChildren<eng::Collider>())
    if (c != cc) c->SetEnabled(false);
  cc->SetEnabled(true);
  cc->SetStepOffset(0.5f);
  // Otherwise physics would move the same body that the controller moves.
  if (eng::Rigidbody* rb = _rigidbody.Get()) rb->SetKinematic(true);
  return true;
}

void HideObj::FixedUpdate() {
  if (!_isActivated) return;
  eng::CharacterController* cc = controller.Get();
  if (!cc || !cc->IsActiveAndEnabled()) return;
  const float dt = eng::Time::FixedDeltaTime();
  groundedPlayer = cc->IsGrounded();
  // Without this, gravity would pile up while standing and the object would drop at great speed
  // off the next ledge. Upward speed is kept so a jump is not cut short.
  if (groundedPlayer && playerVelocity.y < 0) playerVelocity.y = 0;
  ObjectUI* ui = objectUI.Get();
  eng::Vec2 input = ui ? ui->MoveInput() : eng::Vec2(0);
  eng::Vec3 forward(0, 0, 1), right(1, 0, 0);
  if (eng::GameObject* camGo = CameraNode.Get()) {
    eng::Transform* cam = &camGo->transform();
    forward = cam->Forward();
    forward.y = 0;
    float len = glm::length(forward);
    // A camera looking straight down has no horizontal forward, and dividing by its length would
    // give invalid numbers; forward input then does nothing.
    forward = len < 1e-5f ? eng::Vec3(0) : forward / len;
    right = cam->Right();
  }
  cc->Move(speed * dt * (input.y * forward + input.x * right));
  // Uses the ground state read at the start of the step, before the walk above. A press in the air
  // is not cleared here and takes effect on landing.
  if (ui && ui->isJump->Value && groundedPlayer) {
    // Gravity must be negative for the root to be real. The launch speed gives a rise of about 1.5
    // times jumpForce: with jumpForce 1 and gravity -9.81 it is about 5.4.
    playerVelocity.y += std::sqrt(jumpForce * -3.f * gravityValue);
    ui->isJump->Value = false;
  }
  // Added on the ground too, so the move below presses the controller onto the floor for the next
  // ground check.
  playerVelocity.y += gravityValue * dt;
  cc->Move(playerVelocity * dt);
}

void HideObj::SpawnSelectEffect(const eng::MaterialPtr& material) {
  // The aim ray calls this every frame, so an existing highlight is kept and not built twice.
  if (!material || _selectEffect.Get()) return;
  // Collected before the effect is created, or its own meshes would be among them.
  std::vector<eng::MeshRenderer*> meshes = gameObject()->GetComponentsInChildren<eng::MeshRenderer>();
  if (meshes.empty()) return;
  eng::Scene& scene = *GetScene();
  eng::GameObject* effect = scene.CreateGameObject("Selection effect", &transform());
  effect->transform().SetPosition(transform().Position());
  effect->transform().SetRotation(transform().Rotation());
  effect->transform().SetLocalScale(eng::Vec3(1.01f));
  int i = 0;
  for (eng::MeshRenderer* mr : meshes) {
    eng::GameObject* m = scene.CreateGameObject("Selection mesh " + std::to_string(i++), &effect->transform());
    m->transform().SetPosition(mr->transform().Position());
    m->transform().SetRotation(mr->transform().Rotation());
    // Divides out the scale inherited from the effect. For an object scaled 2 with a mesh of world
    // scale 4, the local scale is 4 / 2.02, about 1.98.
    m->transform().SetLocalScale(mr->transform().LossyScale() / (transform().LossyScale() * 1.01f));
    m->AddComponent<eng::MeshRenderer>(mr->GetMesh(), material);
  }
  _selectEffect = effect;
}

void HideObj::DestroySelectEffect() {
  // Removed at once, so code that next walks the object's children no longer finds the highlight.
  // Calling this without one is harmless.
  if (eng::GameObject* e = _selectEffect.Get()) GetScene()->DestroyImmediate(e);
  _selectEffect.Reset();
}
