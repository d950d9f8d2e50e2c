#pragma once
// An axis-aligned rectangle in 2-D, y down (screen pixels or canvas units).
#include <algorithm>

#include "engine/core/Math.h"

namespace eng::ui {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + w, y + h}; }
  Vec2 Size() const { return {w, h}; }
  Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  bool Empty() const { return w <= 0 || h <= 0; }
  /// The overlap of two rectangles (empty when they do not meet).
  Rect Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  static Rect FromMinMax(Vec2 a, Vec2 b) { return {a.x, a.y, b.x - a.x, b.y - a.y}; }
  bool operator==(const Rect&) const = default;
};

}  // namespace eng::ui
