/*
 * Turns anchors, pivot and offsets into a cached placement: Compute fills local_, origin_ and
 * scale_, and the screen conversions read them. A changed anchor or size shows in ScreenRect only
 * after the next Compute. Parents must be computed before their children, which take the parent's
 * results as input.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace eng::ui {

void RectTransform::SetPlacement(Vec2 anchor, Vec2 pos, Vec2 size) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = pos;
  sizeDelta = size;
}

void RectTransform::SetStretch(float left, float top, float right, float bottom) {
  anchorMin = Vec2(0);
  anchorMax = Vec2(1);
  pivot = Vec2(0.5f);
  // Uneven margins shift the centre: left 10 and right 30 in a parent 200 wide give width 160 and
  // offset -10, so the edges land at 10 and 170.
  sizeDelta = Vec2(-(left + right), -(top + bottom));
  anchoredPosition = Vec2((left - right) * 0.5f, (top - bottom) * 0.5f);
}

Rect RectTransform::ScreenRect() const {
  Vec2 a = LocalToScreen(local_.Min()), b = LocalToScreen(local_.Max());
  // A negative scale swaps the corners, so they are sorted first.
  return Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
  Rect r = ScreenRect();
  out[0] = {r.x, r.y};
  out[1] = {r.x + r.w, r.y};
  out[2] = {r.x + r.w, r.y + r.h};
  out[3] = {r.x, r.y + r.h};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
  Vec2 s = scale_;
  if (s.x == 0) s.x = 1e-6f;
  if (s.y == 0) s.y = 1e-6f;
  return (screen - origin_) / s;
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const { return origin_ + local * scale_; }

void RectTransform::BringToFront() { transform().SetAsLastSibling(); }
int RectTransform::SiblingIndex() const { return transform().GetSiblingIndex(); }
void RectTransform::SetSiblingIndex(int i) { transform().SetSiblingIndex(i); }

void RectTransform::Compute(const Rect& parent, Vec2 parentOrigin, Vec2 parentScale) {
  Vec2 pmin = parent.Min(), psize = parent.Size();
  Vec2 amin = pmin + anchorMin * psize, amax = pmin + anchorMax * psize;
  Vec2 size = (amax - amin) + sizeDelta;
  Vec2 pivotPos = amin + (amax - amin) * pivot + anchoredPosition;
  local_ = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  Vec3 ls = transform().LocalScale();
  // The widget's own scale is left out here, which keeps its pivot fixed while it scales.
  origin_ = parentOrigin + pivotPos * parentScale;
  scale_ = parentScale * Vec2(ls.x, ls.y);
}

}  // namespace eng::ui
