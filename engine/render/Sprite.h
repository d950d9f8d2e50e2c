#pragma once
// A sub-rectangle of a picture with a pivot: the faces of nextbots, preset thumbnails and
// portal previews. Rectangles are in pixels measured from the picture's lower-left corner, as
// the game describes regions of its pictures.
#include <memory>

#include "engine/core/Image.h"
#include "engine/core/Math.h"

namespace eng {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

class Sprite {
 public:
  Sprite() = default;
  /// A sprite of `rect` (clamped to the picture) with `pivot` in 0..1 of the rectangle
  /// ((0.5, 0.5) = centre). A null picture gives an empty sprite.
  static Sprite Create(ImagePtr image, PixelRect rect, Vec2 pivot = {0.5f, 0.5f});
  /// The whole picture, pivot at its centre.
  static Sprite Whole(ImagePtr image) {
    return Create(image, {0, 0, image ? image->Width() : 0, image ? image->Height() : 0});
  }

  const ImagePtr& Image() const { return image_; }
  const PixelRect& Rect() const { return rect_; }
  Vec2 Pivot() const { return pivot_; }
  bool Empty() const { return !image_ || rect_.w <= 0 || rect_.h <= 0; }
  /// Texture coordinates of the rectangle's corners with (0,0) = the picture's top-left texel
  /// row (the renderer's convention for pictures stored top row first).
  Vec2 UvMin() const;
  Vec2 UvMax() const;
  /// A picture holding only the rectangle's pixels.
  eng::Image CopyPixels() const;

 private:
  ImagePtr image_;
  PixelRect rect_;
  Vec2 pivot_{0.5f, 0.5f};
};

}  // namespace eng
