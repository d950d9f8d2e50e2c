#pragma once
// A touch action button (fire, aim, jump…). Pressing it writes 1 to its on-screen control, so
// the input action bound to "<OnScreen>/controlName" fires; dragging the finger while holding
// it turns the view through the look pad, so the player can fire and aim at once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

class LookPad;

class FP_Button : public eng::Component, public eng::ui::PointerHandler {
 public:
  /// The on-screen control this button drives.
  std::string controlName;
  bool Interactable = true;
  /// Follows the finger while pressed and returns to its place on release.
  bool Dynamic = false;
  /// Opacity of the button's fade group when idle and while pressed.
  float defaultAlpha = 1, activeAlpha = 1;
  eng::Handle<LookPad> lookpad;

  bool IsPressed() const { return isPressed_; }
  /// True for the one frame after a press.
  bool OnPress() const { return clicked_; }
  /// True for the one frame after a release.
  bool OnRelease() const { return released_; }
  /// Flips on each press.
  bool Toggle() const { return toggle_; }
  /// The finger's drag this frame, scaled by the frame time.
  eng::Vec2 MoveInput() const;

  uint32_t Wants() const override { return eng::ui::kPointerDown | eng::ui::kPointerUp | eng::ui::kDragEvents; }
  float DragThreshold() const override { return 0; }
  void OnPointerDown(eng::ui::PointerEventData& e) override;
  void OnDrag(eng::ui::PointerEventData& e) override;
  void OnPointerUp(eng::ui::PointerEventData& e) override;
  /// Remembers the button's place and sets the idle opacity.
  void Start() override;
  void Update() override;
  void OnDisable() override;
  /// The button's place when not pressed (canvas units, its anchored position).
  eng::Vec2 DefaultPosition() const { return defaultPos_; }

 private:
  static eng::Vec2 Up(eng::Vec2 p) { return {p.x, -p.y}; }
  void SetControl(bool down);
  bool isPressed_ = false, toggle_ = false, clicked_ = false, released_ = false;
  bool clickPending_ = false, releasePending_ = false;
  void FollowFinger();
  eng::Vec2 touchInput_{0}, prevDelta_{0}, dragInput_{0};
  eng::Vec2 finger_{0}, defaultPos_{0};
  int pointer_ = -1000;
};
