#pragma once
// Draws scenes. Three kinds: null (touches no GL at all, for headless runs that need no
// pictures; reads back pictures of the right size filled with the background colour), for a
// window, and off-screen through EGL at a fixed size (headless pictures, tests, benchmarks).
//
// A frame: RenderFrame(scene) draws every enabled camera in increasing depth (cameras with a
// target texture draw into it), then DrawUi(list) draws the UI over it, then ReadPixels /
// SavePng read the result, and Present() shows it in the window. Draw calls are counted per
// frame (opaque meshes are instanced per mesh, texture and shared look: emission, tiling, lit,
// receives shadows; colours vary per instance, so hundreds of objects cost a few draws).
#include <memory>
#include <string>

#include "engine/core/Image.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/DrawList.h"

namespace eng {

class Window;

/// Figures of the last frame (from RenderFrame to the next one), UI included.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int instances = 0;  ///< mesh instances drawn (after culling)
  int cameras = 0;
};

/// Quality switches the game may change at run time.
struct RenderOptions {
  bool shadows = true;
  int shadowMapSize = 2048;
  float shadowDistance = 60.f;  ///< world units around the camera that get shadows
};

/// The drawing implementation behind a Renderer (GL, or nothing).
class RenderBackend;

class Renderer {
 public:
  /// A renderer that draws nothing; pictures it reads back have the given size.
  static std::unique_ptr<Renderer> CreateNull(int width = 1280, int height = 720);
  /// Draws into the window's framebuffer (its drawable size, read each frame). Null with
  /// *error if GL set-up fails.
  static std::unique_ptr<Renderer> CreateForWindow(Window& window, std::string* error = nullptr);
  /// Draws into an off-screen framebuffer of width x height through an EGL surfaceless
  /// context (no display needed), multisampled with `samples` (0 or 1: none). Null with
  /// *error when no context can be made.
  static std::unique_ptr<Renderer> CreateOffscreen(int width, int height, std::string* error = nullptr,
                                                   int samples = 4);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// The renderer the game's captures (thumbnails, portal views) go through: the last one
  /// made or made active; null when none exists.
  static Renderer* Active();
  void MakeActive();

  bool IsNull() const;
  /// Size of the frame in pixels.
  int Width() const;
  int Height() const;
  /// Changes the size of an off-screen or null renderer (a window follows its drawable size).
  void Resize(int width, int height);

  /// Draws the scene: every enabled camera, lowest depth first. Sets Screen's size.
  void RenderFrame(Scene& scene);
  /// Draws one camera now, into `target` when given, else into its own target texture or the
  /// frame. Counts into the current frame's figures.
  void RenderCamera(Camera& camera, RenderTexture* target = nullptr);
  /// Draws the UI overlay over the frame (screen pixels, origin top-left).
  void DrawUi(const ui::DrawList& list);
  /// Shows the frame in the window (nothing for the other kinds).
  void Present();

  /// Copies the frame into out (RGBA8, rows top first, the frame's size).
  bool ReadPixels(Image& out);
  /// Copies what was drawn into a render texture into out (its size).
  bool ReadPixels(RenderTexture& target, Image& out);
  /// Renders camera into a temporary width x height target, reads it into out and frees the
  /// target: the preset thumbnail and portal view captures.
  bool Capture(Camera& camera, int width, int height, Image& out);
  /// Writes the frame as a PNG file.
  bool SavePng(const std::string& path, std::string* error = nullptr);

  const RenderStats& Stats() const { return stats_; }
  /// Draw calls of the last frame (Stats().drawCalls).
  int DrawCalls() const { return stats_.drawCalls; }
  RenderOptions& Options() { return options_; }

 private:
  explicit Renderer(std::unique_ptr<RenderBackend> backend);
  std::unique_ptr<RenderBackend> backend_;
  RenderStats stats_;
  RenderOptions options_;
};

}  // namespace eng
