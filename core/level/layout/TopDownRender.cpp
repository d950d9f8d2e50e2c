/*
 * Draws a map from above into an image and writes images as PPM. RenderTopDown fits the longer
 * side of the bounds to the picture, then casts a ray down through each pixel of each primitive's
 * footprint, with a height buffer deciding which one shows. Markers and then spawn points are
 * painted over the result, so a spawn square covers a marker beneath it. Image rows run downwards
 * while +Z runs up, hence the sign flips in the two coordinate helpers.
 */
#include "core/level/layout/TopDownRender.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "core/level/layout/LayoutGeometry.h"

namespace {

eng::Color MarkerColor(const std::string& name) {
  // A prefix test, so numbered names such as "WeaponHolder_0" match; the other names must match
  // exactly.
  if (name.rfind("WeaponHolder", 0) == 0 || name == "JetpackHolder") return {0.1f, 0.5f, 1, 1};
  if (name == "BackroomKey") return {1, 0.85f, 0, 1};
  if (name == "NextbotSpawn" || name == "HuntSpawn") return {0.9f, 0, 0.9f, 1};
  if (name == "PropSpawn") return {0, 0.9f, 0.9f, 1};
  if (name == "CeilingLight" || name == "StreetLight") return {1, 1, 0.7f, 1};
  return {1, 1, 1, 1};
}

}  // namespace

eng::Image RenderTopDown(const MapLayout& layout, int pixels) {
  pixels = std::clamp(pixels, 16, 4096);
  eng::Image img(pixels, pixels, kPlanBackground);
  const eng::Vec3 mn = layout.boundsMin, mx = layout.boundsMax;
  const float extent = std::max(mx.x - mn.x, mx.z - mn.z);
  const float cx = (mn.x + mx.x) / 2, cz = (mn.z + mx.z) / 2;
  const float perPixel = extent / pixels;
  // Gives the world point at the pixel's centre. With 100 pixels over 50 m centred on 0, a pixel
  // is 0.5 m and pixel (0, 0) maps to x = -24.75, z = 24.75.
  auto toWorld = [&](int px, int py) {
    return eng::Vec2(cx + (px + 0.5f - pixels / 2.f) * perPixel, cz - (py + 0.5f - pixels / 2.f) * perPixel);
  };
  // The inverse of toWorld; floor keeps points left of or above the picture negative, so they are
  // clipped and not folded into row or column 0.
  auto toPixel = [&](const eng::Vec3& p) {
    return glm::ivec2(int(std::floor((p.x - cx) / perPixel + pixels / 2.f)),
                      int(std::floor(-(p.z - cz) / perPixel + pixels / 2.f)));
  };
  const float refY = layout.spawnPoints.empty() ? 0 : layout.spawnPoints[0].position.y;

  // Highest top per pixel: paint each primitive's footprint where it stands taller than what
  // is already there.
  std::vector<float> top(size_t(pixels) * pixels, -1e9f);
  for (const MapPrimitive& p : layout.primitives) {
    if (!p.visible || p.tag == "Ceiling") continue;
    eng::Vec3 bmin, bmax;
    PrimitiveWorldBounds(p, &bmin, &bmax);
    // The top left pixel comes from the smallest x and the largest z, because rows grow as z
    // falls.
    glm::ivec2 a = toPixel(eng::Vec3(bmin.x, 0, bmax.z)), b = toPixel(eng::Vec3(bmax.x, 0, bmin.z));
    for (int py = std::max(0, a.y); py <= std::min(pixels - 1, b.y); ++py)
      for (int px = std::max(0, a.x); px <= std::min(pixels - 1, b.x); ++px) {
        eng::Vec2 w = toWorld(px, py);
        // The ray starts 1 m above the bounds and ends 1 m below them, so a flat plane with no
        // height is still crossed.
        auto t = RaycastPrimitive(p, eng::Vec3(w.x, bmax.y + 1, w.y), eng::Vec3(0, -1, 0), bmax.y - bmin.y + 2);
        if (!t) continue;
        float y = bmax.y + 1 - *t;
        float& cur = top[size_t(py) * pixels + px];
        // On equal heights the primitive listed earlier in the layout keeps the pixel.
        if (y <= cur) continue;
        cur = y;
        // Full colour up to 0.5 m above the first spawn, then darker down to 0.45 at 25.5 m. At 13
        // m: 12.5 / 25 = 0.5, so the shade is 1 - 0.275 = 0.725.
        float shade = 1.f - 0.55f * std::clamp((y - refY - 0.5f) / 25.f, 0.f, 1.f);
        img.SetPixel(px, py, eng::Color(p.color.r * shade, p.color.g * shade, p.color.b * shade, 1));
      }
  }
  auto dot = [&](const eng::Vec3& p, int r, eng::Color c) {
    glm::ivec2 q = toPixel(p);
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (q.x + dx >= 0 && q.y + dy >= 0 && q.x + dx < pixels && q.y + dy < pixels) img.SetPixel(q.x + dx, q.y + dy, c);
  };
  for (const MapMarker& m : layout.markers) dot(m.position, 1, MarkerColor(m.name));
  for (const MapPlacement& s : layout.spawnPoints) {
    dot(s.position, 3, eng::Color(1, 0, 0, 1));
    float r = glm::radians(s.yaw);
    // Five single pixels, 4 to 8 out from the centre, so the tick starts just beyond the square's
    // radius of 3. Yaw 0 points up the picture and 90 points right.
    for (int k = 4; k < 9; ++k)
      dot(s.position + eng::Vec3(std::sin(r), 0, std::cos(r)) * (k * perPixel), 0, eng::Color(1, 1, 1, 1));
  }
  return img;
}

bool WritePpm(const eng::Image& image, const std::string& path) {
  // Binary mode matters: text mode on Windows would expand colour bytes equal to a newline and
  // shift the rest.
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  out << "P6\n" << image.Width() << " " << image.Height() << "\n255\n";
  const auto& px = image.Pixels();
  // Four values per pixel are stepped over and the first three written, which drops the alpha.
  for (size_t i = 0; i + 3 < px.size(); i += 4) out.write(reinterpret_cast<const char*>(&px[i]), 3);
  return bool(out);
}
