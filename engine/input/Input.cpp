/*
 * Turns SDL events and injected calls into one shared InputState and answers queries from it.
 * Mouse, fingers and injected touches meet in PointerChanged, which keeps the list of held
 * pointers and appends to the numbered event stream. Key and button edges are frame stamps
 * compared with the current frame number, so EndFrame ends them just by raising it. Events must
 * therefore be handled before the EndFrame of the frame that should see them.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/input/InputState.h"

namespace eng {
namespace detail {

// Built on first use, so code that runs during static initialisation can already register hooks or
// read input.
InputState& State() {
  static InputState s;
  return s;
}

namespace {
// Beyond this many events the oldest are dropped. A reader that falls further behind can tell from
// the gap in serials.
constexpr size_t kPointerHistory = 256;

Touch* FindTouchMutable(int id) {
  for (Touch& t : State().touches)
    if (t.pointerId == id) return &t;
  return nullptr;
}
}  // namespace

// Single entry for pointer changes. Down at (10, 10) adds a touch, Move to (14, 10) sets its delta
// to (4, 0), and Up removes it; each step appends one event. The touch pointer `t` points into the
// vector, so it must not be used after the erase.
void PointerChanged(int pointerId, PointerPhase phase, Vec2 pos) {
  InputState& s = State();
  Touch* t = FindTouchMutable(pointerId);
  if (phase == PointerPhase::Down) {
    if (t) {
      // A second press without release (lost event): treat it as a move of the held pointer.
      phase = PointerPhase::Move;
    } else {
      s.touches.push_back(Touch{pointerId, pos, pos, Vec2(0)});
      t = &s.touches.back();
    }
  }
  bool pressed = phase == PointerPhase::Down || phase == PointerPhase::Move;
  if (phase == PointerPhase::Move) {
    if (t) {
      // Added up, since several moves can arrive in one frame; it must come before position is
      // overwritten.
      t->delta += pos - t->position;
      t->position = pos;
    } else {
      pressed = false;  // hover (mouse without a button)
    }
  } else if (phase == PointerPhase::Up || phase == PointerPhase::Cancel) {
    if (!t) return;  // release of a pointer that is not down: nothing to report
    s.touches.erase(s.touches.begin() + (t - s.touches.data()));
  }
  // Raised before use, so LastPointerSerial equals the serial of the newest event.
  s.pointerEvents.push_back(PointerEvent{++s.pointerSerial, pointerId, phase, pos, pressed});
  while (s.pointerEvents.size() > kPointerHistory) s.pointerEvents.pop_front();
}

}  // namespace detail

using detail::State;

namespace {

// Slot 0 stands for "no such button", as SDL numbers its buttons from 1.
int MouseIndex(int button) { return button >= 1 && button <= 7 ? button : 0; }

void SetMouseButton(int button, bool down) {
  auto& s = State();
  int i = MouseIndex(button);
  if (!i) return;
  // Read before Set, so a repeated press or release in the same state sends no second pointer
  // event.
  bool was = s.mouseButtons[size_t(i)].down;
  s.mouseButtons[size_t(i)].Set(down, s.frame);
  // A captured pointer presses nothing on screen; a release still ends a press begun while free.
  if (button == SDL_BUTTON_LEFT && was != down && !(down && Input::IsCursorCaptured()))
    detail::PointerChanged(-1, down ? PointerPhase::Down : PointerPhase::Up, s.mousePos);
}

void SetMousePosition(Vec2 pos) {
  auto& s = State();
  s.mousePos = pos;
  // While captured, moves pass only if the left button's touch is still held, so a drag begun
  // while free goes on until its release. The stored position is updated either way.
  if (!Input::IsCursorCaptured() || Input::FindTouch(-1)) detail::PointerChanged(-1, PointerPhase::Move, pos);
}

// Reuses gaps: with fingers 0 and 2 down, the next one gets 1.
int FreeFingerId() {
  int id = 0;
  while (Input::FindTouch(id)) ++id;
  return id;
}

// SDL's finger ids can be any number, so each is mapped to a small id from its press to its
// release. Positions arrive as 0 to 1 of the window: 0.5 at a width of 1920 becomes 960. Moves and
// releases of unmapped fingers are ignored.
void HandleFinger(const SDL_TouchFingerEvent& f, PointerPhase phase) {
  auto& s = State();
  Vec2 pos(f.x * s.windowSize.x, f.y * s.windowSize.y);
  auto it = s.fingerIds.find(f.fingerId);
  if (phase == PointerPhase::Down) {
    if (it != s.fingerIds.end()) return;
    int id = FreeFingerId();
    s.fingerIds[f.fingerId] = id;
    detail::PointerChanged(id, phase, pos);
    return;
  }
  if (it == s.fingerIds.end()) return;
  int id = it->second;
  // The id was copied out first, because erasing invalidates the iterator.
  if (phase != PointerPhase::Move) s.fingerIds.erase(it);
  detail::PointerChanged(id, phase, pos);
}

}  // namespace

void Input::HandleEvent(const SDL_Event& e) {
  auto& s = State();
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat sends further key-downs for a held key; they are not new presses.
      if (e.key.repeat == 0) InjectKey(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // a finger SDL also reports as mouse
      s.mouseDelta += Vec2(float(e.motion.xrel), float(e.motion.yrel));
      SetMousePosition(Vec2(float(e.motion.x), float(e.motion.y)) * s.pointerScale);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // A click can come at a place no motion event reported, so the pointer moves there first and
      // the press lands in the right spot.
      if (Vec2 at = Vec2(float(e.button.x), float(e.button.y)) * s.pointerScale; at != s.mousePos)
        SetMousePosition(at);
      SetMouseButton(e.button.button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      s.wheel += Vec2(float(e.wheel.x), float(e.wheel.y));
      break;
    case SDL_FINGERDOWN: HandleFinger(e.tfinger, PointerPhase::Down); break;
    case SDL_FINGERMOTION: HandleFinger(e.tfinger, PointerPhase::Move); break;
    case SDL_FINGERUP: HandleFinger(e.tfinger, PointerPhase::Up); break;
    case SDL_TEXTINPUT: s.text += e.text.text; break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        SetWindowSize(e.window.data1, e.window.data2);
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys released while the window is away would otherwise stay held forever.
        for (size_t i = 0; i < s.keys.size(); ++i) s.keys[i].Set(false, s.frame);
      }
      break;
    default: detail::HandleGamepadEvent(e); break;
  }
}

void Input::BeginFrame() {
  // Pads are opened before the hooks run, so actions can read a new pad in the same frame.
  detail::OpenAttachedGamepads();
  RunFrameHooks();
}

void Input::RunFrameHooks() {
  // Iterating over a copy also means that a hook removed by another one still runs this time.
  auto hooks = State().hooks;  // a hook may remove itself
  for (auto& [id, fn] : hooks) fn();
}

void Input::EndFrame() {
  auto& s = State();
  // Held keys, buttons and touches stay as they are; only what belongs to the frame is dropped.
  ++s.frame;
  s.mouseDelta = Vec2(0);
  s.wheel = Vec2(0);
  s.text.clear();
  for (Touch& t : s.touches) t.delta = Vec2(0);
}

void Input::Reset() {
  auto& s = State();
  // Must come before the state is replaced, or the handles of open controllers would be lost. The
  // gamepad listener, window size and pointer scale go back to their defaults; hooks are kept.
  detail::CloseGamepads();
  auto hooks = std::move(s.hooks);
  int nextHook = s.nextHook;
  uint64_t serial = s.pointerSerial, frame = s.frame;
  s = detail::InputState{};
  // Serials and frames keep counting so readers that remember the last one seen stay right.
  s.pointerSerial = serial;
  // One frame further, so a reader that compares frame numbers sees the reset as a new frame.
  s.frame = frame + 1;
  s.hooks = std::move(hooks);
  s.nextHook = nextHook;
}

uint64_t Input::Frame() { return State().frame; }

void Input::SetWindowSize(int w, int h) {
  // Empty sizes are ignored, so finger positions keep scaling by the last usable size.
  if (w > 0 && h > 0) State().windowSize = Vec2(float(w), float(h));
}
Vec2 Input::WindowSize() { return State().windowSize; }
void Input::SetCursorCaptureWanted(bool captured) { State().captureWish = captured; }
bool Input::CursorCaptureWanted() { return State().captureWish; }
void Input::SetUiWantsPointer(bool wants) { State().uiWantsPointer = wants; }
bool Input::UiWantsPointer() { return State().uiWantsPointer; }
// The wish survives while the UI needs the pointer, so capture resumes once the UI lets go.
bool Input::IsCursorCaptured() { return State().captureWish && !State().uiWantsPointer; }

void Input::SetPointerScale(float sx, float sy) {
  if (sx > 0 && sy > 0) State().pointerScale = Vec2(sx, sy);
}

bool Input::GetKey(SDL_Scancode sc) {
  // Scancode 0 is SDL's "unknown", so a name that is not a key reads as not held.
  return sc > 0 && sc < SDL_NUM_SCANCODES && State().keys[size_t(sc)].down;
}
bool Input::GetKeyDown(SDL_Scancode sc) {
  return sc > 0 && sc < SDL_NUM_SCANCODES && State().keys[size_t(sc)].pressedFrame == State().frame;
}
bool Input::GetKeyUp(SDL_Scancode sc) {
  return sc > 0 && sc < SDL_NUM_SCANCODES && State().keys[size_t(sc)].releasedFrame == State().frame;
}

SDL_Scancode Input::ScancodeFromName(std::string_view name) {
  if (name.empty()) return SDL_SCANCODE_UNKNOWN;
  // A string_view need not end in a null character, which SDL requires, hence the copy.
  return SDL_GetScancodeFromName(std::string(name).c_str());
}

std::string Input::NameOfScancode(SDL_Scancode sc) {
  const char* n = SDL_GetScancodeName(sc);
  return n ? n : "";
}

// Finds the lowest scancode pressed this frame, not the earliest press. *which is left untouched
// when there is none.
bool Input::AnyKeyDown(SDL_Scancode* which) {
  auto& s = State();
  for (size_t i = 1; i < s.keys.size(); ++i)
    if (s.keys[i].pressedFrame == s.frame) {
      if (which) *which = SDL_Scancode(i);
      return true;
    }
  return false;
}

Vec2 Input::MousePosition() { return State().mousePos; }
Vec2 Input::MouseDelta() { return State().mouseDelta; }
Vec2 Input::MouseWheel() { return State().wheel; }
bool Input::GetMouseButton(int b) { return State().mouseButtons[size_t(MouseIndex(b))].down && MouseIndex(b); }
bool Input::GetMouseButtonDown(int b) {
  return MouseIndex(b) && State().mouseButtons[size_t(MouseIndex(b))].pressedFrame == State().frame;
}
bool Input::GetMouseButtonUp(int b) {
  return MouseIndex(b) && State().mouseButtons[size_t(MouseIndex(b))].releasedFrame == State().frame;
}

const std::vector<Touch>& Input::Touches() { return State().touches; }
// The pointer is valid only until a press or release changes the list.
const Touch* Input::FindTouch(int id) {
  for (const Touch& t : State().touches)
    if (t.pointerId == id) return &t;
  return nullptr;
}
const std::deque<PointerEvent>& Input::PointerEvents() { return State().pointerEvents; }
uint64_t Input::LastPointerSerial() { return State().pointerSerial; }

const std::string& Input::TextThisFrame() { return State().text; }
void Input::StartTextInput() {
  // The flag is set even without SDL video, so headless runs can still query it.
  State().textActive = true;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}
void Input::StopTextInput() {
  State().textActive = false;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}
bool Input::IsTextInputActive() { return State().textActive; }

void Input::SetGamepadListener(std::function<void(int, bool)> fn) { State().padListener = std::move(fn); }

void Input::InjectKey(SDL_Scancode sc, bool down) {
  if (sc <= 0 || sc >= SDL_NUM_SCANCODES) return;
  State().keys[size_t(sc)].Set(down, State().frame);
}
bool Input::InjectKey(std::string_view name, bool down) {
  SDL_Scancode sc = ScancodeFromName(name);
  if (sc == SDL_SCANCODE_UNKNOWN) return false;
  InjectKey(sc, down);
  return true;
}
// The delta keeps the full motion while the position stops at the window's edge: at x = 5, a dx of
// -20 gives delta -20 and position 0.
void Input::InjectMouseMove(float dx, float dy) {
  auto& s = State();
  s.mouseDelta += Vec2(dx, dy);
  Vec2 p = s.mousePos + Vec2(dx, dy);
  p = glm::clamp(p, Vec2(0), s.windowSize);
  SetMousePosition(p);
}
void Input::InjectMousePosition(float x, float y) { SetMousePosition(Vec2(x, y)); }
void Input::InjectMouseButton(int button, bool down) { SetMouseButton(button, down); }
void Input::InjectMouseWheel(float dx, float dy) { State().wheel += Vec2(dx, dy); }
void Input::InjectTouch(int pointerId, PointerPhase phase, Vec2 position) {
  if (pointerId < 0) return;  // -1 is the mouse's
  detail::PointerChanged(pointerId, phase, position);
}
void Input::InjectText(std::string_view utf8) { State().text += utf8; }

int Input::AddFrameHook(std::function<void()> fn) {
  auto& s = State();
  // Ids count on through Reset, so an old id never names a newer hook.
  int id = s.nextHook++;
  s.hooks[id] = std::move(fn);
  return id;
}
void Input::RemoveFrameHook(int id) { State().hooks.erase(id); }

}  // namespace eng
