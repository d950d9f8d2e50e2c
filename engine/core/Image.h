#pragma once
// A picture in memory: RGBA8 pixels, rows top to bottom. Shared by the renderer (which uploads
// it to a texture and re-uploads when Version() changes), the UI (sprites, font atlases) and the
// picture files (PNG encode and decode live in engine/render).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Image {
 public:
  Image() = default;
  Image(int width, int height, Color fill = Color::Clear());

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  /// RGBA8, width*height*4 bytes, row 0 at the top.
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  /// Write access; bumps the version so textures made from it refresh.
  std::vector<uint8_t>& MutablePixels() {
    ++version_;
    return pixels_;
  }
  uint64_t Version() const { return version_; }

  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  void Fill(Color c);
  void Resize(int width, int height, Color fill = Color::Clear());
  /// A copy of a sub-rectangle (clipped to the picture).
  Image Crop(int x, int y, int w, int h) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace eng
