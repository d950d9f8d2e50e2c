/*
 * Works out which pixels and texture coordinates a sprite covers, draws the built-in shapes from
 * signed distances, and keeps sprites by name. Draw turns a distance into alpha with an edge one
 * pixel soft, while Shadow fades over a wider band. Registry fills the map with these shapes on
 * its first use, by Register or Find, so registering a built-in name replaces that shape.
 */
#include "engine/ui/Sprite.h"

#include <cmath>
#include <map>

namespace eng::ui {

Rect Sprite::PixelRect() const {
  if (!rect.Empty()) return rect;
  return image ? Rect{0, 0, float(image->Width()), float(image->Height())} : Rect{};
}
Vec2 Sprite::Uv0() const {
  // An image without pixels gives 0 here and 1 in Uv1, the full texture range, and avoids dividing
  // by zero. Rect {32, 0, 32, 64} in a 64x64 image gives (0.5, 0) and (1, 1).
  if (!image || image->Empty()) return Vec2(0);
  return PixelRect().Min() / Vec2(float(image->Width()), float(image->Height()));
}
Vec2 Sprite::Uv1() const {
  if (!image || image->Empty()) return Vec2(1);
  return PixelRect().Max() / Vec2(float(image->Width()), float(image->Height()));
}

namespace {

// White pixels whose alpha is the coverage of shape(x, y) (signed distance, <0 inside).
template <class F>
ImagePtr Draw(int w, int h, F&& distance) {
  auto img = std::make_shared<Image>(w, h, Color::Clear());
  auto& px = img->MutablePixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Sampled at the pixel centre: a distance of -0.5 or less gives 1, 0 gives 0.5, and 0.5 or
      // more gives 0.
      float a = Clamp01(0.5f - distance(x + 0.5f, y + 0.5f));
      uint8_t* p = &px[size_t(y * w + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = uint8_t(a * 255.f + 0.5f);
    }
  return img;
}

float RoundedBoxDistance(float x, float y, float w, float h, float r) {
  float qx = std::fabs(x - w * 0.5f) - (w * 0.5f - r), qy = std::fabs(y - h * 0.5f) - (h * 0.5f - r);
  float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

SpritePtr Rounded(int size, float radius) {
  auto img = Draw(size, size, [&](float x, float y) { return RoundedBoxDistance(x, y, float(size), float(size), radius); });
  // The border has to contain the whole curved corner, or stretching would distort it: radius 20
  // gives 21, leaving 22 of 64 pixels to stretch.
  float b = std::ceil(radius) + 1;
  return std::make_shared<Sprite>(Sprite{img, {}, Vec4(b)});
}

SpritePtr Shadow() {
  const int size = 96;
  const float inset = 24, radius = 20, blur = 16;
  auto img = std::make_shared<Image>(size, size, Color::Clear());
  auto& px = img->MutablePixels();
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = RoundedBoxDistance(x + 0.5f - inset, y + 0.5f - inset, size - 2 * inset, size - 2 * inset, radius);
      // Fades from full at 8 pixels inside the box to nothing at 8 pixels outside; the next line
      // smooths the ramp and caps alpha at one half.
      float a = Clamp01(0.5f - d / blur);
      a = a * a * (3 - 2 * a) * 0.5f;
      uint8_t* p = &px[size_t(y * size + x) * 4];
      p[0] = p[1] = p[2] = 0;
      p[3] = uint8_t(a * 255.f + 0.5f);
    }
  return std::make_shared<Sprite>(Sprite{img, {}, Vec4(inset + radius + 4)});
}

SpritePtr Check() {
  const int size = 64;
  auto segment = [](Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    // Clamping the projection to the segment gives the stroke round ends.
    float h = Clamp01(glm::dot(pa, ba) / glm::dot(ba, ba));
    return glm::length(pa - ba * h);
  };
  auto img = Draw(size, size, [&](float x, float y) {
    Vec2 p(x, y);
    float d = std::min(segment(p, {14, 33}, {27, 46}), segment(p, {27, 46}, {50, 19}));
    return d - 5.f;
  });
  return std::make_shared<Sprite>(Sprite{img, {}, Vec4(0)});
}

std::map<std::string, SpritePtr>& Registry() {
  static std::map<std::string, SpritePtr> r = [] {
    std::map<std::string, SpritePtr> m;
    m["rounded"] = Rounded(64, 20);
    m["rounded-small"] = Rounded(32, 8);
    m["circle"] = std::make_shared<Sprite>(Sprite{
        Draw(128, 128, [](float x, float y) { return std::hypot(x - 64, y - 64) - 62; }), {}, Vec4(0)});
    m["ring"] = std::make_shared<Sprite>(Sprite{
        Draw(128, 128, [](float x, float y) { return std::fabs(std::hypot(x - 64, y - 64) - 56) - 6; }), {}, Vec4(0)});
    m["shadow"] = Shadow();
    m["check"] = Check();
    return m;
  }();
  return r;
}

}  // namespace

void Sprites::Register(const std::string& name, SpritePtr sprite) { Registry()[name] = std::move(sprite); }

SpritePtr Sprites::Find(const std::string& name) {
  auto it = Registry().find(name);
  // A lookup with [] would insert an empty entry for an unknown name.
  return it == Registry().end() ? nullptr : it->second;
}

SpritePtr Sprites::FromImage(ImagePtr image, Vec4 border) {
  return std::make_shared<Sprite>(Sprite{std::move(image), {}, border});
}

}  // namespace eng::ui
