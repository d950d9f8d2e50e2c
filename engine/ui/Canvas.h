#pragma once
// The root of a screen: its widgets are laid out over the whole screen in canvas units that
// scale from a reference resolution, and canvases draw in sort order (higher on top; equal
// orders in scene hierarchy order). A canvas below another canvas is still its own full-screen
// layer with its own sort order.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng::ui {

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1920, 1080};
  /// 0 scales by width, 1 by height, between: a logarithmic blend (as the screens are authored).
  float matchWidthOrHeight = 0.5f;
  /// Instead of the blend: the whole reference resolution always fits (the smaller of the width
  /// and height ratios) and the canvas grows along the screen's longer side, so nothing laid
  /// out for the reference is cut off on a wider, taller or squarer screen. At the reference's
  /// own aspect both rules give the same scale.
  bool expand = false;
  int sortOrder = 0;

  /// Screen pixels per canvas unit for a screen of that size.
  float ScaleFactor(Vec2 screen) const;
  /// The canvas size in canvas units for a screen of that size.
  Vec2 CanvasSize(Vec2 screen) const { return screen / ScaleFactor(screen); }

  void Awake() override;
};

}  // namespace eng::ui
