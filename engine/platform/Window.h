#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (OpenGL ES 3.0 where desktop
// GL is missing), resizable, high-DPI aware, with a fullscreen toggle and a vsync setting.
// Events are not interpreted here: PumpEvents hands each SDL event to the caller, who wires
// input and the application lifecycle (quit, focus, background/foreground).
#include <functional>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace eng {

/// How to open a window.
struct WindowDesc {
  std::string title = "Physbox";
  int width = 1280, height = 720;  ///< size in screen coordinates (not pixels on high-DPI)
  bool resizable = true;
  bool fullscreen = false;
  bool vsync = true;
};

class Window {
 public:
  /// Opens a window and makes its GL context current. Returns null and fills *error (when
  /// given) if there is no display or no GL context can be made; never aborts.
  static std::unique_ptr<Window> Create(const WindowDesc& desc, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Hands every pending SDL event to fn, in arrival order. Size changes are noted first so
  /// DrawableWidth/Height are current inside fn. Returns the number of events handled.
  int PumpEvents(const std::function<void(const SDL_Event&)>& fn);

  /// Size of the framebuffer in pixels (larger than the window size on high-DPI screens).
  int DrawableWidth() const { return drawableW_; }
  int DrawableHeight() const { return drawableH_; }
  /// Size in screen coordinates, as the window manager sees it.
  int Width() const;
  int Height() const;

  /// Switches between desktop fullscreen and a window; returns false if SDL refused.
  bool SetFullscreen(bool on);
  bool IsFullscreen() const { return fullscreen_; }
  /// Sets swap interval 1 (on) or 0 (off); adaptive vsync is not used. False if refused.
  bool SetVsync(bool on);
  bool Vsync() const { return vsync_; }
  /// True when the context is OpenGL ES rather than desktop core GL.
  bool IsGles() const { return gles_; }

  void MakeCurrent();
  /// Shows the frame drawn since the last call.
  void SwapBuffers();
  SDL_Window* Native() const { return window_; }

 private:
  Window() = default;
  void RefreshDrawableSize();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  int drawableW_ = 0, drawableH_ = 0;
  bool fullscreen_ = false, vsync_ = false, gles_ = false;
};

}  // namespace eng
