/*
 * Gathers pointer events and applies them once per frame: the handlers only record the latest
 * screen position, and Update turns the change since the previous frame into a pan and clamps it.
 * Position and SetPosition speak y up while anchoredPosition is y down, so both flip the sign.
 */
#include "sandbox/upload/ImageDragHandler.h"

#include "core/upload/UploadFraming.h"
#include "engine/core/GameObject.h"

void ImageDragHandler::Awake() {
  if (!displayImage) displayImage = GetComponent<eng::ui::RectTransform>();
}

void ImageDragHandler::OnPointerDown(eng::ui::PointerEventData& e) {
  // Both start at the press point, so a new gesture begins with zero movement instead of a jump
  // from where the last one ended.
  prevDelta = dragInput = e.position;
  pressed_ = true;
  released_ = false;
}

void ImageDragHandler::OnDrag(eng::ui::PointerEventData& e) { dragInput = e.position; }

void ImageDragHandler::OnPointerUp(eng::ui::PointerEventData& e) {
  // The finger's last movement still counts; the next frame applies it and then rests.
  dragInput = e.position;
  released_ = true;
}

eng::Vec2 ImageDragHandler::Position() const {
  eng::ui::RectTransform* rt = displayImage.Get();
  return rt ? eng::Vec2(rt->anchoredPosition.x, -rt->anchoredPosition.y) : eng::Vec2(0);
}

void ImageDragHandler::SetPosition(eng::Vec2 up) {
  if (eng::ui::RectTransform* rt = displayImage.Get()) rt->anchoredPosition = eng::Vec2(up.x, -up.y);
}

void ImageDragHandler::Clamp() {
  eng::ui::RectTransform* rt = displayImage.Get();
  if (!rt) return;
  eng::ui::RectTransform* zone = displayZone.Get();
  const eng::Vec2 window = zone ? zone->sizeDelta : eng::Vec2(float(UploadFraming::kMaxSize));
  SetPosition(UploadFraming::ClampPan(Position(), rt->sizeDelta, window, {deltaDisplayWidth, deltaDisplayHeight}));
}

void ImageDragHandler::Update() {
  touchInput = pressed_ ? dragInput - prevDelta : eng::Vec2(0);
  prevDelta = dragInput;
  if (released_) pressed_ = released_ = false;
  eng::ui::RectTransform* rt = displayImage.Get();
  if (!rt) return;
  // Screen pixels to canvas units, and screen y (down) to the picture's y (up).
  const eng::Vec2 scale = rt->ScreenScale();
  // A finger moving from x 100 to 130 at a screen scale of 2 pans the picture by 15 units. The
  // scale test avoids dividing by zero.
  if (scale.x > 0 && scale.y > 0 && (touchInput.x != 0 || touchInput.y != 0))
    SetPosition(Position() + eng::Vec2(touchInput.x / scale.x, -touchInput.y / scale.y));
  // Runs on idle frames too, so a change of the picture's size is also corrected.
  Clamp();
}
