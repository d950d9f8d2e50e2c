/*
 * Works out how many screen pixels one canvas unit covers and gives the canvas object a
 * RectTransform if it lacks one.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

float Canvas::ScaleFactor(Vec2 screen) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  if (expand) return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
  // In logarithms opposite ratios cancel: double width and half height blend at 0.5 to scale 1.
  float lw = std::log2(screen.x / referenceResolution.x), lh = std::log2(screen.y / referenceResolution.y);
  float m = Clamp01(matchWidthOrHeight);
  return std::exp2(Lerp(lw, lh, m));
}

void Canvas::Awake() {
  if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

}  // namespace eng::ui
