// Scripted input: taps, holds, touches and drags go through the UI's event system exactly as a
// finger would; keys and the mouse through the input layer's injection.
#include <cmath>
#include "core/script/ScriptCommands.h"
#include <cstdlib>
#include <map>

#include "core/script/ScriptRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace {

using Args = ScriptRunner::Args;

// The whole text has to be a finite number: "12.5" passes, while "12px", "inf" and empty text give
// nothing.
std::optional<float> Num(const std::string& s) {
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  if (s.empty() || *end || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Null when no scene is active. Commands ask for it at each use rather than keep it across frames.
eng::ui::UiSystem* Ui() {
  eng::Scene* s = eng::SceneManager::ActiveScene();
  return s ? &s->System<eng::ui::UiSystem>() : nullptr;
}

// Seconds are checked against kScriptMaxSeconds before they get here, so the count fits an int.
int Frames(double seconds) { return std::max(1, int(std::lround(seconds * 60.0))); }

// Fingers kept down by `press`, by widget name, until `release`.
std::map<std::string, int>& HeldFingers() {
  // Lives as long as the process, so a finger still held when a script ends stays listed for the
  // next one.
  static std::map<std::string, int> held;
  return held;
}

}  // namespace

// Each command checks its arguments, hands over the input and then lets frames run, so the game
// can process it before the next script line. Malformed calls give Error; a widget that cannot be
// used gives Fail.
void RegisterInputScriptCommands() {
  ScriptRunner::RegisterQuery("pointer", 0, [](const Args&) -> std::optional<std::string> {
    return std::string(eng::Input::IsCursorCaptured() ? "captured" : "free");
  });
  // Where a tap on the widget lands, in screen pixels ("x,y"), for drivers that click it with
  // the system's own pointer; "none" when there is no such widget.
  ScriptRunner::RegisterQuery("widget", 1, [](const Args& a) -> std::optional<std::string> {
    eng::Vec2 p;
    auto* ui = Ui();
    if (!ui || !ui->WidgetPoint(a[0], &p)) return std::string("none");
    // Rounded to whole pixels: a point at 100.6, 49.5 gives "101,50".
    return std::to_string(int(std::lround(p.x))) + "," + std::to_string(int(std::lround(p.y)));
  });
  ScriptRunner::RegisterCommand("tap", [](ScriptRunner& r, const Args& a) {
    if (a.size() != 1) return ScriptStatus::Error("tap takes a widget name");
    auto* ui = Ui();
    if (!ui || !ui->Tap(a[0])) return ScriptStatus::Fail("no active, interactable widget named " + a[0]);
    r.RunFrames(1);
    return ScriptStatus::Ok();
  });
  ScriptRunner::RegisterCommand("hold", [](ScriptRunner& r, const Args& a) {
    if (a.size() != 2) return ScriptStatus::Error("hold takes NAME SECONDS");
    auto s = ScriptSeconds(a[1]);
    if (!s) return ScriptStatus::Error("bad seconds '" + a[1] + "'");
    auto* ui = Ui();
    // -1 covers both a missing scene and, like any negative id, a press the UI refused.
    int id = ui ? ui->Press(a[0]) : -1;
    if (id < 0) return ScriptStatus::Fail("no active, interactable widget named " + a[0]);
    // Seconds become frames at 60 per second, at least one: 0.5 gives 30 and 0 still gives 1.
    r.RunFrames(Frames(*s));
    // The active scene may have changed during those frames, so the UI is looked up again instead
    // of reusing the earlier pointer.
    if (auto* u = Ui()) u->Release(id);
    r.RunFrames(1);
    return ScriptStatus::Ok();
  });
  ScriptRunner::RegisterCommand("press", [](ScriptRunner& r, const Args& a) {
    if (a.size() != 1) return ScriptStatus::Error("press takes a widget name");
    // A second press would overwrite the stored finger id, and "release" could then no longer
    // reach the first finger.
    if (HeldFingers().count(a[0])) return ScriptStatus::Error(a[0] + " is already pressed");
    auto* ui = Ui();
    int id = ui ? ui->Press(a[0]) : -1;
    if (id < 0) return ScriptStatus::Fail("no active, interactable widget named " + a[0]);
    HeldFingers()[a[0]] = id;
    r.RunFrames(1);
    return ScriptStatus::Ok();
  });
  ScriptRunner::RegisterCommand("release", [](ScriptRunner& r, const Args& a) {
    if (a.size() != 1) return ScriptStatus::Error("release takes a widget name");
    auto it = HeldFingers().find(a[0]);
    if (it == HeldFingers().end()) return ScriptStatus::Error(a[0] + " is not pressed");
    // Without a scene there is nothing to release, but the entry is still erased so that the name
    // can be pressed again.
    if (auto* ui = Ui()) ui->Release(it->second);
    HeldFingers().erase(it);
    r.RunFrames(1);
    return ScriptStatus::Ok();
  });
  ScriptRunner::RegisterCommand("touch", [](ScriptRunner& r, const Args& a) {
    // With a wrong argument count both stay empty, so one test below catches that and bad numbers
    // alike.
    auto x = a.size() == 2 ? Num(a[0]) : std::nullopt, y = a.size() == 2 ? Num(a[1]) : std::nullopt;
    if (!x || !y) return ScriptStatus::Error("touch takes X Y");
    if (auto* ui = Ui()) ui->Touch({*x, *y});
    r.RunFrames(1);
    return ScriptStatus::Ok();
  });
  ScriptRunner::RegisterCommand("drag", [](ScriptRunner& r, const Args& a) {
    if (a.size() != 5) return ScriptStatus::Error("drag takes X1 Y1 X2 Y2 SECONDS");
    float v[5];
    // Only the four coordinates are read here; they may be negative, while the seconds have a
    // range of their own and go through ScriptSeconds.
    for (int i = 0; i < 4; ++i) {
      auto n = Num(a[i]);
      if (!n) return ScriptStatus::Error("bad number '" + a[i] + "'");
      v[i] = *n;
    }
    auto seconds = ScriptSeconds(a[4]);
    if (!seconds) return ScriptStatus::Error("bad seconds '" + a[4] + "'");
    v[4] = float(*seconds);
    auto* ui = Ui();
    if (!ui) return ScriptStatus::Fail("no scene");
    ui->Drag({v[0], v[1]}, {v[2], v[3]}, v[4]);
    // Waits until the drag ends or the scene goes, with ten frames to spare: a 2 second drag gets
    // at most 130 frames. Running out of them is not reported as a failure.
    r.RunUntil([] { return !Ui() || !Ui()->IsScriptedDragRunning(); }, Frames(v[4]) + 10);
    return ScriptStatus::Ok();
  });
  // Text typed into the focused field, as the keyboard's text events deliver it.
  ScriptRunner::RegisterCommand("type", [](ScriptRunner& r, const Args& a) {
    if (a.size() != 1) return ScriptStatus::Error("type takes one TEXT (quote text with spaces)");
    eng::Input::InjectText(a[0]);
    r.RunFrames(1);
    return ScriptStatus::Ok();
  });
  ScriptRunner::RegisterCommand("key", [](ScriptRunner& r, const Args& a) {
    if (a.size() != 2) return ScriptStatus::Error("key takes KEY down|up|press");
    const std::string& how = a[1];
    if (how != "down" && how != "up" && how != "press") return ScriptStatus::Error("key takes down, up or press");
    // The key goes down, one frame sees it held, then it goes up; the frame after this branch sees
    // the release. Without the frame in between, both changes would arrive in the same frame.
    if (how == "press") {
      if (!eng::Input::InjectKey(a[0], true)) return ScriptStatus::Error("unknown key '" + a[0] + "'");
      r.RunFrames(1);
      // The result needs no check, since the call above has already accepted this key name.
      eng::Input::InjectKey(a[0], false);
    } else if (!eng::Input::InjectKey(a[0], how == "down")) {
      return ScriptStatus::Error("unknown key '" + a[0] + "'");
    }
    r.RunFrames(1);
    return ScriptStatus::Ok();
  });
  ScriptRunner::RegisterCommand("mouse-move", [](ScriptRunner& r, const Args& a) {
    auto dx = a.size() == 2 ? Num(a[0]) : std::nullopt, dy = a.size() == 2 ? Num(a[1]) : std::nullopt;
    if (!dx || !dy) return ScriptStatus::Error("mouse-move takes DX DY");
    eng::Input::InjectMouseMove(*dx, *dy);
    r.RunFrames(1);
    return ScriptStatus::Ok();
  });
  ScriptRunner::RegisterCommand("gamepad-axis", [](ScriptRunner& r, const Args& a) {
    auto v = a.size() == 2 ? Num(a[1]) : std::nullopt;
    if (!v) return ScriptStatus::Error("gamepad-axis takes AXIS VALUE");
    // Axis names are SDL's own, such as "leftx" or "righttrigger".
    SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(a[0].c_str());
    if (axis == SDL_CONTROLLER_AXIS_INVALID) return ScriptStatus::Error("unknown gamepad axis '" + a[0] + "'");
    eng::Input::InjectGamepadAxis(axis, *v);
    r.RunFrames(1);
    return ScriptStatus::Ok();
  });
  ScriptRunner::RegisterCommand("mouse-button", [](ScriptRunner& r, const Args& a) {
    if (a.size() != 2 || (a[1] != "down" && a[1] != "up")) return ScriptStatus::Error("mouse-button takes LEFT|RIGHT|MIDDLE down|up");
    // The numbers match SDL's button indices, where 2 is the middle button and 3 the right; 0
    // marks an unknown name.
    int button = a[0] == "LEFT" ? 1 : a[0] == "MIDDLE" ? 2 : a[0] == "RIGHT" ? 3 : 0;
    if (!button) return ScriptStatus::Error("unknown mouse button '" + a[0] + "'");
    eng::Input::InjectMouseButton(button, a[1] == "down");
    r.RunFrames(1);
    return ScriptStatus::Ok();
  });
}
