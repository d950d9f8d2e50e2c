#pragma once
// Appends triangles to a DrawList, merging consecutive pieces with the same texture and clip
// rectangle into one command, and dropping pieces wholly outside the current clip.
#include <vector>

#include "engine/ui/DrawList.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

class DrawBuilder {
 public:
  explicit DrawBuilder(DrawList& list) : list_(list) {}

  /// Narrows the clip to r (intersected with the current one) until PopClip.
  void PushClip(const Rect& r);
  void PopClip();
  /// The current clip; Empty()==true with hasClip false means none.
  bool HasClip() const { return !clips_.empty(); }
  Rect CurrentClip() const { return clips_.empty() ? Rect{} : clips_.back(); }

  /// An axis-aligned quad from p0 (top-left) to p1 (bottom-right) with texture coordinates.
  void Quad(const Image* tex, Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, uint32_t color);
  /// A convex polygon as a triangle fan from its first vertex.
  void Fan(const Image* tex, const Vec2* pos, const Vec2* uv, int count, uint32_t color);

 private:
  void Begin(const Image* tex);
  bool Culled(Vec2 mn, Vec2 mx) const;

  DrawList& list_;
  std::vector<Rect> clips_;
};

}  // namespace eng::ui
