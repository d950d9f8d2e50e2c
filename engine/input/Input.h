#pragma once
// Process-wide input state on the main thread: keyboard, mouse, touches, gamepads and text.
// Fed by HandleEvent (the main loop pumps SDL and hands every event here) and by the Inject*
// calls (tests and scripted runs), which go through exactly the same state changes.
//
// Frames: events that arrive before EndFrame() belong to the current input frame; the
// "this frame" edges (GetKeyDown, GetKeyUp, mouse delta, text) are kept until EndFrame().
// A key pressed and released within one frame still reads as pressed and released that frame.
// The lead's loop runs: pump events → BeginFrame() → scene.Tick() → EndFrame().
//
// Pointers: the mouse's left button is also a touch with pointer id -1; fingers get ids
// 0, 1, 2… (the lowest free one while down). Every press, move and release of a pointer is
// appended to a numbered stream that the UI reads (PointerEvents), so no press is lost even if
// several happen within one frame. SDL's own mouse state is never read: injected events do not
// update it, so we keep our own.
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class PointerPhase : uint8_t { Down, Move, Up, Cancel };

/// One change of a pointer (finger or mouse) in screen pixels, origin top-left, y down.
struct PointerEvent {
  uint64_t serial = 0;  ///< increasing over the run, never reused
  int pointerId = 0;    ///< -1 for the mouse, 0… for fingers
  PointerPhase phase = PointerPhase::Move;
  Vec2 position{0};
  bool pressed = false;  ///< the pointer is down after this event (false for hover moves)
};

/// A finger (or the mouse button) currently down.
struct Touch {
  int pointerId = 0;
  Vec2 position{0};
  Vec2 startPosition{0};
  Vec2 delta{0};  ///< movement in this input frame
};

class Input {
 public:
  /// Updates the state from one SDL event (keyboard, mouse, finger, gamepad, text, window size).
  static void HandleEvent(const SDL_Event& e);
  /// Start of a frame: opens newly attached gamepads and evaluates the input actions.
  static void BeginFrame();
  /// End of a frame: clears the per-frame edges, deltas and text.
  static void EndFrame();
  /// Back to a clean state (no keys, no pointers, no gamepads); tests call it in fixtures.
  static void Reset();
  /// Input frames ended so far (EndFrame calls).
  static uint64_t Frame();

  /// The window's size in pixels, used to turn SDL's normalised finger positions into pixels.
  static void SetWindowSize(int w, int h);
  static Vec2 WindowSize();
  /// Drawable pixels per window coordinate: SDL reports the mouse in window coordinates,
  /// which on high-DPI screens are fewer than the pixels the UI lays out in.
  static void SetPointerScale(float sx, float sy);

  // --- pointer capture (mouse look) ---
  // The pointer is captured (hidden, relative motion, clicks act on the world) while the
  // player wants it so and no screen or popup needs it free. While captured, the mouse is not
  // a pointer for the UI: its presses and moves stay out of PointerEvents. The window loop
  // applies the state to the system pointer; headless runs keep the state alone.
  static void SetCursorCaptureWanted(bool captured);
  static bool CursorCaptureWanted();
  /// Set each frame by the screens: true while one that needs the pointer is open.
  static void SetUiWantsPointer(bool wants);
  static bool UiWantsPointer();
  static bool IsCursorCaptured();

  // --- keyboard (scancodes: physical keys; names are SDL's, such as "W", "Space", "Left Ctrl") ---
  static bool GetKey(SDL_Scancode sc);
  static bool GetKeyDown(SDL_Scancode sc);
  static bool GetKeyUp(SDL_Scancode sc);
  static bool GetKey(std::string_view name) { return GetKey(ScancodeFromName(name)); }
  static bool GetKeyDown(std::string_view name) { return GetKeyDown(ScancodeFromName(name)); }
  static bool GetKeyUp(std::string_view name) { return GetKeyUp(ScancodeFromName(name)); }
  /// By key code (the layout's character), mapped to the scancode of the current layout.
  static bool GetKeyCode(SDL_Keycode key) { return GetKey(SDL_GetScancodeFromKey(key)); }
  /// SDL's scancode for a key name (case-insensitive), or SDL_SCANCODE_UNKNOWN.
  static SDL_Scancode ScancodeFromName(std::string_view name);
  /// SDL's name of a scancode ("Left Ctrl"); empty for unknown.
  static std::string NameOfScancode(SDL_Scancode sc);
  /// True when any key went down this frame; *which gets the first one.
  static bool AnyKeyDown(SDL_Scancode* which = nullptr);

  // --- mouse (buttons are SDL_BUTTON_LEFT, _MIDDLE, _RIGHT…) ---
  static Vec2 MousePosition();
  /// Relative motion in this frame (from motion events, also when the cursor is captured).
  static Vec2 MouseDelta();
  static Vec2 MouseWheel();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  // --- touches and pointers ---
  /// Pointers currently down (fingers and the mouse's left button), in the order pressed.
  static const std::vector<Touch>& Touches();
  static const Touch* FindTouch(int pointerId);
  /// The recent pointer events (bounded history), oldest first.
  static const std::deque<PointerEvent>& PointerEvents();
  static uint64_t LastPointerSerial();

  // --- text ---
  /// UTF-8 text typed in this frame.
  static const std::string& TextThisFrame();
  /// Asks SDL to deliver text events (shows the on-screen keyboard on phones).
  static void StartTextInput();
  static void StopTextInput();
  static bool IsTextInputActive();

  // --- gamepads (pad index 0… in connection order; buttons and axes are SDL's) ---
  static int GamepadCount();
  static bool GetGamepadButton(SDL_GameControllerButton b, int pad = 0);
  static bool GetGamepadButtonDown(SDL_GameControllerButton b, int pad = 0);
  static bool GetGamepadButtonUp(SDL_GameControllerButton b, int pad = 0);
  /// Axis value in [-1, 1] (triggers in [0, 1]) after a radial dead zone of 0.15 on sticks.
  static float GetGamepadAxis(SDL_GameControllerAxis a, int pad = 0);
  /// Adds mappings from a gamecontrollerdb.txt; returns how many were added (-1: unreadable).
  static int LoadGamepadMappings(const std::string& path);
  /// Called on the main thread when a gamepad connects (true) or disconnects (false).
  static void SetGamepadListener(std::function<void(int pad, bool connected)> fn);

  // --- injection (tests, scripts): the same state changes as the matching SDL events ---
  static void InjectKey(SDL_Scancode sc, bool down);
  /// False (and nothing done) when the name is not a key.
  static bool InjectKey(std::string_view name, bool down);
  static void InjectMouseMove(float dx, float dy);
  static void InjectMousePosition(float x, float y);
  static void InjectMouseButton(int button, bool down);
  static void InjectMouseWheel(float dx, float dy);
  /// A finger event at screen pixels; pointerId >= 0.
  static void InjectTouch(int pointerId, PointerPhase phase, Vec2 position);
  static void InjectText(std::string_view utf8);
  /// Drives pad `pad` (a virtual pad is made when none is connected at that index).
  static void InjectGamepadButton(SDL_GameControllerButton b, bool down, int pad = 0);
  static void InjectGamepadAxis(SDL_GameControllerAxis a, float value, int pad = 0);

  /// Runs the frame hooks again (the UI calls it after routing pointers, so actions bound to
  /// on-screen controls see them in the same frame).
  static void RunFrameHooks();
  /// Hooks run at BeginFrame (the input actions register here); returns an id.
  static int AddFrameHook(std::function<void()> fn);
  static void RemoveFrameHook(int id);
};

}  // namespace eng
