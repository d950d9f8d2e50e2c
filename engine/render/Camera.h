#pragma once
// A camera component: a perspective view from its object's transform, looking along +Z.
// Several cameras can be active; the renderer draws them in increasing `depth` (the world, then
// the weapon over it with DepthOnly clearing). Cameras with a target texture draw into it.
//
// Screen points are in pixels with (0, 0) at the bottom-left corner of the camera's pixel
// rectangle, x to the right and y upwards; ScreenCenter() is the centre in whole pixels.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTexture.h"

namespace eng {

enum class CameraClear : uint8_t {
  Sky,         ///< the scene's gradient sky (RenderSettings)
  SolidColor,  ///< backgroundColor
  DepthOnly,   ///< keep the colour of cameras drawn before, clear depth (weapon views)
  Nothing,     ///< keep both
};

/// A half-line from origin along a unit direction.
struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  /// Vertical field of view in degrees.
  float fieldOfView = 60.f;
  float nearClip = 0.1f;
  float farClip = 500.f;
  CameraClear clearFlags = CameraClear::Sky;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  /// Drawing order among cameras: lower first.
  float depth = 0;
  /// Layers drawn by this camera (bit n = layer n).
  uint32_t cullingMask = Layers::kAll;
  /// Draw into this target instead of the screen (null: the screen).
  RenderTexturePtr targetTexture;

  void OnEnable() override;
  void OnDisable() override;

  /// The camera that shows the game: the first enabled camera tagged "MainCamera", else the
  /// enabled screen camera with the lowest depth; null when there is none.
  static Camera* Main(Scene& scene);

  /// Size of what the camera draws into, in pixels: its target, else the screen.
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const { return float(PixelWidth()) / float(PixelHeight()); }
  /// The screen centre in whole pixels: (width / 2, height / 2) with integer halves.
  Vec2 ScreenCenter() const { return {float(PixelWidth() / 2), float(PixelHeight() / 2)}; }

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

  /// The ray from the near plane through a screen point (pixels, origin bottom-left).
  Ray ScreenPointToRay(Vec2 screenPx) const;
  /// Screen pixels (x, y) of a world point, and in z its camera-space depth (distance in
  /// front of the camera along its forward axis; negative behind it).
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  /// Distance of a world point in front of the camera along its forward axis.
  float CameraSpaceDepth(const Vec3& world) const;

 private:
  friend class RenderWorld;
  int slot_ = -1;
};

}  // namespace eng
