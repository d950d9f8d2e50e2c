#pragma once
// A sprite: a picture (or part of one) with optional nine-slice borders, and the registry of
// named sprites that layouts refer to. The built-in sprites are drawn in code at start-up
// (the game ships no binary pictures): "rounded" (a rounded rectangle for panels and buttons),
// "rounded-small", "circle", "ring", "shadow" (a soft rounded shadow) and "check" (a tick).
#include <memory>
#include <string>

#include "engine/core/Image.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

struct Sprite {
  ImagePtr image;
  Rect rect;          ///< pixels inside the image; empty means the whole image
  Vec4 border{0};     ///< nine-slice borders in pixels: left, top, right, bottom
  Rect PixelRect() const;
  /// Texture coordinates of the sprite's corners.
  Vec2 Uv0() const;
  Vec2 Uv1() const;
};

using SpritePtr = std::shared_ptr<const Sprite>;

class Sprites {
 public:
  /// Adds or replaces a named sprite (the game registers its pictures here).
  static void Register(const std::string& name, SpritePtr sprite);
  /// The named sprite, or nullptr.
  static SpritePtr Find(const std::string& name);
  /// A sprite covering a whole picture.
  static SpritePtr FromImage(ImagePtr image, Vec4 border = Vec4(0));
};

}  // namespace eng::ui
