#pragma once
// Pointer callbacks on any widget (touch action buttons register down, drag and up here).
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace eng::ui {

class EventTrigger : public Component, public PointerHandler {
 public:
  UiEvent<PointerEventData&> onPointerDown, onPointerUp, onPointerClick, onPointerEnter, onPointerExit,
      onBeginDrag, onDrag, onEndDrag;
  /// 0: drags start at once (action buttons that steer while held).
  float dragThreshold = 0;

  uint32_t Wants() const override;
  float DragThreshold() const override { return dragThreshold; }
  void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
  void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
  void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
  void OnPointerEnter(PointerEventData& e) override { onPointerEnter.Invoke(e); }
  void OnPointerExit(PointerEventData& e) override { onPointerExit.Invoke(e); }
  void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(e); }
  void OnDrag(PointerEventData& e) override { onDrag.Invoke(e); }
  void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(e); }
};

}  // namespace eng::ui
