#pragma once
// The interface between the Renderer facade and a drawing implementation (internal to
// engine/render).
#include "engine/render/Renderer.h"

namespace eng {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual bool IsNull() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void Resize(int w, int h) = 0;
  /// Starts a frame: makes the context current, resizes the frame target if needed.
  virtual void BeginFrame() = 0;
  /// Draws one camera into target (null: the frame).
  virtual void DrawCamera(Camera& cam, RenderTexture* target, const RenderOptions& opt, RenderStats& stats) = 0;
  virtual void DrawUi(const ui::DrawList& list, RenderStats& stats) = 0;
  virtual void Present() = 0;
  virtual bool ReadFrame(Image& out) = 0;
  virtual bool ReadTarget(RenderTexture& target, Image& out) = 0;
};

/// A backend that draws nothing (for headless runs).
std::unique_ptr<RenderBackend> MakeNullBackend(int w, int h);
/// The OpenGL 3.3 / GLES 3 backend. Without a window it makes and owns an EGL context.
std::unique_ptr<RenderBackend> MakeGlBackend(Window* window, int w, int h, int samples, std::string* error);

}  // namespace eng
