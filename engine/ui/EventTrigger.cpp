#include "engine/ui/EventTrigger.h"

namespace eng::ui {

uint32_t EventTrigger::Wants() const {
  // Only what has listeners, so an unused drag still reaches a scroll view above.
  uint32_t m = 0;
  if (onPointerDown.ListenerCount() || onPointerUp.ListenerCount() || onPointerClick.ListenerCount())
    m |= kPressEvents;
  if (onPointerEnter.ListenerCount() || onPointerExit.ListenerCount()) m |= kPointerEnter | kPointerExit;
  if (onBeginDrag.ListenerCount() || onDrag.ListenerCount() || onEndDrag.ListenerCount()) m |= kDragEvents;
  return m;
}

}  // namespace eng::ui
