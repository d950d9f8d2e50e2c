#pragma once
// A set of named input actions, updated once per frame (Input::BeginFrame runs every live map;
// Update may also be called again within a frame, e.g. after on-screen controls moved).
//
// Rebindings are stored as JSON holding only the overrides, keyed by action name and binding
// index, so a newer build with changed defaults keeps the player's choices:
//   {"version": 1, "overrides": {"Jump": {"0": "<Keyboard>/Return"}}}
// Saving goes to a caller-given writer (e.g. the settings store) or to a file written
// atomically (temporary file, then rename). Loading a file that does not parse logs an error
// and keeps the defaults.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/InputAction.h"

namespace eng {

class InputActionMap {
 public:
  explicit InputActionMap(std::string name = "Actions");
  ~InputActionMap();
  InputActionMap(const InputActionMap&) = delete;
  InputActionMap& operator=(const InputActionMap&) = delete;

  const std::string& Name() const { return name_; }
  /// Adds an action (or returns the existing one of that name); the reference stays valid for
  /// the map's life.
  InputAction& Add(const std::string& name, ActionType type);
  InputAction* Find(const std::string& name) const;
  const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions_; }

  /// Evaluates every action for the current input frame.
  void Update();

  /// The overrides as JSON (see the header comment).
  nlohmann::json SaveOverrides() const;
  /// Applies overrides from JSON after clearing the current ones. Unknown actions, bad
  /// indices and unknown paths are skipped with a warning; false when the shape is wrong.
  bool LoadOverrides(const nlohmann::json& j);
  /// Writes the overrides through `writer` (which gets the JSON text).
  void Save(const std::function<void(const std::string&)>& writer) const;
  /// Reads overrides from JSON text; false (defaults kept, error logged) when it does not parse.
  bool Load(const std::string& text);
  /// Writes the overrides to a file atomically; false when it cannot be written.
  bool SaveToFile(const std::string& path) const;
  /// Reads overrides from a file; a missing file is not an error (defaults, returns false).
  bool LoadFromFile(const std::string& path);

  /// Interactive rebinding: the next key, mouse button or gamepad button pressed (at an
  /// Update) becomes binding `index` of `action`; Escape cancels. `done` gets whether it was
  /// rebound. Only one rebinding runs at a time; a new one cancels the old.
  void StartRebind(const std::string& action, int index, std::function<void(bool)> done = {});
  bool IsRebinding() const { return rebind_.active; }
  void CancelRebind();

 private:
  bool PollRebind();

  std::string name_;
  std::vector<std::unique_ptr<InputAction>> actions_;
  int hook_ = 0;
  struct Rebind {
    bool active = false;
    std::string action;
    int index = 0;
    std::function<void(bool)> done;
  } rebind_;
};

}  // namespace eng
