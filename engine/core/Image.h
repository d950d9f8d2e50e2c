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
  // Copies take a fresh version: versions are unique in the run, so a texture cache keyed by
  // address and version never mistakes a new picture at a reused address for an old one.
  Image(const Image& o) : width_(o.width_), height_(o.height_), pixels_(o.pixels_) {}
  Image& operator=(const Image& o) {
    width_ = o.width_;
    height_ = o.height_;
    pixels_ = o.pixels_;
    version_ = NextVersion();
    return *this;
  }
  Image(Image&& o) noexcept : width_(o.width_), height_(o.height_), pixels_(std::move(o.pixels_)) {}
  Image& operator=(Image&& o) noexcept {
    width_ = o.width_;
    height_ = o.height_;
    pixels_ = std::move(o.pixels_);
    version_ = NextVersion();
    return *this;
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  /// RGBA8, width*height*4 bytes, row 0 at the top.
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  /// Write access; bumps the version so textures made from it refresh.
  std::vector<uint8_t>& MutablePixels() {
    version_ = NextVersion();
    return pixels_;
  }
  /// Changes with every write; unique across all pictures of the run.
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
  static uint64_t NextVersion();
  uint64_t version_ = NextVersion();
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace eng
