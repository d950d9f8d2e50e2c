#include "engine/render/RenderSettings.h"

namespace eng {

SkyGradient SkyGradient::Preset(SkyType type) {
  SkyGradient g;
  switch (type) {
    case SkyType::Desert:  // hazy warm blue over a sandy glow
      g.zenith = {0.36f, 0.56f, 0.80f};
      g.horizon = {0.98f, 0.80f, 0.58f};
      g.ground = {0.78f, 0.60f, 0.42f};
      g.sunColor = {1.0f, 0.92f, 0.70f};
      g.sunSize = 0.05f;
      g.cloudCover = 0.1f;
      g.cloudColor = {1.0f, 0.93f, 0.84f};
      break;
    case SkyType::Winter:  // pale cold blue fading to white
      g.zenith = {0.55f, 0.68f, 0.84f};
      g.horizon = {0.90f, 0.93f, 0.97f};
      g.ground = {0.80f, 0.84f, 0.90f};
      g.sunColor = {0.98f, 0.97f, 0.92f};
      g.sunSize = 0.025f;
      g.cloudCover = 0.55f;
      g.cloudColor = {0.97f, 0.98f, 1.0f};
      break;
    case SkyType::Cloud:
    default:  // clear blue with soft white clouds and a warm horizon
      g.zenith = {0.26f, 0.52f, 0.86f};
      g.horizon = {0.82f, 0.89f, 0.95f};
      g.ground = {0.55f, 0.62f, 0.66f};
      g.sunColor = {1.0f, 0.95f, 0.82f};
      g.sunSize = 0.035f;
      g.cloudCover = 0.45f;
      g.cloudColor = {1, 1, 1};
      break;
  }
  return g;
}

void RenderSettings::SetSky(SkyType type) {
  skyType_ = type;
  sky = SkyGradient::Preset(type);
  fogColor = sky.horizon;
}

}  // namespace eng
