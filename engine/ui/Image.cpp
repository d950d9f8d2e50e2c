/*
 * Turns a widget's laid-out rectangle and sprite into textured quads or triangles for the draw
 * builder. Populate works out the colour and texture coordinates once, then takes one of three
 * paths: nine quads for a bordered sprite, a cut quad or radial fan for a fill amount, or a single
 * quad. A sliced image without a usable picture or border falls through to the single quad.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng::ui {

namespace {

// Border sizes are divided by ppu and multiplied by the screen scale: 20 sprite pixels at ppu 2
// and scale 1.5 give 15. The caller keeps ppu above zero.
void Sliced(DrawBuilder& out, const Sprite& s, Rect r, float ppu, Vec2 scale, uint32_t col) {
  const eng::Image* tex = s.image.get();
  Rect pr = s.PixelRect();
  Vec2 isz(float(s.image->Width()), float(s.image->Height()));
  // Border sizes on screen; shrunk evenly when the rectangle is smaller than both borders.
  float l = s.border.x / ppu * scale.x, t = s.border.y / ppu * scale.y;
  float rr = s.border.z / ppu * scale.x, b = s.border.w / ppu * scale.y;
  if (l + rr > r.w && l + rr > 0) {
    // With borders of 30 and 30 in a width of 40, k is 2/3 and both become 20, so the middle
    // column has no width and the corners do not overlap.
    float k = r.w / (l + rr);
    l *= k;
    rr *= k;
  }
  if (t + b > r.h && t + b > 0) {
    float k = r.h / (t + b);
    t *= k;
    b *= k;
  }
  float xs[4] = {r.x, r.x + l, r.x + r.w - rr, r.x + r.w};
  float ys[4] = {r.y, r.y + t, r.y + r.h - b, r.y + r.h};
  // Texture cuts use the unshrunk borders, so a squeezed corner still shows its whole picture.
  float us[4] = {pr.x, pr.x + s.border.x, pr.x + pr.w - s.border.z, pr.x + pr.w};
  float vs[4] = {pr.y, pr.y + s.border.y, pr.y + pr.h - s.border.w, pr.y + pr.h};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      out.Quad(tex, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, Vec2(us[i], vs[j]) / isz, Vec2(us[i + 1], vs[j + 1]) / isz, col);
}

// The point where a ray from the centre at `angle` (radians, 0 = up, clockwise) leaves r.
Vec2 EdgePoint(const Rect& r, float angle) {
  Vec2 c = r.Center(), d(std::sin(angle), -std::cos(angle));
  // A zero component gets a huge distance instead of a division by zero. At angle 0, d is (0, -1),
  // so ty decides and the point is the middle of the top edge.
  float tx = std::fabs(d.x) > 1e-6f ? (r.w * 0.5f) / std::fabs(d.x) : 1e9f;
  float ty = std::fabs(d.y) > 1e-6f ? (r.h * 0.5f) / std::fabs(d.y) : 1e9f;
  return c + d * std::min(tx, ty);
}

}  // namespace

void Image::Populate(DrawBuilder& out, const RectTransform& rt, float alpha) {
  Rect r = rt.ScreenRect();
  if (r.Empty()) return;
  uint32_t col = FinalColor(alpha);
  const eng::Image* tex = sprite && sprite->image && !sprite->image->Empty() ? sprite->image.get() : nullptr;
  Vec2 uv0 = tex ? sprite->Uv0() : Vec2(0), uv1 = tex ? sprite->Uv1() : Vec2(1);

  if (type == ImageType::Sliced && tex && sprite->border != Vec4(0)) {
    Sliced(out, *sprite, r, pixelsPerUnit > 0 ? pixelsPerUnit : 1, rt.ScreenScale(), col);
    return;
  }
  if (type == ImageType::Filled) {
    if (fillAmount_ <= 0) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
      Vec2 p0 = r.Min(), p1 = r.Max(), t0 = uv0, t1 = uv1;
      float f = fillAmount_;
      if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == 0) {
          p1.x = Lerp(p0.x, p1.x, f);
          t1.x = Lerp(t0.x, t1.x, f);
        } else {
          // Position and texture are cut by the same fraction, so the picture is uncovered, not
          // squeezed: from 0 to 100 at f 0.25, the left edge moves to 75.
          p0.x = Lerp(p1.x, p0.x, f);
          t0.x = Lerp(t1.x, t0.x, f);
        }
      } else if (fillOrigin == 0) {  // from the bottom (screen y grows downwards)
        p0.y = Lerp(p1.y, p0.y, f);
        t0.y = Lerp(t1.y, t0.y, f);
      } else {
        p1.y = Lerp(p0.y, p1.y, f);
        t1.y = Lerp(t0.y, t1.y, f);
      }
      out.Quad(tex, p0, p1, t0, t1, col);
      return;
    }
    // Radial: a fan from the centre over the filled angle, in steps of at most 1/64 turn.
    const float kTurn = 6.2831853f;
    float start = (fillOrigin & 3) * kTurn * 0.25f, sweep = fillAmount_ * kTurn * (fillClockwise ? 1.f : -1.f);
    // A fill of 0.25 gives 16 steps; tiny fills still get two.
    int steps = std::max(2, int(std::ceil(fillAmount_ * 64)));
    std::vector<Vec2> pos, uv;
    pos.reserve(size_t(steps) + 2);
    auto uvOf = [&](Vec2 p) { return uv0 + (p - r.Min()) / r.Size() * (uv1 - uv0); };
    pos.push_back(r.Center());
    for (int i = 0; i <= steps; ++i) pos.push_back(EdgePoint(r, start + sweep * float(i) / float(steps)));
    for (Vec2 p : pos) uv.push_back(uvOf(p));
    // Fan triangles one by one: the fan of a rectangle's edge points is convex per step.
    for (int i = 1; i + 1 < int(pos.size()); ++i) {
      Vec2 tp[3] = {pos[0], pos[size_t(i)], pos[size_t(i) + 1]}, tu[3] = {uv[0], uv[size_t(i)], uv[size_t(i) + 1]};
      out.Fan(tex, tp, tu, 3, col);
    }
    return;
  }
  Vec2 p0 = r.Min(), p1 = r.Max();
  if (preserveAspect && tex) {
    Rect pr = sprite->PixelRect();
    float aspect = pr.w / std::max(1.f, pr.h);
    float w = r.w, h = r.h;
    // A 200 by 100 rectangle with aspect 1 is too wide, so w becomes 100, centred with 50 free on
    // each side.
    if (w / h > aspect) w = h * aspect; else h = w / aspect;
    p0 = r.Center() - Vec2(w, h) * 0.5f;
    p1 = p0 + Vec2(w, h);
  }
  out.Quad(tex, p0, p1, uv0, uv1, col);
}

}  // namespace eng::ui
