#pragma once
// A GL context with no window and no display, through EGL on Mesa's surfaceless platform
// (software rendering with llvmpipe when there is no GPU). Drawing goes into framebuffer
// objects; this is how headless runs and tests make pictures.
#include <memory>
#include <string>

namespace eng {

class OffscreenContext {
 public:
  /// Makes a desktop GL 3.3+ core context (or an OpenGL ES 3 one when desktop GL is missing)
  /// and makes it current. Returns null with a message in *error when EGL cannot provide one.
  static std::unique_ptr<OffscreenContext> Create(std::string* error = nullptr);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  /// Makes this context current on the calling thread.
  bool MakeCurrent();
  /// True when the context is OpenGL ES rather than desktop core GL.
  bool IsGles() const { return gles_; }

 private:
  OffscreenContext() = default;
  void* display_ = nullptr;  // EGLDisplay
  void* context_ = nullptr;  // EGLContext
  bool gles_ = false;
};

}  // namespace eng
