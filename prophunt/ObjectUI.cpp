/*
 * Turns touch, keyboard and mouse input into a walk vector computed on demand and two shared
 * flags, which Start wires to the buttons and Update sets from the desktop keys.
 */
#include "prophunt/ObjectUI.h"

#include "core/ui/widgets/PressButton.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

eng::Vec2 ObjectUI::MoveInput() const {
  eng::Vec2 v(0);
  if (auto* j = joystick.Get()) v = j->Output();
  if (glm::length(v) > 1e-3f) return v;
  using eng::Input;
  if (Input::GetKey(SDL_SCANCODE_W)) v.y += 1;
  if (Input::GetKey(SDL_SCANCODE_S)) v.y -= 1;
  if (Input::GetKey(SDL_SCANCODE_D)) v.x += 1;
  if (Input::GetKey(SDL_SCANCODE_A)) v.x -= 1;
  // W and D together give (1, 1), length 1.41, which is scaled back to 1 so that diagonal walking
  // is no faster.
  return glm::length(v) > 1 ? glm::normalize(v) : v;
}

void ObjectUI::Start() {
  // The button actions hold the shared flags and not the panel, so they stay valid if the panel
  // goes first.
  std::shared_ptr<BoolWrap> clone = canClone, jump = isJump;
  if (eng::GameObject* c = cloneObject.Get())
    if (auto* p = c->GetComponent<PressButton>()) {
      p->SetOnPointerDownAction([clone] { clone->Value = true; });
      p->SetOnPointerUpAction([clone] { clone->Value = false; });
    }
  if (eng::GameObject* j = jumpObject.Get())
    if (auto* p = j->GetComponent<PressButton>()) p->SetOnPointerDownAction([jump] { jump->Value = true; });
}

void ObjectUI::Update() {
  // Desktop: Space jumps, the left mouse button held clones.
  using eng::Input;
  if (Input::GetKeyDown(SDL_SCANCODE_SPACE)) isJump->Value = true;
  if (Input::GetMouseButtonDown(SDL_BUTTON_LEFT)) canClone->Value = true;
  if (Input::GetMouseButtonUp(SDL_BUTTON_LEFT)) canClone->Value = false;
}
