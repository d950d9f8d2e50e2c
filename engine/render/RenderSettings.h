#pragma once
// What a scene's world looks like around its objects: the gradient sky (three kinds, one per
// map family), ambient light and distance fog. The game sets these per map through
// scene.System<RenderSettings>().
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace eng {

enum class SkyType : uint8_t { Cloud = 0, Desert = 1, Winter = 2 };

/// A procedural sky: a vertical gradient with a sun glow and optional soft cloud bands.
struct SkyGradient {
  Color zenith, horizon, ground;
  Color sunColor{1, 0.95f, 0.8f, 1};
  float sunSize = 0.03f;     ///< angular radius of the glow, in radians-ish units
  float cloudCover = 0.f;    ///< 0..1, bands of soft clouds above the horizon
  Color cloudColor{1, 1, 1, 1};

  static SkyGradient Preset(SkyType type);
};

class RenderSettings : public SceneSystem {
 public:
  explicit RenderSettings(Scene&) {}

  /// Picks one of the three skies (and the fog colour that suits it).
  void SetSky(SkyType type);
  SkyType Sky() const { return skyType_; }
  /// The gradient in use; may be edited for a custom look.
  SkyGradient sky = SkyGradient::Preset(SkyType::Cloud);

  /// Light reaching every surface regardless of the sun.
  Color ambientColor{0.52f, 0.55f, 0.62f, 1};
  float ambientIntensity = 1.f;

  bool fog = true;
  Color fogColor = SkyGradient::Preset(SkyType::Cloud).horizon;
  /// Linear fog between these distances from the camera.
  float fogStart = 40.f;
  float fogEnd = 220.f;

 private:
  SkyType skyType_ = SkyType::Cloud;
};

}  // namespace eng
