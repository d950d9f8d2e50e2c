/*
 * Cuts a rectangle measured from the lower left out of a picture stored top row first. Create
 * clamps it, and the UV and copy methods flip y.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

namespace eng {

Sprite Sprite::Create(ImagePtr image, PixelRect rect, Vec2 pivot) {
  Sprite s;
  if (!image) return s;
  // Edges are clamped separately: in a picture 100 wide, x = -5 with w = 10 keeps columns 0 to 5,
  // width 5.
  int x0 = std::clamp(rect.x, 0, image->Width()), y0 = std::clamp(rect.y, 0, image->Height());
  int x1 = std::clamp(rect.x + rect.w, 0, image->Width()), y1 = std::clamp(rect.y + rect.h, 0, image->Height());
  s.image_ = std::move(image);
  s.rect_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  s.pivot_ = pivot;
  return s;
}

// Rows are stored top first, so a rectangle from the bottom starts at row H - y - h.
Vec2 Sprite::UvMin() const {
  if (Empty()) return {0, 0};
  float W = float(image_->Width()), H = float(image_->Height());
  return {rect_.x / W, (H - rect_.y - rect_.h) / H};
}

// With H = 100, y = 10 and h = 20, v runs from 0.7 in UvMin to 0.9 here.
Vec2 Sprite::UvMax() const {
  if (Empty()) return {1, 1};
  float W = float(image_->Width()), H = float(image_->Height());
  return {(rect_.x + rect_.w) / W, (H - rect_.y) / H};
}

eng::Image Sprite::CopyPixels() const {
  if (Empty()) return {};
  return image_->Crop(rect_.x, image_->Height() - rect_.y - rect_.h, rect_.w, rect_.h);
}

}  // namespace eng
