/*
 * Turns the player into whatever hideable object the camera aims at, and back. Each update casts
 * the aim ray, moves the highlight to the object hit and, if the panel's clone flag is set, passes
 * that object to CloneObject. The copy becomes currentObject and receives the panel, the camera
 * and control, while the creature is only switched off so that TurnBackIntoCharacter can restore
 * it. Control needs the panel, which arrives through RegisterObjectUI after Start.
 */
#include "prophunt/HideChar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "prophunt/CameraHandler.h"
#include "prophunt/ConfigModel.h"
#include "prophunt/HideObj.h"
#include "prophunt/ObjectUI.h"
#include "prophunt/UIPropHunt.h"

void HideChar::Start() {
  // The HUD hands over its action panel (the prop side's HUD is open by now).
  if (UIPropHunt* hud = UIPropHunt::Live()) hud->RegisterObjectUI(*this);
}

void HideChar::RegisterObjectUI(ObjectUI* ui) {
  objectUI = ui;
  eng::GameObject* cur = currentObject.Get();
  HideObj* h = cur ? cur->GetComponent<HideObj>() : nullptr;
  // Without a hideable current object only the panel is remembered, and CloneObject hands it to
  // the next copy.
  if (!h) return;
  h->objectUI = ui;
  if (ui) ui->hideObj = h;
  h->InitializeHideObject(CameraNode.Get() ? &CameraNode.Get()->transform() : nullptr);
  // The creature is framed with this component's own camera distances, a disguise with those of
  // its HideObj.
  SetCameraParameters(&cur->transform(), cur == Character.Get() ? nullptr : h);
}

void HideChar::Update() {
  if (!blockTransformation_) TransformationRay();
}

void HideChar::TransformationRay() {
  eng::Transform* cam = CameraNode.Get() ? &CameraNode.Get()->transform() : nullptr;
  if (!cam) return;
  eng::RaycastHit hit;
  HideObj* target = nullptr;
  if (GetScene()->System<eng::PhysicsWorld>().Raycast(cam->Position(), cam->Forward(), &hit, TransformationDistance,
                                                       aimMask ? aimMask : eng::Layers::kAll) &&
      hit.gameObject) {
    // The collider hit may sit on a child, so the hideable object is looked for up the hierarchy.
    target = hit.gameObject->GetComponentInParent<HideObj>();
    if (target && target->gameObject() == currentObject.Get()) target = nullptr;
    if (target && target->IsActivated()) target = nullptr;  // never another prop's disguise
  }
  if (!target) {
    ResetHoverObject();
    return;
  }
  eng::GameObject* hovered = _hoveredObject.Get();
  // The old highlight goes only when the aim has moved to another object; spawning on the same one
  // again does nothing.
  if (hovered && hovered != target->gameObject())
    if (HideObj* old = hovered->GetComponent<HideObj>()) old->DestroySelectEffect();
  target->SpawnSelectEffect(selectionEffectMaterial);
  _hoveredObject = target->gameObject();
  ObjectUI* ui = objectUI.Get();
  // The flag is read only while something is aimed at, so a press with no target stays set here
  // until one is found. Clearing it after the call gives one copy per press.
  if (ui && ui->canClone->Value) {
    CloneObject(*target->gameObject());
    ui->canClone->Value = false;
  }
}

void HideChar::ResetHoverObject() {
  if (eng::GameObject* h = _hoveredObject.Get())
    if (HideObj* obj = h->GetComponent<HideObj>()) obj->DestroySelectEffect();
  _hoveredObject.Reset();
}

