#pragma once
// Pans the upload preview under its square window: the picture follows the finger (screen
// movement turned into canvas units) and is kept covering the window with a small margin; on
// an axis where the picture is not larger than window and margin it stays centred.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

class ImageDragHandler : public eng::Component, public eng::ui::PointerHandler {
 public:
  float deltaDisplayWidth = 12.f;
  float deltaDisplayHeight = 12.f;
  /// The preview's frame (on this object when unset) and the window's frame.
  eng::Handle<eng::ui::RectTransform> displayImage;
  eng::Handle<eng::ui::RectTransform> displayZone;
  /// Screen pixels: movement of this frame, the previous pointer position, the current one.
  eng::Vec2 touchInput{0}, prevDelta{0}, dragInput{0};

  uint32_t Wants() const override { return eng::ui::kPressEvents | eng::ui::kDragEvents; }
  float DragThreshold() const override { return 0; }
  void OnPointerDown(eng::ui::PointerEventData& e) override;
  void OnDrag(eng::ui::PointerEventData& e) override;
  void OnPointerUp(eng::ui::PointerEventData& e) override;
  void Awake() override;
  void Update() override;

  /// The preview's position relative to the window's centre, y up (canvas units).
  eng::Vec2 Position() const;
  void SetPosition(eng::Vec2 up);
  /// Applies the clamp now (after a zoom or a new picture).
  void Clamp();

 private:
  bool pressed_ = false;
  bool released_ = false;
};
