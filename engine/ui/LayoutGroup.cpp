/*
 * Stacks or grids child rectangles by writing their anchors, pivot, size and position. FitSelf
 * first sums the content height into the group's own sizeDelta, then PlaceChildren puts the
 * children inside the laid-out rectangle. Both walk the same active children, so the measured and
 * the placed heights agree.
 */
#include "engine/ui/LayoutGroup.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

namespace {
template <class F>
void ForLaidChildren(RectTransform& self, F&& f) {
  for (Transform* c : self.transform().Children())
    if (c->gameObject()->ActiveSelf())
      if (auto* rt = c->gameObject()->GetComponent<RectTransform>()) f(*rt);
}
}  // namespace

void VerticalLayout::FitSelf(RectTransform& self, float) {
  if (!fitContent) return;
  float h = padding.y + padding.w;
  int n = 0;
  ForLaidChildren(self, [&](RectTransform& c) {
    // n++ is 0 for the first child, so three children get two gaps.
    h += (childHeight > 0 ? childHeight : c.sizeDelta.y) + (n++ ? spacing.y : 0);
  });
  self.sizeDelta.y = h;  // content is anchored at the top (point or top-stretch anchors)
}

void VerticalLayout::PlaceChildren(RectTransform& self) {
  float y = padding.y;
  ForLaidChildren(self, [&](RectTransform& c) {
    float h = childHeight > 0 ? childHeight : c.sizeDelta.y;
    c.anchorMin = Vec2(0, 0);
    c.anchorMax = Vec2(1, 0);
    c.pivot = Vec2(0.5f, 0);
    // The anchors span the width, so left 10 and right 30 make the child 40 narrower and shift its
    // centre by -10.
    c.sizeDelta = Vec2(-(padding.x + padding.z), h);
    c.anchoredPosition = Vec2((padding.x - padding.z) * 0.5f, y);
    y += h + spacing.y;
  });
}

int GridLayout::ColumnsFor(float width) const {
  if (columns > 0) return columns;
  float inner = width - padding.x - padding.z;
  // The last column needs no gap, hence the added spacing: inner 320, cell 100 and gap 10 give 330
  // / 110 = 3.
  return std::max(1, int(std::floor((inner + spacing.x) / (cellSize.x + spacing.x))));
}

void GridLayout::FitSelf(RectTransform& self, float width) {
  if (!fitContent) return;
  int n = 0;
  ForLaidChildren(self, [&](RectTransform&) { ++n; });
  // Rounds up: 7 children in 3 columns take 3 rows.
  int cols = ColumnsFor(width), rows = (n + cols - 1) / cols;
  self.sizeDelta.y = padding.y + padding.w + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}

void GridLayout::PlaceChildren(RectTransform& self) {
  int cols = ColumnsFor(self.LocalRect().w), i = 0;
  // Centre the used columns in the width, so a grid looks balanced on any screen.
  float used = cols * cellSize.x + (cols - 1) * spacing.x;
  float x0 = padding.x + std::max(0.f, (self.LocalRect().w - padding.x - padding.z - used) * 0.5f);
  ForLaidChildren(self, [&](RectTransform& c) {
    int col = i % cols, row = i / cols;
    c.anchorMin = c.anchorMax = c.pivot = Vec2(0, 0);
    c.sizeDelta = cellSize;
    c.anchoredPosition = Vec2(x0 + col * (cellSize.x + spacing.x), padding.y + row * (cellSize.y + spacing.y));
    ++i;
  });
}

}  // namespace eng::ui
