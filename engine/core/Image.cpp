/*
 * Holds and edits pixels as packed RGBA bytes, converting to and from float colours. Pixel (x, y)
 * starts at byte (y * width + x) * 4. Each edit takes a new number from one shared counter, which
 * lets a cache notice the change. Outside the picture, reads give the clear colour and writes are
 * dropped.
 */
#include "engine/core/Image.h"

#include <atomic>

#include <algorithm>

namespace eng {
namespace {
// Adding a half rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to 255.
uint8_t ToByte(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

uint64_t Image::NextVersion() {
  // Pictures are also made on worker threads (decoding a picked file), so the counter is atomic.
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}

Image::Image(int width, int height, Color fill) { Resize(width, height, fill); }

void Image::Resize(int width, int height, Color fill) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(size_t(width_) * height_ * 4, 0);
  Fill(fill);
}

void Image::Fill(Color c) {
  uint8_t px[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(px, px + 4, pixels_.begin() + i);
  version_ = NextVersion();
}

Color Image::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Image::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  version_ = NextVersion();
}

Image Image::Crop(int x, int y, int w, int h) const {
  // Both edges are clipped separately: in a picture 10 wide, x = -2 and w = 5 give x0 = 0 and x1 =
  // 3, a result 3 wide.
  int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
  int x1 = std::clamp(x + w, 0, width_), y1 = std::clamp(y + h, 0, height_);
  Image out(x1 - x0, y1 - y0);
  for (int row = y0; row < y1; ++row)
    std::copy_n(&pixels_[(size_t(row) * width_ + x0) * 4], size_t(x1 - x0) * 4,
                &out.pixels_[size_t(row - y0) * out.width_ * 4]);
  return out;
}

}  // namespace eng
