#pragma once
// Base of the widgets a player operates (Button, Toggle, Slider, InputField): an interactable
// flag, combined with the CanvasGroups above, and a colour tint on its target graphic for the
// normal, pressed and disabled looks.
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace eng::ui {

class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// The graphic the tint goes on (defaults to a graphic on the same object).
  Handle<Graphic> targetGraphic;

  /// interactable, and every CanvasGroup above allows interaction.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 protected:
  bool pressed_ = false;
};

}  // namespace eng::ui
