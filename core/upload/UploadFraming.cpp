/*
 * Converts between picture pixels and display units for framing. DisplaySizeOf supplies the scale
 * that FaceUnderWindow uses to turn a pan and zoom into a pixel square, and FitSquare bounds the
 * result.
 */
#include "core/upload/UploadFraming.h"

#include <algorithm>
#include <cmath>

#include "core/util/RoundToInt.h"

namespace UploadFraming {

DisplaySize DisplaySizeOf(int w, int h) {
  DisplaySize d;
  if (w <= 0 || h <= 0) return d;
  if (h < w) {
    d.height = kMaxSize;
    // For 1024 by 768 the height is 512, the width 682.67 rounded to 683, and the scale 1.5.
    d.width = RoundToInt(double(w) / double(h) * kMaxSize);
    d.scale = float(h) / float(kMaxSize);
  } else {
    d.width = kMaxSize;
    d.height = RoundToInt(double(h) / double(w) * kMaxSize);
    d.scale = float(w) / float(kMaxSize);
  }
  return d;
}

eng::Vec2 ClampPan(eng::Vec2 p, eng::Vec2 preview, eng::Vec2 window, eng::Vec2 margin) {
  eng::Vec2 out = p;
  for (int a = 0; a < 2; ++a) {
    const float reach = (window[a] + margin[a]) * 0.5f;
    const float half = preview[a] * 0.5f;
    // Also keeps the clamp bounds in order. A 683-wide preview has reach 262 and half 341.5, so it
    // may pan 79.5 either way.
    if (reach >= half) {
      out[a] = 0;
      continue;
    }
    out[a] = std::clamp(p[a], reach - half, half - reach);
  }
  return out;
}

FaceSquare FitSquare(FaceSquare s, int w, int h) {
  const int shorter = std::max(1, std::min(w, h));
  s.cutSize = std::clamp(s.cutSize, 1, shorter);
  s.startXCut = std::clamp(s.startXCut, 0, std::max(0, w - s.cutSize));
  s.startYCut = std::clamp(s.startYCut, 0, std::max(0, h - s.cutSize));
  return s;
}

FaceSquare FaceUnderWindow(eng::Vec2 preview, eng::Vec2 p, float s, float v, int w, int h) {
  if (v <= 0) v = 1;
  FaceSquare f;
  f.cutSize = RoundToInt(double(s) * kMaxSize / double(v));
  // Left edge for that picture, unpanned at zoom 1: 85.5 units times 1.5, floored to 128.
  f.startXCut = int(std::floor(((double(preview.x) - kMaxSize) * 0.5 - p.x) * s / v));
  f.startYCut = int(std::floor(((double(preview.y) - kMaxSize) * 0.5 - p.y) * s / v));
  return FitSquare(f, w, h);
}

}  // namespace UploadFraming
