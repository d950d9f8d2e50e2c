#pragma once
// A picture widget: a sprite (or plain colour when it has none) tinted by its colour, drawn
// stretched (Simple), nine-sliced (Sliced: borders keep their size, the middle stretches) or
// partly (Filled: a fill amount with horizontal, vertical or radial fill, as for loading bars
// and cooldowns).
// DrawList.h comes first on purpose: it names eng::Image (the picture) inside eng::ui, and
// must be read before this eng::ui::Image exists.
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace eng::ui {

enum class ImageType : uint8_t { Simple, Sliced, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  SpritePtr sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from
  /// the top. Radial: 0 starts at the top, 1 right, 2 bottom, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  /// Simple: keep the sprite's aspect ratio inside the rectangle.
  bool preserveAspect = false;
  /// Sliced: sprite pixels per canvas unit for the borders (2 halves the corner size).
  float pixelsPerUnit = 1;

  float FillAmount() const { return fillAmount_; }
  /// Clamped to [0, 1].
  void SetFillAmount(float f) { fillAmount_ = Clamp01(f); }

  void Populate(DrawBuilder& out, const RectTransform& rt, float alpha) override;

 private:
  float fillAmount_ = 1;
};

}  // namespace eng::ui
