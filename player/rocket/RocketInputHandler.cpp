#include "player/rocket/RocketInputHandler.h"

#include "core/ui/hud/UIGameplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/LayoutLoader.h"
#include "player/character/Character.h"

void RocketInputHandler::Awake() {
  if (!btnFire.Get()) btnFire = eng::ui::Bind<eng::ui::Button>(*gameObject(), "btnRocketDetonate");
  if (eng::ui::Button* b = btnFire.Get()) {
    eng::Handle<RocketInputHandler> self(this);
    b->onClick.AddListener([self] {
      if (RocketInputHandler* h = self.Get()) h->Detonate();
    });
  }
}

void RocketInputHandler::Detonate() {
  if (RocketController* r = currentRocketController.Get()) r->ExplodeSelf();
}

void RocketInputHandler::RegisterRocket(RocketController* rocket, Character* shooter) {
  currentRocketController = rocket;
  if (shooter) character = shooter;
  if (!rocket) return;
  eng::Handle<RocketInputHandler> self(this);
  rocket->RegisterInput([self]() { return self.Get() ? self.Get()->Steering() : eng::Vec2(0); });
}

eng::Vec2 RocketInputHandler::Steering() const {
  eng::Vec2 d(0);
  // The pad reports pixels per second with y down; the rocket turns by the pixels of this frame.
  if (DragInput* pad = dragInput.Get(); pad && pad->IsPressing()) {
    eng::Vec2 t = pad->TouchInput() * eng::Time::DeltaTime();
    d += eng::Vec2(t.x, -t.y);
  }
  // The mouse only while the pointer is captured (the player's character, hidden in flight,
  // still knows). The stick is read from the pad itself: the hidden character hears no input.
  Character* ch = character.Get();
  if (ch && ch->IsCursorLocked()) {
    eng::Vec2 m = eng::Input::MouseDelta();
    d += eng::Vec2(m.x, -m.y) * mousePixels;
  }
  eng::Vec2 stick(eng::Input::GetGamepadAxis(SDL_CONTROLLER_AXIS_RIGHTX), -eng::Input::GetGamepadAxis(SDL_CONTROLLER_AXIS_RIGHTY));
  d += stick * stickPixelsPerFrame;
  return d;
}

RocketInputHandler* RocketInputHandler::OnHud(eng::Scene& scene) {
  UIGameplay* hud = scene.FindObjectOfType<UIGameplay>();
  eng::GameObject* layout = hud ? hud->rocketUI.Get() : nullptr;
  if (!layout) return nullptr;
  auto* h = layout->GetComponent<RocketInputHandler>();
  if (!h) h = layout->AddComponent<RocketInputHandler>();
  if (!h->dragInput.Get()) h->dragInput = hud->DragTouch();
  return h;
}
