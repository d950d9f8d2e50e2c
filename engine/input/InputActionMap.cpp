/*
 * Runs a set of named actions once per input frame and carries their binding overrides to and from
 * JSON. The constructor registers a frame hook that calls Update, which offers the frame to a
 * running rebinding before it evaluates the actions. Rebinding and loading both end in the
 * action's SetBindingOverride, so a path is checked the same way from either source. Actions and
 * their bindings must be added before loading, since stored entries are matched to existing ones
 * by name and index.
 */
#include "engine/input/InputActionMap.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace eng {

// The hook captures a raw this; it stays valid because the class cannot be copied and the
// destructor removes the hook.
InputActionMap::InputActionMap(std::string name) : name_(std::move(name)) {
  hook_ = Input::AddFrameHook([this] { Update(); });
}

InputActionMap::~InputActionMap() { Input::RemoveFrameHook(hook_); }

InputAction& InputActionMap::Add(const std::string& name, ActionType type) {
  // For a name already present, `type` is ignored and the action keeps its first type.
  if (InputAction* a = Find(name)) return *a;
  actions_.push_back(std::make_unique<InputAction>(name, type));
  return *actions_.back();
}

InputAction* InputActionMap::Find(const std::string& name) const {
  for (auto& a : actions_)
    if (a->Name() == name) return a.get();
  return nullptr;
}

void InputActionMap::Update() {
  if (rebind_.active && PollRebind()) return;  // the press that rebinds does not also act
  uint64_t f = Input::Frame();
  for (auto& a : actions_) a->Update(f);
}

nlohmann::json InputActionMap::SaveOverrides() const {
  nlohmann::json over = nlohmann::json::object();
  for (auto& a : actions_) {
    nlohmann::json one = nlohmann::json::object();
    for (size_t i = 0; i < a->Bindings().size(); ++i)
      if (!a->Bindings()[i].overridePath.empty()) one[std::to_string(i)] = a->Bindings()[i].overridePath;
    if (!one.empty()) over[a->Name()] = one;
  }
  return {{"version", 1}, {"overrides", over}};
}

bool InputActionMap::LoadOverrides(const nlohmann::json& j) {
  // Checked before anything is cleared, so refused data leaves the current overrides in place.
  if (!j.is_object() || !j.contains("overrides") || !j["overrides"].is_object()) {
    Log::Error("input: " + name_ + ": bindings data has no overrides object");
    return false;
  }
  for (auto& a : actions_) a->ClearBindingOverrides();
  for (auto& [actionName, entries] : j["overrides"].items()) {
    InputAction* a = Find(actionName);
    if (!a || !entries.is_object()) {
      Log::Warning("input: " + name_ + ": stored binding for unknown action " + actionName);
      continue;
    }
    for (auto& [key, path] : entries.items()) {
      // A key that is not a number makes stoi throw and leaves -1, which SetBindingOverride
      // refuses as a bad index.
      int index = -1;
      try {
        index = std::stoi(key);
      } catch (...) {
      }
      if (!path.is_string() || !a->SetBindingOverride(index, path.get<std::string>()))
        Log::Warning("input: " + name_ + ": stored binding " + actionName + "[" + key + "] skipped");
    }
  }
  return true;
}

void InputActionMap::Save(const std::function<void(const std::string&)>& writer) const {
  if (writer) writer(SaveOverrides().dump(2));
}

bool InputActionMap::Load(const std::string& text) {
  // The false argument turns off exceptions; a syntax error gives a discarded value instead.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    Log::Error("input: " + name_ + ": stored bindings do not parse; defaults kept");
    return false;
  }
  return LoadOverrides(j);
}

bool InputActionMap::SaveToFile(const std::string& path) const {
  std::string tmp = path + ".tmp";
  std::string text = SaveOverrides().dump(2);
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    Log::Error("input: cannot write " + tmp);
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // `&& ok` comes last so that each step runs even after a failure and the file is still closed.
  // The fsync must precede the rename, or the new name could point at data not yet on disk.
  ok = std::fflush(f) == 0 && ok;
  ok = fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  // Only a complete file replaces the previous one.
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    Log::Error("input: cannot write " + path);
    return false;
  }
  return true;
}

bool InputActionMap::LoadFromFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::stringstream ss;
  ss << f.rdbuf();
  return Load(ss.str());
}

void InputActionMap::StartRebind(const std::string& action, int index, std::function<void(bool)> done) {
  // Runs before the arguments are checked, so even a request with a bad index ends the rebinding
  // in progress.
  CancelRebind();
  InputAction* a = Find(action);
  if (!a || index < 0 || size_t(index) >= a->Bindings().size()) {
    if (done) done(false);
    return;
  }
  rebind_ = Rebind{true, action, index, std::move(done)};
}

void InputActionMap::CancelRebind() {
  if (!rebind_.active) return;
  // Moved out and the state reset before the call, so that `done` may itself start a new rebinding
  // without it being wiped afterwards.
  auto done = std::move(rebind_.done);
  rebind_ = Rebind{};
  if (done) done(false);
}

bool InputActionMap::PollRebind() {
  std::string path;
  SDL_Scancode sc;
  if (Input::AnyKeyDown(&sc)) {
    if (sc == SDL_SCANCODE_ESCAPE) {
      CancelRebind();
      return true;
    }
    path = "<Keyboard>/" + Input::NameOfScancode(sc);
  } else {
    static const std::pair<int, const char*> mouse[] = {
        {SDL_BUTTON_LEFT, "leftButton"}, {SDL_BUTTON_RIGHT, "rightButton"}, {SDL_BUTTON_MIDDLE, "middleButton"}};
    for (auto [b, n] : mouse)
      if (path.empty() && Input::GetMouseButtonDown(b)) path = std::string("<Mouse>/") + n;
    for (int b = 0; path.empty() && b < SDL_CONTROLLER_BUTTON_MAX; ++b)
      if (Input::GetGamepadButtonDown(SDL_GameControllerButton(b)))
        path = std::string("<Gamepad>/") + SDL_GameControllerGetStringForButton(SDL_GameControllerButton(b));
  }
  // Nothing was pressed: the rebinding stays active and Update goes on to evaluate the actions.
  if (path.empty()) return false;
  InputAction* a = Find(rebind_.action);
  bool ok = a && a->SetBindingOverride(rebind_.index, path);
  auto done = std::move(rebind_.done);
  rebind_ = Rebind{};
  if (done) done(ok);
  return true;
}

}  // namespace eng
