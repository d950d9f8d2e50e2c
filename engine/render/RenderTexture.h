#pragma once
// An off-screen colour + depth target a camera can draw into (preset thumbnails at 192 x 128,
// portal views at 128 x 128). The GPU side is made by the renderer on first use and read back
// with Renderer::ReadPixels into an RGBA8 picture of the same size.
#include <memory>

namespace eng {

class RenderTexture {
 public:
  /// A target of width x height pixels (at least 1 x 1) with a depth buffer of depthBits.
  RenderTexture(int width, int height, int depthBits = 24);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int DepthBits() const { return depthBits_; }
  /// Frees the GPU side now (it is made again if the target is used again).
  void Release() { gpu_.reset(); }
  bool IsCreated() const { return gpu_ != nullptr; }

  /// Renderer use: the backend's resources for this target, freed with it.
  std::shared_ptr<void>& GpuHandle() { return gpu_; }

 private:
  int width_, height_, depthBits_;
  std::shared_ptr<void> gpu_;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace eng
