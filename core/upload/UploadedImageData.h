#pragma once
// One saved gallery picture that a custom nextbot wears as its face: the whole picture is kept
// as a PNG file, and this record says where the face square lies in it.
#include <string>

#include "engine/core/Math.h"

struct UploadedImageData {
  /// The picture's display size when it was picked: the shorter side is 512, the longer keeps
  /// the aspect ratio.
  eng::Vec2 sizeDelta{0.f, 0.f};
  /// The picture's file name in the user folder: "UpTxt_" + name + ".png".
  std::string texturePath;
  /// Lower-left corner of the face square, in pixels from the picture's lower-left corner.
  int startXCut = 0;
  int startYCut = 0;
  /// Side of the face square in pixels.
  int cutSize = 0;
};
