// Gamepads through SDL's GameController layer: built-in mappings plus a gamecontrollerdb.txt,
// connect and disconnect events, button edges and axes normalised to [-1, 1].
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"

namespace eng {
namespace detail {
namespace {

// Compared with the length of the stick's x and y together, not with each axis alone.
constexpr float kStickDeadZone = 0.15f;

// Most SDL gamepad events name a pad by instance id, while callers use its position in the list.
// Positions shift when an earlier pad is removed, so look the id up anew for each event.
int PadIndexOfInstance(SDL_JoystickID id) {
  auto& pads = State().pads;
  for (size_t i = 0; i < pads.size(); ++i)
    if (pads[i].instance == id) return int(i);
  return -1;
}

// Both the scan in BeginFrame and SDL's added event lead here, so the same pad can arrive
// repeatedly. The instance id check drops repeats before a second controller is opened.
void OpenDevice(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (PadIndexOfInstance(id) >= 0) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    Log::Warning(std::string("input: cannot open gamepad: ") + SDL_GetError());
    return;
  }
  Gamepad pad;
  pad.instance = id;
  pad.controller = c;
  // The pad joins the list before the listener runs, so a listener can already query the index it
  // is given.
  State().pads.push_back(pad);
  const char* name = SDL_GameControllerName(c);
  Log::Info(std::string("input: gamepad connected: ") + (name ? name : "unnamed"));
  if (State().padListener) State().padListener(int(State().pads.size()) - 1, true);
}

// The raw range is -32768 to 32767, so each side has its own divisor and both ends reach exactly 1
// in size: -16384 gives -0.5. Triggers have no negative side and are cut at 0.
float Normalise(SDL_GameControllerAxis a, Sint16 raw) {
  float v = raw < 0 ? raw / 32768.f : raw / 32767.f;
  if (a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return v < 0 ? 0 : v;
  return v;
}

}  // namespace

void OpenAttachedGamepads() {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  // Devices present at start-up come as CONTROLLERDEVICEADDED too, but only once the
  // subsystem is up; scanning here keeps pads that were plugged before that.
  int n = SDL_NumJoysticks();
  for (int i = 0; i < n; ++i) OpenDevice(i);
}

void CloseGamepads() {
  // Pads made for injection have no SDL controller to close.
  for (Gamepad& p : State().pads)
    if (p.controller) SDL_GameControllerClose(p.controller);
  State().pads.clear();
}

void HandleGamepadEvent(const SDL_Event& e) {
  auto& s = State();
  switch (e.type) {
    // Here `which` is a device index; in the removed, button and axis events it is an instance id.
    case SDL_CONTROLLERDEVICEADDED: OpenDevice(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      int i = PadIndexOfInstance(e.cdevice.which);
      if (i < 0) break;
      if (s.pads[size_t(i)].controller) SDL_GameControllerClose(s.pads[size_t(i)].controller);
      // Later pads move down one place: with pads 0, 1 and 2, removing 1 turns the old 2 into 1.
      // The listener is called after that and gets the index the pad used to have.
      s.pads.erase(s.pads.begin() + i);
      Log::Info("input: gamepad disconnected");
      if (s.padListener) s.padListener(i, false);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      int i = PadIndexOfInstance(e.cbutton.which);
      if (i >= 0 && e.cbutton.button < SDL_CONTROLLER_BUTTON_MAX)
        s.pads[size_t(i)].buttons[e.cbutton.button].Set(e.type == SDL_CONTROLLERBUTTONDOWN, s.frame);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      int i = PadIndexOfInstance(e.caxis.which);
      if (i >= 0 && e.caxis.axis < SDL_CONTROLLER_AXIS_MAX)
        s.pads[size_t(i)].axes[e.caxis.axis] = Normalise(SDL_GameControllerAxis(e.caxis.axis), e.caxis.value);
      break;
    }
    default: break;
  }
}

}  // namespace detail

using detail::State;

namespace {
// Null for a pad that is not there, which the queries turn into false or 0. The sign is tested
// first because a negative index cast to size_t would become huge.
const detail::Gamepad* Pad(int pad) {
  auto& pads = State().pads;
  return pad >= 0 && size_t(pad) < pads.size() ? &pads[size_t(pad)] : nullptr;
}
// Fills the list up to the index: injecting into pad 2 with none connected creates pads 0, 1 and
// 2. A negative index means pad 0. The reference holds only until the list next changes.
detail::Gamepad& PadForInjection(int pad) {
  auto& pads = State().pads;
  while (pads.size() <= size_t(pad < 0 ? 0 : pad)) pads.push_back(detail::Gamepad{});
  return pads[size_t(pad < 0 ? 0 : pad)];
}
bool ValidButton(SDL_GameControllerButton b) { return b >= 0 && b < SDL_CONTROLLER_BUTTON_MAX; }
bool ValidAxis(SDL_GameControllerAxis a) { return a >= 0 && a < SDL_CONTROLLER_AXIS_MAX; }
}  // namespace

int Input::GamepadCount() { return int(State().pads.size()); }

bool Input::GetGamepadButton(SDL_GameControllerButton b, int pad) {
  const auto* p = Pad(pad);
  return p && ValidButton(b) && p->buttons[size_t(b)].down;
}
bool Input::GetGamepadButtonDown(SDL_GameControllerButton b, int pad) {
  const auto* p = Pad(pad);
  // The edge is a frame stamp, so it reads true for the whole frame and lapses when EndFrame
  // raises the frame number.
  return p && ValidButton(b) && p->buttons[size_t(b)].pressedFrame == State().frame;
}
bool Input::GetGamepadButtonUp(SDL_GameControllerButton b, int pad) {
  const auto* p = Pad(pad);
  return p && ValidButton(b) && p->buttons[size_t(b)].releasedFrame == State().frame;
}

float Input::GetGamepadAxis(SDL_GameControllerAxis a, int pad) {
  const auto* p = Pad(pad);
  if (!p || !ValidAxis(a)) return 0;
  if (a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return p->axes[size_t(a)];
  // Radial dead zone over the stick's two axes, rescaled so output starts at 0 past it.
  bool left = a == SDL_CONTROLLER_AXIS_LEFTX || a == SDL_CONTROLLER_AXIS_LEFTY;
  // Both axes are read although one is returned, because the dead zone depends on the stick's
  // length. A small x therefore still counts while y is pushed far.
  Vec2 v(p->axes[left ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX],
         p->axes[left ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY]);
  float len = glm::length(v);
  // A centred stick also leaves here, so the division by len below never meets zero.
  if (len <= detail::kStickDeadZone) return 0;
  // For (0.3, 0.4) the length is 0.5 and scaled is 0.35 / 0.85 = 0.41, giving about (0.25, 0.33).
  // The cap matters in corners: (1, 1) has length 1.41 and comes out as (0.71, 0.71).
  float scaled = std::min(1.f, (len - detail::kStickDeadZone) / (1 - detail::kStickDeadZone));
  Vec2 out = v / len * scaled;
  return (a == SDL_CONTROLLER_AXIS_LEFTX || a == SDL_CONTROLLER_AXIS_RIGHTX) ? out.x : out.y;
}

int Input::LoadGamepadMappings(const std::string& path) {
  std::ifstream f(path);
  if (!f) return -1;
  int added = 0;
  std::string line;
  while (std::getline(f, line)) {
    if (line.empty() || line[0] == '#') continue;
    int r = SDL_GameControllerAddMapping(line.c_str());
    // SDL returns 1 for a new mapping and 0 for an updated one, so both count; -1 is a line it
    // rejected.
    if (r >= 0) ++added;
  }
  Log::Info("input: " + std::to_string(added) + " gamepad mappings from " + path);
  return added;
}

void Input::InjectGamepadButton(SDL_GameControllerButton b, bool down, int pad) {
  // Checked before PadForInjection, so an invalid button does not create a virtual pad.
  if (!ValidButton(b)) return;
  PadForInjection(pad).buttons[size_t(b)].Set(down, State().frame);
}
void Input::InjectGamepadAxis(SDL_GameControllerAxis a, float value, int pad) {
  if (!ValidAxis(a)) return;
  PadForInjection(pad).axes[size_t(a)] = std::clamp(value, -1.f, 1.f);
}

}  // namespace eng
