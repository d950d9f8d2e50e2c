/*
 * Scales and turns a disguise model, and enlarges the character controller on its direct parent if
 * there is one.
 */
#include "prophunt/ConfigModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"

void ConfigModel::AutoConfig() {
  if (configured_) return;
  // The controller's sizes are multiplied in place, so a second run would take a radius of 0.5 to
  // 2 and then to 8.
  configured_ = true;
  transform().SetLocalScale(eng::Vec3(kScale));
  transform().SetLocalRotation(eng::QuatFromEuler(defaultEuler));
  if (eng::Transform* parent = transform().Parent())
    if (auto* cc = parent->gameObject()->GetComponent<eng::CharacterController>()) {
      cc->SetRadius(cc->Radius() * kScale);
      cc->SetHeight(cc->Height() * kScale);
      cc->SetCenter(cc->Center() * kScale);
    }
}
