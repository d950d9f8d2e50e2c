#pragma once
// Layout groups place the active children of their object in the layout pass, before the
// children are laid out; with fitContent the group also sizes its own rectangle to the
// children along the growing axis (scroll content).
//  - VerticalLayout: children stacked top to bottom, full width (minus padding), each with its
//    own height (sizeDelta.y) or childHeight when > 0.
//  - GridLayout: fixed cells, left to right then top to bottom; `columns` > 0 fixes the
//    column count, else as many as fit the width.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng::ui {

class RectTransform;

class LayoutGroup : public Component {
 public:
  Vec4 padding{0};  ///< left, top, right, bottom
  Vec2 spacing{0};
  bool fitContent = false;
  /// Sets the own height to the content's (only with fitContent); called before layout.
  virtual void FitSelf(RectTransform& self, float width) = 0;
  /// Places the children inside the own local rectangle; called after the own layout.
  virtual void PlaceChildren(RectTransform& self) = 0;
};

class VerticalLayout : public LayoutGroup {
 public:
  float childHeight = 0;
  void FitSelf(RectTransform& self, float width) override;
  void PlaceChildren(RectTransform& self) override;
};

class GridLayout : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  int columns = 0;
  /// Columns for a content width (at least 1).
  int ColumnsFor(float width) const;
  void FitSelf(RectTransform& self, float width) override;
  void PlaceChildren(RectTransform& self) override;
};

}  // namespace eng::ui
