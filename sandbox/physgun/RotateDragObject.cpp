/*
 * Turns, pulls and pushes the held object from the HUD panel's buttons and from keys. A rotateable
 * DragRigidbody registers itself through RegisterOnHud when its hold starts and unregisters when
 * it ends. Buttons and keys share currentDragObject as their target and end in the same methods,
 * which scale by frame time and do nothing without a target.
 */
#include "sandbox/physgun/RotateDragObject.h"

#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/UIManager.h"
#include "core/ui/widgets/PressButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "sandbox/physgun/DragRigidbody.h"

namespace {

// The panel's buttons are laid out as plain buttons; each is given a hold behaviour here.
PressButton* BindPress(eng::GameObject& root, const char* name) {
  eng::Transform* t = root.transform().Find(name);
  if (!t) return nullptr;
  PressButton* press = t->gameObject()->GetComponent<PressButton>();
  if (!press) {
    press = t->gameObject()->AddComponent<PressButton>();
    // Set only on a button added here; a PressButton already on the object keeps its own setting.
    press->increaseValue = false;
  }
  return press;
}

}  // namespace

void RotateDragObject::Awake() {
  eng::GameObject& root = *gameObject();
  struct Bind {
    // A reference to the panel's own handle, so a button found by name is stored in the member
    // itself.
    eng::Handle<PressButton>& field;
    const char* name;
    void (RotateDragObject::*press)();
  };
  Bind binds[] = {{btnRotateUp, "btnRotateUp", &RotateDragObject::RotateUp},
                  {btnRotateDown, "btnRotateDown", &RotateDragObject::RotateDown},
                  {btnRotateLeft, "btnRotateLeft", &RotateDragObject::RotateLeft},
                  {btnRotateRight, "btnRotateRight", &RotateDragObject::RotateRight},
                  {btnPull, "btnPull", &RotateDragObject::OnPull},
                  {btnPush, "btnPush", &RotateDragObject::OnPush}};
  eng::Handle<RotateDragObject> self(this);
  for (Bind& b : binds) {
    // The lookup by name fills only an empty field, so a button assigned beforehand is kept.
    if (!b.field.Get()) b.field = BindPress(root, b.name);
    PressButton* btn = b.field.Get();
    if (!btn) continue;
    // Copied out so that the lambda owns the method pointer; binds and b no longer exist once
    // Awake has returned.
    auto press = b.press;
    btn->SetOnPressAction([self, press] {
      if (RotateDragObject* r = self.Get()) (r->*press)();
    });
  }
  // Pull and push detach the joint for as long as the button is held.
  for (PressButton* btn : {btnPull.Get(), btnPush.Get()}) {
    if (!btn) continue;
    btn->SetOnPointerDownAction([self] {
      if (RotateDragObject* r = self.Get())
        if (DragRigidbody* d = r->currentDragObject.Get()) d->OnStartPull();
    });
    btn->SetOnPointerUpAction([self] {
      if (RotateDragObject* r = self.Get())
        if (DragRigidbody* d = r->currentDragObject.Get()) d->OnEndPull();
    });
  }
}

void RotateDragObject::RegisterObject(DragRigidbody* obj) { currentDragObject = obj; }
void RotateDragObject::UnregisterObject() { currentDragObject = nullptr; }

void RotateDragObject::Update() {
  if (!currentDragObject.Get()) return;
  // The arrow keys, so turning a held object never also walks the player (W, A, S, D do).
  if (eng::Input::GetKey("Left")) RotateLeft();
  if (eng::Input::GetKey("Right")) RotateRight();
  if (eng::Input::GetKey("Up")) RotateUp();
  if (eng::Input::GetKey("Down")) RotateDown();
  if (eng::Input::GetKey("M")) OnPull();
  if (eng::Input::GetKey("N")) OnPush();
}

void RotateDragObject::Rotate(const eng::Vec3& localAxis, float sign) {
  DragRigidbody* d = currentDragObject.Get();
  if (!d) return;
  // The top of the hierarchy is turned, so the whole object turns together even when the
  // DragRigidbody sits on a child.
  eng::Transform& root = *d->transform().Root();
  // The angle for this frame: a rotationSpeed of 90, for example, over a frame of 0.02 s gives 1.8
  // degrees.
  float deg = sign * rotationSpeed * eng::Time::DeltaTime();
  // Multiplying on the right turns the object about its own axis, not the world's. Normalizing
  // keeps rounding errors from building up over many frames of turning.
  root.SetRotation(glm::normalize(root.Rotation() * glm::angleAxis(glm::radians(deg), localAxis)));
  d->OnRotated();
}

// Left and right are opposite signs about one axis, so holding both cancels out; up and down work
// the same way.
void RotateDragObject::RotateLeft() { Rotate(eng::kUp, +1); }
void RotateDragObject::RotateRight() { Rotate(eng::kUp, -1); }
void RotateDragObject::RotateUp() { Rotate(eng::kRight, +1); }
void RotateDragObject::RotateDown() { Rotate(eng::kRight, -1); }

// Without a fire point the camera's position is used, and without a camera the world origin.
eng::Vec3 RotateDragObject::Target() const {
  eng::GameObject* p = firePoint.Get();
  if (p) return p->transform().Position();
  eng::Camera* cam = GetScene() ? eng::Camera::Main(*GetScene()) : nullptr;
  return cam ? cam->transform().Position() : eng::Vec3(0);
}

void RotateDragObject::OnPull() {
  if (DragRigidbody* d = currentDragObject.Get()) d->OnPull(Target(), pullSpeed);
}

void RotateDragObject::OnPush() {
  // Push shares pullSpeed, but it means something else there: a pull covers a fraction of the
  // remaining distance, a push a fixed distance per second. With speed 5, a frame of 0.02 s and a
  // target 10 units away, a pull moves the body 0.1 * 10 = 1 unit and a push moves it 0.1 units.
  if (DragRigidbody* d = currentDragObject.Get()) d->OnPush(Target(), pullSpeed);
}

RotateDragObject* RotateDragObject::OnHud() {
  // Only a screen manager already up: a body built without screens must not make one (and
  // with it a HUD whose weapon buttons would then steer the body).
  UIManager* ui = UIManager::Exists() ? UIManager::Ins() : nullptr;
  UIGameplay* hud = ui ? ui->Find<UIGameplay>() : nullptr;
  eng::GameObject* panel = hud ? hud->objectDragRotation.Get() : nullptr;
  if (!panel) return nullptr;
  RotateDragObject* r = panel->GetComponent<RotateDragObject>();
  return r ? r : panel->AddComponent<RotateDragObject>();
}

void RotateDragObject::RegisterOnHud(DragRigidbody* obj) {
  if (RotateDragObject* r = OnHud()) {
    r->gameObject()->SetActive(true);
    r->RegisterObject(obj);
  }
}

void RotateDragObject::UnregisterOnHud(DragRigidbody* obj) {
  RotateDragObject* r = OnHud();
  // Only the registered object may hide the panel, so a late release by an earlier object leaves a
  // newer hold's panel alone.
  if (!r || r->currentDragObject.Get() != obj) return;
  r->UnregisterObject();
  r->gameObject()->SetActive(false);
}

// Without a HUD panel the point is dropped, not remembered, so it has to be registered again once
// the panel exists.
void RotateDragObject::RegisterFirePointOnHud(eng::Transform* point) {
  if (RotateDragObject* r = OnHud()) r->RegisterFirePoint(point);
}