void HideChar::CloneObject(eng::GameObject& model) {
  HideObj* source = model.GetComponent<HideObj>();
  if (!source || !source->sourceTemplate) return;
  eng::GameObject* cur = currentObject.Get();
  // Starts one unit above the old body, so that the enlarged copy is less likely to begin inside
  // the floor.
  const eng::Vec3 at = (cur ? cur->transform().Position() : transform().Position()) + eng::Vec3(0, 1, 0);
  if (cur) cur->SetActive(false);
  source->DestroySelectEffect();
  eng::Scene& scene = *GetScene();
  scene.BeginConstruction();
  eng::GameObject* copy = scene.Instantiate(*source->sourceTemplate, at, eng::Quat(1, 0, 0, 0), &transform());
  scene.EndConstruction();
  if (!copy) {
    // The old body was hidden before the copy was made, so a failed copy has to bring it back.
    if (cur) cur->SetActive(true);
    return;
  }
  // Enlarged once: by the model's own fitter when it has one, else four times the source.
  ConfigModel* fitter = copy->GetComponentInChildren<ConfigModel>();
  // The template is scaled from the model as it stands in the scene: a local scale of 0.5 becomes
  // 2.
  if (!fitter) copy->transform().SetLocalScale(model.transform().LocalScale() * ConfigModel::kScale);
  int huntObject = eng::Layers::NameToLayer("HuntObject");
  if (huntObject >= 0) copy->SetLayerRecursively(huntObject);
  HideObj* h = copy->GetComponent<HideObj>();
  // The copy and the panel must point at each other before control starts, as movement and jumps
  // are read from the panel.
  if (h) h->objectUI = objectUI;
  if (ObjectUI* ui = objectUI.Get()) ui->hideObj = h;
  // An earlier disguise is destroyed, but the creature is kept for turning back.
  if (cur && cur != Character.Get()) scene.Destroy(cur);
  if (h) {
    SetCameraParameters(&copy->transform(), h);
    // This also marks the copy as activated, which makes the aim ray pass it over.
    h->InitializeHideObject(CameraNode.Get() ? &CameraNode.Get()->transform() : nullptr);
  }
  currentObject = copy;
  if (fitter) fitter->AutoConfig();
  if (eng::GameObject* creature = Character.Get()) creature->SetActive(false);
  ShowTransformationEffect(copy->transform().Position() + transformationOffset);
  // Listeners run last, when currentObject already names the new body.
  for (auto& fn : OnTransform) fn();
}

void HideChar::TurnBackIntoCharacter() {
  eng::GameObject* creature = Character.Get();
  if (!creature) return;
  creature->SetActive(true);
  eng::GameObject* cur = currentObject.Get();
  // The check keeps the creature from being destroyed when the player is not disguised.
  if (cur && cur != creature) GetScene()->Destroy(cur);
  SetCameraParameters(&creature->transform(), nullptr);
  currentObject = creature;
  ShowTransformationEffect(creature->transform().Position());
  for (auto& fn : OnTransform) fn();
  // The creature returns to the origin of the player object, whatever local offset it had walked
  // to.
  creature->transform().SetLocalPosition(eng::Vec3(0));
  if (HideObj* h = creature->GetComponent<HideObj>()) {
    h->objectUI = objectUI;
    if (ObjectUI* ui = objectUI.Get()) ui->hideObj = h;
    // Clears any fall or jump speed left from before the disguise, which would otherwise carry on
    // now.
    h->playerVelocity = eng::Vec3(0);
  }
}

void HideChar::SetCameraParameters(eng::Transform* target, HideObj* hideObject) {
  CameraHandler* cam = cameraHandler.Get();
  if (!cam) return;
  cam->Target = target ? target->gameObject() : nullptr;
  if (hideObject)
    cam->SetPositionAgainstPlayer(hideObject->CameraSideDistance, hideObject->CameraHeight, hideObject->CameraDistance);
  else
    cam->SetPositionAgainstPlayer(CameraSideDistance, CameraHeight, CameraDistance);
}

void HideChar::ShowTransformationEffect(const eng::Vec3& position) {
  if (!TransformationEffect) return;
  // The delayed destroy removes the puff after transformationDuration seconds, so nothing has to
  // keep track of it.
  if (eng::GameObject* puff = GetScene()->Instantiate(*TransformationEffect, position, eng::Quat(1, 0, 0, 0)))
    GetScene()->Destroy(puff, transformationDuration);
}
