/*
 * Builds the UI's triangles into a DrawList. Quad and Fan drop invisible pieces, call Begin to
 * reuse or open a command, then append vertices and indices and raise that command's indexCount.
 * Begin has to come before the indices, because a new command takes their current count as its
 * offset.
 */
#include "engine/ui/DrawBuilder.h"

namespace eng::ui {

// Each entry is already cut by those below it, so the top one alone is the clip in force.
void DrawBuilder::PushClip(const Rect& r) { clips_.push_back(clips_.empty() ? r : clips_.back().Intersect(r)); }

void DrawBuilder::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

bool DrawBuilder::Culled(Vec2 mn, Vec2 mx) const {
  if (clips_.empty()) return false;
  const Rect& c = clips_.back();
  // An empty clip must cull here: passed on as a ClipRect, zero width or height would mean no
  // clipping.
  return c.Empty() || mx.x <= c.x || mx.y <= c.y || mn.x >= c.x + c.w || mn.y >= c.y + c.h;
}

void DrawBuilder::Begin(const Image* tex) {
  ClipRect clip;
  if (!clips_.empty()) {
    const Rect& c = clips_.back();
    clip = ClipRect{c.x, c.y, c.w, c.h};
  }
  // Only the last command may be extended; joining an earlier one would change the drawing order.
  if (!list_.commands.empty()) {
    DrawCmd& last = list_.commands.back();
    if (last.texture == tex && last.clip.x == clip.x && last.clip.y == clip.y && last.clip.w == clip.w &&
        last.clip.h == clip.h)
      return;
  }
  list_.commands.push_back(DrawCmd{tex, uint32_t(list_.indices.size()), 0, clip});
}

void DrawBuilder::Quad(const Image* tex, Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, uint32_t color) {
  if (p1.x <= p0.x || p1.y <= p0.y || (color >> 24) == 0) return;
  if (Culled(p0, p1)) return;
  Begin(tex);
  uint32_t base = uint32_t(list_.vertices.size());
  list_.vertices.push_back({p0, uv0, color});
  list_.vertices.push_back({{p1.x, p0.y}, {uv1.x, uv0.y}, color});
  list_.vertices.push_back({p1, uv1, color});
  list_.vertices.push_back({{p0.x, p1.y}, {uv0.x, uv1.y}, color});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(base + i);
  list_.commands.back().indexCount += 6;
}

void DrawBuilder::Fan(const Image* tex, const Vec2* pos, const Vec2* uv, int count, uint32_t color) {
  if (count < 3 || (color >> 24) == 0) return;
  Vec2 mn = pos[0], mx = pos[0];
  for (int i = 1; i < count; ++i) {
    mn = glm::min(mn, pos[i]);
    mx = glm::max(mx, pos[i]);
  }
  if (Culled(mn, mx)) return;
  Begin(tex);
  uint32_t base = uint32_t(list_.vertices.size());
  for (int i = 0; i < count; ++i) list_.vertices.push_back({pos[i], uv[i], color});
  // Five points give (0,1,2), (0,2,3) and (0,3,4): three triangles, nine indices.
  for (int i = 1; i + 1 < count; ++i) {
    list_.indices.push_back(base);
    list_.indices.push_back(base + uint32_t(i));
    list_.indices.push_back(base + uint32_t(i) + 1);
  }
  list_.commands.back().indexCount += uint32_t(count - 2) * 3;
}

}  // namespace eng::ui
