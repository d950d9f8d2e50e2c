#pragma once
// The physics gun's colour picker: a colour chart the player taps. The picked colour shows on
// the swatch, is posted as OnChangePhysGunColor (the spawn gun takes it) and stored under
// "PhysGunColor"; at start the stored colour is posted again. The reset button restores cyan.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Image.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"

class ReadColorOnClick : public eng::Component, public eng::ui::PointerHandler {
 public:
  /// The chart (the image on this object when unset).
  eng::Handle<eng::ui::Image> cachedImage;
  /// Colour event, made on first use: swatch, post, store.
  std::function<void(eng::Color)> onColor;
  /// Swatch ("displayColor" below the chart's parent when unset).
  eng::Handle<eng::ui::Image> displayColor;
  eng::Handle<eng::ui::Button> btnReset;
  /// Readable copy of the chart picture.
  eng::Image colorChartTexture;
  /// The chart's corners in screen pixels at creation.
  eng::Vec3 corners[4]{};
  eng::Color defautColor{0, 1, 1, 1};

  /// Reads the chart pixel under a screen point (pixels, y down as pointer events give them)
  /// and raises the colour event. False (with an error line) when the chart is unreadable.
  bool PickAt(eng::Vec2 screen);
  /// Click sound, then the default colour to swatch, event and store.
  void ResetColor();
  /// The stored colour to swatch and event, or the default stored (not posted) when none is;
  /// once per picker (Start, or earlier from a screen preloaded hidden at start-up).
  void ApplyStored();
  /// A colour chart picture: the hues from left to right, from white at the top through a band of
  /// full colours to black at the bottom.
  static eng::ImagePtr HueChart(int width = 256, int height = 64);

  uint32_t Wants() const override { return eng::ui::kPointerDown; }
  void OnPointerDown(eng::ui::PointerEventData& e) override { PickAt(e.position); }
  void Awake() override;
  /// Applies the stored colour (or stores the default without posting).
  void Start() override;

 private:
  void RaiseColor(const eng::Color& c);
  bool applied_ = false;
};
