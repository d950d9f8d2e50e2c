#pragma once
// A named input action: a value (button, axis or 2-D vector) read from any of its bindings,
// with phases and listeners.
//
// Phases, evaluated once per Update (Input::BeginFrame runs it for every map):
//  - Button: at rest → pressed (magnitude >= 0.5): Started, then Performed; pressed → rest:
//    Canceled.
//  - Axis and Vector2: rest → non-zero: Started, then Performed; any later change while
//    non-zero: Performed; back to zero: Canceled.
// Phase() reads Performed while actuated, Canceled in the update that ended it, else Waiting.
// Bindings are control paths (InputBinding.h) or composites: four keys making a vector
// (up/down/left/right) or two making an axis (negative/positive). Each part of a composite is
// a binding of its own, with its own index, so each can be rebound.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputBinding.h"

namespace eng {

enum class ActionType : uint8_t { Button, Axis, Vector2 };
enum class ActionPhase : uint8_t { Waiting, Started, Performed, Canceled };

/// Which part of a composite a binding is.
enum class CompositePart : uint8_t { None, Up, Down, Left, Right, Negative, Positive };

struct InputBinding {
  std::string path;          ///< the authored path
  std::string overridePath;  ///< a run-time rebinding; empty for none
  int composite = -1;        ///< bindings sharing a number form one composite; -1 alone
  CompositePart part = CompositePart::None;
  std::optional<ControlPath> control;  ///< parsed effective path (nothing when invalid)
  const std::string& Effective() const { return overridePath.empty() ? path : overridePath; }
};

class InputAction {
 public:
  using Listener = std::function<void(const InputAction&)>;

  InputAction(std::string name, ActionType type) : name_(std::move(name)), type_(type) {}

  const std::string& Name() const { return name_; }
  ActionType Type() const { return type_; }

  /// Adds a binding; returns its index, or -1 (with a warning) for an unknown path.
  int AddBinding(const std::string& path);
  /// Four keys (or buttons) making a vector; returns the index of the first part (up).
  int AddVector2Composite(const std::string& up, const std::string& down, const std::string& left,
                          const std::string& right);
  /// Two keys making an axis in [-1, 1]; returns the index of the negative part.
  int AddAxisComposite(const std::string& negative, const std::string& positive);
  const std::vector<InputBinding>& Bindings() const { return bindings_; }
  /// Rebinds binding `index` to `path` at run time; false (nothing changed) for a bad index or
  /// an unknown path. An empty path removes the override.
  bool SetBindingOverride(int index, const std::string& path);
  void ClearBindingOverrides();

  void SetEnabled(bool on);
  bool IsEnabled() const { return enabled_; }

  float ReadAxis() const { return value_.x; }
  Vec2 ReadVector2() const { return value_; }
  bool IsPressed() const { return actuated_; }
  bool WasPressedThisFrame() const;
  bool WasReleasedThisFrame() const;
  ActionPhase Phase() const { return phase_; }

  /// Adds a listener for a phase (Started, Performed or Canceled); returns an id.
  int On(ActionPhase phase, Listener fn);
  void RemoveListener(int id);

  /// Reads the bindings and fires the phase changes; called by the owning map.
  void Update(uint64_t inputFrame);

 private:
  Vec2 Evaluate() const;
  void Fire(ActionPhase p);

  std::string name_;
  ActionType type_;
  std::vector<InputBinding> bindings_;
  int nextComposite_ = 0;
  bool enabled_ = true;
  Vec2 value_{0};
  bool actuated_ = false;
  ActionPhase phase_ = ActionPhase::Waiting;
  uint64_t pressedFrame_ = UINT64_MAX, releasedFrame_ = UINT64_MAX, frame_ = 0;
  struct Entry {
    int id;
    ActionPhase phase;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextListener_ = 1;
};

}  // namespace eng
