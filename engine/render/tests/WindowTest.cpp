// Opening a window where none can be opened: the renderer's window path starts here, and a
// machine without a display must get a clear refusal rather than an abort.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/Window.h"

namespace eng {
namespace {

// Sets (or, with null, removes) an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_.c_str(), old_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

TEST(Window, CreateWithoutADisplayReturnsNullWithAMessage) {
  // SDL's X11 driver with no X display to talk to cannot work on any machine.
  ScopedEnv driver("SDL_VIDEODRIVER", "x11"), display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  std::string err;
  std::unique_ptr<Window> w = Window::Create(WindowDesc{}, &err);
  EXPECT_EQ(w, nullptr);
  EXPECT_NE(Lower(err).find("display"), std::string::npos) << err;
  // Without somewhere to put the message it still refuses quietly.
  EXPECT_EQ(Window::Create(WindowDesc{}), nullptr);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace eng
