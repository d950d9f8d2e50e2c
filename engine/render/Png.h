#pragma once
// PNG pictures. Decoding goes through libpng with limits, because players supply pictures
// (gallery uploads): a file over the limits, truncated or malformed is refused with a message,
// never a crash. Encoding (our own screenshots and thumbnails) uses stb_image_write.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Image.h"

namespace eng {

struct PngLimits {
  size_t maxFileBytes = 32u * 1024 * 1024;  ///< 32 MB
  int maxSide = 8192;                       ///< pixels, width or height
  uint64_t maxPixels = 16'800'000;          ///< width * height
};

/// Decodes PNG bytes into out (RGBA8, rows top first; grey, palette, 16-bit and interlaced
/// files are converted). On failure out is left empty, *error says why, and false returns.
bool DecodePng(const uint8_t* data, size_t size, Image& out, std::string* error = nullptr,
               const PngLimits& limits = {});
/// Reads and decodes a file (the size limit is checked before reading it).
bool LoadPng(const std::string& path, Image& out, std::string* error = nullptr, const PngLimits& limits = {});
/// Encodes a picture as an RGBA8 PNG; empty on failure (an empty picture).
std::vector<uint8_t> EncodePng(const Image& image);
/// Encodes and writes to path (through a temporary file renamed over it, so a failed write
/// never leaves half a picture). False with *error on failure.
bool SavePng(const Image& image, const std::string& path, std::string* error = nullptr);

}  // namespace eng
