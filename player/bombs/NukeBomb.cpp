/*
 * Polls the input each frame and instantiates a template where this object stands.
 */
#include "player/bombs/NukeBomb.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"

eng::GameObject* NukeBomb::Spawn() {
  if (!nukeTemplate) return nullptr;
  return GetScene()->Instantiate(*nukeTemplate, transform().Position(), transform().Rotation());
}

void NukeBomb::Update() {
  // One condition covers both inputs, so pressing them in the same frame places one copy.
  if (eng::Input::GetMouseButtonDown(1) || eng::Input::GetKeyDown("Left Ctrl")) Spawn();
}
