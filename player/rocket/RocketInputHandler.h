#pragma once
// The rocket HUD: while a guided rocket flies, the HUD's detonate button (btnRocketDetonate)
// sets it off, and the rocket is steered by the HUD's touch-drag pad, by the mouse (while the
// pointer is captured) and by the right stick. Lives on the HUD's rocket layout.
#include "core/ui/widgets/DragInput.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "player/rocket/RocketController.h"

namespace eng {
class Scene;
}
class Character;

class RocketInputHandler : public eng::Component {
 public:
  /// The detonate button ("btnRocketDetonate" below this object when unset).
  eng::Handle<eng::ui::Button> btnFire;
  /// The HUD's touch-drag pad.
  eng::Handle<DragInput> dragInput;
  eng::Handle<RocketController> currentRocketController;
  /// The player's character that fired it (whether the pointer is captured).
  eng::Handle<Character> character;
  /// Steering of a full right-stick deflection, as pixels dragged per frame.
  float stickPixelsPerFrame = 12.f;
  /// Steering per pixel of mouse motion, as pixels dragged.
  float mousePixels = 1.f;

  /// Takes the rocket: the detonate button sets it off, the drag pad, mouse and stick steer it.
  void RegisterRocket(RocketController* rocket, Character* shooter = nullptr);
  /// This frame's steering as pixels dragged (x right, y up).
  eng::Vec2 Steering() const;

  /// The sandbox HUD's rocket handler (made on the HUD's rocket layout when missing), or
  /// nullptr while there is no HUD.
  static RocketInputHandler* OnHud(eng::Scene& scene);

  void Awake() override;

 private:
  void Detonate();
};
