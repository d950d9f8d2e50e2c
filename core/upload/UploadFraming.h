#pragma once
// The arithmetic of framing an uploaded picture: its display size, where the preview may be
// panned, and which square of the picture the window covers. Display units are canvas units;
// positions here have y pointing up (the picture's rows are counted from its lower-left
// corner, as the stored face square is).
#include "engine/core/Math.h"

namespace UploadFraming {

/// Side of the square window, and the display size of a picture's shorter side at zoom 1.
constexpr int kMaxSize = 512;
/// Margin the picture keeps around the window on each axis (half on each side).
constexpr float kDeltaDisplay = 12.f;

struct DisplaySize {
  int width = 0, height = 0;
  /// Picture pixels per display unit at zoom 1 (shorter side / 512).
  float scale = 1.f;
};
/// Shorter side 512, longer side keeps the aspect ratio (rounded half to even).
DisplaySize DisplaySizeOf(int pixelWidth, int pixelHeight);

/// The preview's position after a pan: per axis clamped so the picture covers the window with
/// the margin; on an axis where window plus margin exceed the preview it is centred (0).
eng::Vec2 ClampPan(eng::Vec2 position, eng::Vec2 previewSize, eng::Vec2 windowSize = eng::Vec2(float(kMaxSize)),
                   eng::Vec2 margin = eng::Vec2(kDeltaDisplay));

struct FaceSquare {
  int startXCut = 0, startYCut = 0, cutSize = 0;
};
/// The square under the window, in picture pixels: preview size (W, H) in display units, its
/// position (X, Y) relative to the window's centre (y up), scale s and zoom v. The square stays
/// inside the picture: its side is 1 to the picture's shorter side, its corner clamped to fit.
FaceSquare FaceUnderWindow(eng::Vec2 previewSize, eng::Vec2 position, float scale, float zoom, int pixelWidth,
                           int pixelHeight);
/// A stored square made to fit a picture of that size (same rules as above).
FaceSquare FitSquare(FaceSquare square, int pixelWidth, int pixelHeight);

}  // namespace UploadFraming
