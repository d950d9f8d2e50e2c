/*
 * Opens an SDL window with an OpenGL context, pumps its events and switches fullscreen and vsync.
 * Create tries desktop GL first and OpenGL ES second, and returns a window whose context is
 * current, or null with a message. The drawable size is cached and refreshed at creation, on size
 * events and after a fullscreen switch, so the getters need no SDL call.
 */
#include "engine/platform/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace eng {
namespace {

// The text is logged even when the caller passes no error string.
void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
  Log::Error(text);
}

// Asks SDL for a GL 3.3 core context, or an ES 3.0 one when gles is set.
void RequestContext(bool gles) {
  // SDL reads these attributes when the window and context are created, so they must be set before
  // both. The reset clears what an earlier attempt left behind.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowDesc& desc, std::string* error) {
  // SDL_WasInit keeps a video subsystem that is already running from being started again.
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SetError(error, std::string("No display available: ") + SDL_GetError() +
                        " (use --headless, or set SDL_VIDEODRIVER=offscreen)");
    return nullptr;
  }
  // With no display SDL may fall back to a driver that draws nowhere; a player would see
  // nothing, so that counts as "no display" unless someone asked for that driver on purpose.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy") && !asked) {
    SetError(error, std::string("No display available (only SDL's '") + driver + "' video driver works here)");
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot reach it. From here on the destructor
  // releases whatever has been created if Create returns early.
  std::unique_ptr<Window> w(new Window());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Each attempt makes a new window, because the pixel format chosen from the attributes is fixed
  // when a window is created.
  for (bool gles : {false, true}) {
    RequestContext(gles);
    w->window_ = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  desc.width, desc.height, flags);
    if (!w->window_) continue;
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_) {
      w->gles_ = gles;
      break;
    }
    // Cleared after destroying so that the check below the loop and the destructor do not see a
    // dead window.
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
  }
  if (!w->window_ || !w->context_) {
    SetError(error, std::string("Could not open a window with OpenGL 3.3 or OpenGL ES 3.0: ") + SDL_GetError());
    return nullptr;
  }
  w->fullscreen_ = desc.fullscreen;
  // The swap interval belongs to the current context, which SDL_GL_CreateContext has just set. A
  // refusal does not fail Create; vsync_ then stays false.
  w->SetVsync(desc.vsync);
  w->RefreshDrawableSize();
  return w;
}

Window::~Window() {
  // The context goes first, while the window it was made for still exists.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
}

void Window::RefreshDrawableSize() { SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_); }

int Window::PumpEvents(const std::function<void(const SDL_Event&)>& fn) {
  int n = 0;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (ev.type == SDL_WINDOWEVENT &&
        (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED))
      RefreshDrawableSize();
    // Without a callback the queue is still drained and counted.
    if (fn) fn(ev);
    ++n;
  }
  return n;
}

int Window::Width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int Window::Height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}

bool Window::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Fullscreen switch refused: ") + SDL_GetError());
    return false;
  }
  fullscreen_ = on;
  // Refreshed at once, so the drawable size does not wait for the next PumpEvents.
  RefreshDrawableSize();
  return true;
}

bool Window::SetVsync(bool on) {
  // On refusal vsync_ keeps its old value, so Vsync() reports the last setting that was accepted.
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) return false;
  vsync_ = on;
  return true;
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

}  // namespace eng
