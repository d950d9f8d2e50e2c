#pragma once
// What widgets implement to receive pointer events from the UiSystem. A pointer hits the
// top-most raycast-target graphic; each event then goes to the nearest object, from the hit
// upwards, with a handler that wants that event (Wants). Every enabled handler component on
// that object receives it.
//
// Per pointer: Enter, Down, then any number of Drag (between BeginDrag and EndDrag, once the
// pointer moved past the drag threshold, or at once for handlers with DragThreshold() 0), Up,
// Click (when released over the object it pressed, without a drag handled elsewhere), Exit.
// The pressed object keeps receiving that pointer's events wherever the pointer goes, so
// several fingers each drive their own widget.
#include <cstdint>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

struct PointerEventData {
  int pointerId = 0;        ///< -1 the mouse, 0… fingers
  Vec2 position{0};         ///< screen pixels, y down
  Vec2 pressPosition{0};
  Vec2 delta{0};            ///< movement since the previous event of this pointer
  Vec2 scroll{0};           ///< wheel movement (Scroll events)
  GameObject* pressed = nullptr;  ///< the object that took the press
  bool used = false;        ///< a handler may mark the event as consumed
};

enum PointerEvents : uint32_t {
  kPointerEnter = 1u << 0,
  kPointerExit = 1u << 1,
  kPointerDown = 1u << 2,
  kPointerUp = 1u << 3,
  kPointerClick = 1u << 4,
  kBeginDrag = 1u << 5,
  kDrag = 1u << 6,
  kEndDrag = 1u << 7,
  kScroll = 1u << 8,
  kPressEvents = kPointerDown | kPointerUp | kPointerClick,
  kDragEvents = kBeginDrag | kDrag | kEndDrag,
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  /// The events this handler takes (a mask of PointerEvents).
  virtual uint32_t Wants() const = 0;
  /// Pixels a pointer must move before a drag begins; 0 for sticks and pads that follow at once.
  virtual float DragThreshold() const { return 10.f; }
  virtual void OnPointerEnter(PointerEventData&) {}
  virtual void OnPointerExit(PointerEventData&) {}
  virtual void OnPointerDown(PointerEventData&) {}
  virtual void OnPointerUp(PointerEventData&) {}
  virtual void OnPointerClick(PointerEventData&) {}
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData&) {}
  virtual void OnEndDrag(PointerEventData&) {}
  virtual void OnScroll(PointerEventData&) {}
};

}  // namespace eng::ui
