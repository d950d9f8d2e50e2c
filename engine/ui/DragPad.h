#pragma once
// A look pad: a touch area that reports how far the finger holding it moved. Delta() is the
// movement in screen pixels during the current frame, with +x right and +y UP (as a stick);
// it reads zero in a frame without movement and from the frame after the release (the
// release frame keeps the movement that came with it, so a quick flick is not lost). One finger at a time.
// When controlName is set, the delta is also written to that on-screen control.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace eng::ui {

class DragPad : public Component, public PointerHandler {
 public:
  std::string controlName;

  bool IsPressed() const { return pointer_ != kNone; }
  int PointerId() const { return pointer_; }
  Vec2 Delta() const;
  /// Where the holding finger is (screen pixels, y down).
  Vec2 Position() const { return position_; }

  uint32_t Wants() const override { return kPointerDown | kPointerUp | kDragEvents; }
  float DragThreshold() const override { return 0; }
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  static constexpr int kNone = -1000;
  int pointer_ = kNone;
  Vec2 position_{0}, delta_{0};
  int64_t frame_ = -1;  // the frame delta_ belongs to
};

}  // namespace eng::ui
