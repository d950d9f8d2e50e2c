#pragma once
// Base of everything the UI draws (Image, Text). A graphic with raycastTarget is what
// pointers hit; the hit then goes to the nearest handler on it or above it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/DrawBuilder.h"

namespace eng::ui {

class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  /// Pointers stop at this graphic (also when fully transparent: invisible touch areas).
  bool raycastTarget = true;

  /// The colour a selectable puts over this graphic (normal, pressed, disabled tint).
  void SetTint(const Color& c) { tint_ = c; }
  const Color& Tint() const { return tint_; }
  /// color × tint × alpha, packed for the draw list.
  uint32_t FinalColor(float alpha) const;

  /// Appends this graphic's triangles for its laid-out rectangle; alpha is the CanvasGroup
  /// product above it.
  virtual void Populate(DrawBuilder& out, const RectTransform& rt, float alpha) = 0;

 private:
  Color tint_ = Color::White();
};

}  // namespace eng::ui
