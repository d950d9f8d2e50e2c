#pragma once
// JPEG pictures through libjpeg-turbo: phone galleries are mostly JPEG. Decoding keeps the same
// limits as PNG (the file size and the header's dimensions are checked before any pixel is
// decoded), treats a truncated or damaged stream as a refusal rather than a grey-filled
// picture, and turns the picture upright from its EXIF orientation. It can decode at a reduced
// scale straight from the compressed data, so a large photo costs only what its shown size needs.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Image.h"
#include "engine/render/Png.h"

namespace eng {

struct JpegDecodeOptions {
  /// When > 0, the decoder may shrink by a factor of 8/n (libjpeg's DCT scaling) as long as
  /// the picture's shorter side stays at least this many pixels. 0 decodes at full size.
  int minShorterSide = 0;
};

/// Decodes JPEG bytes into out (RGBA8, rows top first, alpha 255), upright per the EXIF
/// orientation tag. On failure out is left empty, *error says why, and false returns.
bool DecodeJpeg(const uint8_t* data, size_t size, Image& out, std::string* error = nullptr,
                const PngLimits& limits = {}, const JpegDecodeOptions& options = {});
/// The EXIF orientation (1..8) found in the bytes' APP1 segment, 1 when there is none.
int JpegExifOrientation(const uint8_t* data, size_t size);
/// Encodes a picture as a baseline JPEG (alpha dropped); when exifOrientation is 1..8 an EXIF
/// segment carrying it is written. Empty on failure.
std::vector<uint8_t> EncodeJpeg(const Image& image, int quality = 90, int exifOrientation = 0);

}  // namespace eng
