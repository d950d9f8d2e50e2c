#pragma once
// The on-screen steering wheel of the car controls: a finger dragged sideways across it turns
// it up to maxAngle degrees either way; released, it springs back. Horizontal is the turn as
// −1 … 1 (read by the car controls).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"

namespace eng::ui {
class Image;
}

class ButtonVolant : public eng::Component, public eng::ui::PointerHandler {
 public:
  /// The wheel's picture.
  eng::Handle<eng::ui::Image> image;
  /// Canvas units of sideways drag for a full turn.
  float dragForFullTurn = 150;
  float maxAngle = 90;
  /// Degrees per second it turns back once released.
  float returnSpeed = 540;

  /// The wheel's turn, −1 (left) … 1 (right).
  float Horizontal() const { return angle_ / maxAngle; }
  bool IsPressed() const { return pointer_ != kNone; }

  uint32_t Wants() const override { return eng::ui::kPointerDown | eng::ui::kPointerUp | eng::ui::kDragEvents; }
  float DragThreshold() const override { return 0; }
  void OnPointerDown(eng::ui::PointerEventData& e) override;
  void OnDrag(eng::ui::PointerEventData& e) override;
  void OnPointerUp(eng::ui::PointerEventData& e) override;
  void Update() override;
  void OnDisable() override;

 private:
  static constexpr int kNone = -1000;
  int pointer_ = kNone;
  float pressX_ = 0, angle_ = 0;
};
