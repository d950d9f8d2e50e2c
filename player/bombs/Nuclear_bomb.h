#pragma once
// The nuke's effect: its shock wave grows by sizeSpeed per second, its light flares and fades
// along the power curve over NukeDuration seconds (the light's reach follows the radius curve),
// and after 40 seconds the effect removes itself.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Light.h"

class Nuclear_bomb : public eng::Component {
 public:
  float NukeDuration = 40.f;
  float LightRadius = 2048.f;
  float LightPower = 64.f;
  float sizeSpeed = 1.f;
  eng::Handle<eng::GameObject> shockWave;
  eng::Handle<eng::Light> light;
  /// Light intensity over the effect's life (0 to 1 in, factor out): a flash, then a fade.
  std::function<float(float)> lightPowerCurve = [](float t) { return t < 0.05f ? t / 0.05f : 1.f - (t - 0.05f) / 0.95f; };
  /// The light's reach shrinks as this rises from 0 to 1.
  std::function<float(float)> lightRadiusCurve = [](float t) { return t; };
  /// Seconds since the effect appeared.
  float elapsed = 0;
  /// The light's reach now, LightRadius × (1 − radius curve). The game's lights are
  /// directional, so nothing draws with it yet.
  float lightRange = 0;

  /// Timers and the shock wave's size start at zero.
  void Start() override;
  void Update() override;
};
