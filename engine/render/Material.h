#pragma once
// How a surface looks: a colour, an optional texture with tiling and offset, an emission
// colour, and whether it is lit, transparent or additive. Renderers hold materials by shared
// pointer: a material shared by many objects changes them all, and MeshRenderer::Materials()
// hands out per-object copies for changes meant for one object.
#include <memory>
#include <string>

#include "engine/core/Image.h"
#include "engine/core/Math.h"

namespace eng {

enum class BlendMode : uint8_t {
  Opaque,    ///< written to depth, lit, no blending
  Alpha,     ///< blended over what is behind, drawn after the opaque pass, far to near
  Additive,  ///< light added over what is behind (glows, sparks)
};

class Material {
 public:
  Material() = default;
  explicit Material(Color color, std::string name = "Material") : name(std::move(name)), color(color) {}

  std::string name = "Material";
  Color color = Color::White();
  /// Multiplies the colour; null means plain colour.
  ImagePtr texture;
  /// Texture repeats per unit of UV (x along u, y along v), and the UV shift.
  Vec2 tiling{1, 1};
  Vec2 offset{0, 0};
  /// Light the surface gives off by itself, added after lighting (unaffected by shadow).
  Color emission = Color::Black();
  /// False: the surface shows its colour unlit (skies, glows, UI-like signs).
  bool lit = true;
  BlendMode blend = BlendMode::Opaque;
  /// Whether surfaces with this material cast shadows.
  bool castShadows = true;

  /// A separate copy with the same settings (the texture picture stays shared).
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
  bool IsTransparent() const { return blend != BlendMode::Opaque || color.a < 0.999f; }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace eng
