#pragma once
// A flat picture that keeps facing the camera: the faces of nextbots. Spherical billboards
// turn fully towards the camera; yaw-only ones stay upright and turn about the vertical axis;
// oriented ones lie in their object's own plane (its right and up axes, facing along its
// forward), so a behaviour can turn them and tilt them over.
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace eng {

enum class BillboardMode : uint8_t { Spherical, YawOnly, Oriented };

class Billboard : public Component {
 public:
  Sprite sprite;
  /// Size in world units (width, height); the sprite's pivot sits at the object's position.
  Vec2 size{2, 2};
  Color tint = Color::White();
  BillboardMode mode = BillboardMode::YawOnly;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  int slot_ = -1;
};

}  // namespace eng
