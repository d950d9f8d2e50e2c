#pragma once
// Internal: the state behind Input, shared by Input.cpp and Gamepads.cpp. Not for other modules.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace eng::detail {

/// Down flag plus the input frames of the last press and release, so a press and release
/// inside one frame still shows both edges.
struct ButtonState {
  bool down = false;
  uint64_t pressedFrame = UINT64_MAX;
  uint64_t releasedFrame = UINT64_MAX;
  void Set(bool d, uint64_t frame) {
    if (d == down) return;
    down = d;
    (d ? pressedFrame : releasedFrame) = frame;
  }
};

struct Gamepad {
  SDL_JoystickID instance = -1;  ///< -1 for a virtual (injected) pad
  SDL_GameController* controller = nullptr;
  std::array<ButtonState, SDL_CONTROLLER_BUTTON_MAX> buttons{};
  std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
};

struct InputState {
  uint64_t frame = 0;
  Vec2 windowSize{1280, 720};
  Vec2 pointerScale{1, 1};
  bool captureWish = false;     ///< the player wants the pointer captured (Escape toggles)
  bool uiWantsPointer = false;  ///< an open screen or popup needs the pointer free  ///< drawable pixels per window coordinate (high-DPI)
  std::array<ButtonState, SDL_NUM_SCANCODES> keys{};
  std::array<ButtonState, 8> mouseButtons{};
  Vec2 mousePos{0}, mouseDelta{0}, wheel{0};
  std::vector<Touch> touches;
  std::map<SDL_FingerID, int> fingerIds;  // SDL finger → our pointer id
  std::deque<PointerEvent> pointerEvents;
  uint64_t pointerSerial = 0;
  std::string text;
  bool textActive = false;
  std::vector<Gamepad> pads;
  std::function<void(int, bool)> padListener;
  std::map<int, std::function<void()>> hooks;
  int nextHook = 1;
};

InputState& State();
void PointerChanged(int pointerId, PointerPhase phase, Vec2 pos);
void HandleGamepadEvent(const SDL_Event& e);
void OpenAttachedGamepads();
void CloseGamepads();

}  // namespace eng::detail
