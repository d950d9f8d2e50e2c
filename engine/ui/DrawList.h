#pragma once
// What the UI hands the renderer each frame: 2-D triangles in screen pixels (origin top-left),
// grouped into commands by texture and clip rectangle, drawn in order over the 3-D frame.
// The UI builds it; engine/render draws it (Renderer::DrawUi). Neither knows the other's insides.
#include <cstdint>
#include <vector>

#include "engine/core/Image.h"
#include "engine/core/Math.h"

namespace eng::ui {

struct DrawVertex {
  Vec2 pos;        ///< screen pixels, origin at the top-left corner
  Vec2 uv;         ///< texture coordinates, (0,0) = top-left of the image
  uint32_t color;  ///< RGBA8 packed as r | g << 8 | b << 16 | a << 24, multiplied with the texel
};

struct ClipRect {
  float x = 0, y = 0, w = 0, h = 0;  ///< w or h <= 0: no clipping
};

struct DrawCmd {
  const Image* texture = nullptr;  ///< nullptr draws plain colour
  uint32_t indexOffset = 0;
  uint32_t indexCount = 0;
  ClipRect clip;
};

struct DrawList {
  std::vector<DrawVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<DrawCmd> commands;
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};

inline uint32_t PackColor(const Color& c) {
  auto b = [](float v) { return uint32_t((v < 0 ? 0 : v > 1 ? 1 : v) * 255.f + 0.5f); };
  return b(c.r) | b(c.g) << 8 | b(c.b) << 16 | b(c.a) << 24;
}

}  // namespace eng::ui
