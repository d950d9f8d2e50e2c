#pragma once
// The placement of a widget inside its parent's rectangle. Units are canvas units (screen
// pixels divided by the canvas's scale factor); y grows downwards and anchor (0,0) is the
// parent's top-left corner, (1,1) its bottom-right.
//
// The rectangle: the anchors mark two points in the parent; the widget's size is the distance
// between them plus sizeDelta; its pivot sits at the anchors' pivot-weighted point plus
// anchoredPosition. With anchorMin == anchorMax (a point anchor) sizeDelta is simply the size.
// The object's Transform local scale (x, y) scales the widget and its children about the pivot
// (the modal window's pop-in uses it). Rotation is not supported in the UI.
//
// The UiSystem computes the screen placement in its layout pass (each frame, and on demand
// through UiSystem::Layout); ScreenRect and the conversions read that result.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};  ///< in the parent's rectangle, 0..1
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};  ///< in this rectangle, 0..1
  Vec2 anchoredPosition{0};
  Vec2 sizeDelta{100, 100};

  /// Point anchor at `anchor` (also used as the pivot), at pos with size.
  void SetPlacement(Vec2 anchor, Vec2 pos, Vec2 size);
  /// Stretches over the parent with margins left, top, right, bottom.
  void SetStretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

  /// The rectangle in local units, relative to the pivot (as laid out last).
  Rect LocalRect() const { return local_; }
  /// The rectangle in screen pixels (as laid out last).
  Rect ScreenRect() const;
  /// The four corners in screen pixels: top-left, top-right, bottom-right, bottom-left.
  void GetWorldCorners(Vec2 out[4]) const;
  /// A screen pixel in this widget's local units (origin at the pivot).
  Vec2 ScreenToLocal(Vec2 screen) const;
  Vec2 LocalToScreen(Vec2 local) const;
  /// Screen pixels per local unit on each axis (canvas scale times the scales above).
  Vec2 ScreenScale() const { return scale_; }
  bool ContainsScreenPoint(Vec2 screen) const { return ScreenRect().Contains(screen); }

  /// Draws this widget above its siblings (last sibling).
  void BringToFront();
  int SiblingIndex() const;
  void SetSiblingIndex(int i);

  /// Layout pass: place this rectangle inside the parent's local rectangle, whose pivot is
  /// at screen point parentOrigin with parentScale pixels per unit.
  void Compute(const Rect& parentLocal, Vec2 parentOrigin, Vec2 parentScale);
  Vec2 ScreenOrigin() const { return origin_; }

 private:
  Rect local_;
  Vec2 origin_{0};  // screen position of the pivot
  Vec2 scale_{1};
};

}  // namespace eng::ui
