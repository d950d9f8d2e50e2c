/*
 * Opens Mesa's surfaceless EGL display and makes a GL context on it that needs no window. Create
 * checks for the platform, initialises the display, then tries desktop GL and after it GLES,
 * keeping the first context that can also be made current. Each failure on the way returns null
 * with a logged message. The object owns its context but not the display.
 */
#include "engine/platform/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Reads eglGetError, which also resets it, so call this before any other EGL call replaces the
// code of the one that failed.
bool Fail(std::string* error, const std::string& text) {
  std::string msg = text + " (EGL error 0x" + [] {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04x", unsigned(eglGetError()));
    return std::string(buf);
  }() + ")";
  if (error) *error = msg;
  Log::Error(msg);
  return false;
}

// Matches whole names in the space-separated list. A plain substring search would find "EGL_EXT_a"
// inside "EGL_EXT_ab"; here the character after the match is 'b', so the search moves on. A null
// list has no extensions.
bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  size_t n = std::strlen(name);
  for (const char* p = list; (p = std::strstr(p, name)); p += n)
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string* error) {
  // The EXT entry point, not EGL 1.5's eglGetPlatformDisplay: the GL loader aborts on the latter.
  const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  // Checked before the entry point is looked up, since eglGetProcAddress may return a non-null
  // pointer for a function the implementation does not support.
  if (!HasExtension(clientExt, "EGL_MESA_platform_surfaceless")) {
    Fail(error, "EGL has no surfaceless platform: off-screen rendering is unavailable");
    return nullptr;
  }
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    Fail(error, "EGL lacks eglGetPlatformDisplayEXT");
    return nullptr;
  }
  EGLDisplay dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, &major, &minor)) {
    Fail(error, "Could not open the surfaceless EGL display");
    return nullptr;
  }
  // If every attempt below fails, this object is destroyed with a null context_, and its
  // destructor makes no EGL call.
  std::unique_ptr<OffscreenContext> ctx(new OffscreenContext());
  ctx->display_ = dpy;

  // Desktop core GL first; GLES 3 as the fallback (and the path phones take).
  struct Attempt {
    EGLenum api;
    EGLint renderable;
    // EGL reads name and value pairs up to EGL_NONE: the desktop list uses 7 entries, the GLES one
    // 3, and what follows is ignored.
    EGLint attribs[9];
    bool gles;
  };
  const Attempt attempts[] = {
      {EGL_OPENGL_API, EGL_OPENGL_BIT,
       {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE},
       false},
      {EGL_OPENGL_ES_API, EGL_OPENGL_ES3_BIT, {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE}, true},
  };
  for (const Attempt& a : attempts) {
    const EGLint cfgAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, a.renderable,
                                 EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
    EGLConfig cfg = nullptr;
    EGLint count = 0;
    // Surfaceless contexts need no config; pick one anyway when offered, for compatibility.
    if (!eglChooseConfig(dpy, cfgAttribs, &cfg, 1, &count) || count < 1) cfg = EGL_NO_CONFIG_KHR;
    // Must come before eglCreateContext, which creates a context for the API currently bound on
    // this thread.
    if (!eglBindAPI(a.api)) continue;
    EGLContext c = eglCreateContext(dpy, cfg, EGL_NO_CONTEXT, a.attribs);
    if (c == EGL_NO_CONTEXT) continue;
    if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, c)) {
      // Some drivers create a context but refuse it without a surface; it is destroyed here so
      // that the next attempt starts without a leak.
      eglDestroyContext(dpy, c);
      continue;
    }
    ctx->context_ = c;
    ctx->gles_ = a.gles;
    return ctx;
  }
  Fail(error, "EGL could not make a GL 3.3 core or GLES 3 context");
  return nullptr;
}

OffscreenContext::~OffscreenContext() {
  EGLDisplay dpy = static_cast<EGLDisplay>(display_);
  if (!dpy) return;
  if (context_) {
    // A context current on this thread is released first, because EGL puts off destroying a
    // context while it is still current.
    if (eglGetCurrentContext() == static_cast<EGLContext>(context_))
      eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(dpy, static_cast<EGLContext>(context_));
  }
  // The display is not terminated: other contexts of the process may share it.
}

// Binds no draw or read surface, so drawing needs a framebuffer object bound. EGL refuses the call
// while the context is current on another thread.
bool OffscreenContext::MakeCurrent() {
  return eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                        static_cast<EGLContext>(context_)) == EGL_TRUE;
}

}  // namespace eng
