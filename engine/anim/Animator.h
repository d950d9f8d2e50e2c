#pragma once
// Animator: plays an authored state machine (AnimatorController) on the bones under its object.
//
// Each frame, after the behaviours' Update (AnimatorSystem's update, in the order animators were
// enabled), every active and enabled animator advances each layer by the frame time times its
// speed, fires clip events, takes at most one transition per layer (consuming the triggers that
// transition used), and writes the blended pose of its layers to its bones. Clip events and
// state-enter notices are delivered after the pose is written, through onEvent and onStateEnter;
// handlers may set parameters, play states or swap the controller. LateUpdate sees the new pose.
//
// Bones are child transforms found by name (see Rigs.h) the first time the animator evaluates,
// and again after Rebind. A disabled animator keeps its state and pose; enabling it resumes.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/anim/AnimatorLayerState.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/Pose.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {

class GameObject;

enum class AnimatorUpdateMode : uint8_t { Normal, UnscaledTime };

class Animator : public Component {
 public:
  /// Play's default time: keep the state's time when it is already playing, else start at 0.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  /// The hash by which parameters and states may be addressed; compute it once and keep it.
  static int StringToHash(std::string_view name) { return AnimatorNameHash(name); }

  Animator() = default;
  ~Animator() override;

  // --- controller ---
  /// Uses `controller` from now on: parameters back to their defaults, every layer in its default
  /// state at time 0, bones found again. Null stops the animator (the pose stays).
  void SetController(std::shared_ptr<const AnimatorController> controller);
  /// Loads "Animators/<name>.json" (see AnimatorController::Load); false, with the controller
  /// left unchanged, when it cannot be loaded.
  bool SetController(const std::string& name);
  const AnimatorController* Controller() const { return controller_.get(); }
  const std::shared_ptr<const AnimatorController>& SharedController() const { return controller_; }

  // --- parameters (a missing name or wrong type logs one warning per parameter and is ignored) ---
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int hash);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int hash);
  void SetBool(std::string_view name, bool v) { SetBool(StringToHash(name), v); }
  void SetBool(int hash, bool v);
  void SetFloat(std::string_view name, float v) { SetFloat(StringToHash(name), v); }
  void SetFloat(int hash, float v);
  /// Moves the float towards `v`, smoothed over about `dampTime` seconds, by a step of `dt`.
  void SetFloat(std::string_view name, float v, float dampTime, float dt) {
    SetFloat(StringToHash(name), v, dampTime, dt);
  }
  void SetFloat(int hash, float v, float dampTime, float dt);
  void SetInteger(std::string_view name, int v) { SetInteger(StringToHash(name), v); }
  void SetInteger(int hash, int v);
  /// A bool's value, or whether a trigger is set.
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int hash) const;
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int hash) const;
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int hash) const;
  /// Whether the controller has a parameter of exactly that name; the answer is cached per
  /// animator and name until the controller changes.
  bool HasParameter(std::string_view name);
  /// The controller's parameters (empty without one).
  const std::vector<AnimatorParameterDef>& Parameters() const;

  // --- states ---
  /// Switches to the state at once (no blend) at `normalizedTime`. layer −1 means the first layer
  /// that has the state. With kKeepTime a state already playing (not in a cross-fade) goes on.
  void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime) {
    Play(StringToHash(state), layer, normalizedTime, state);
  }
  void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime) {
    Play(stateHash, layer, normalizedTime, {});
  }
  /// Cross-fades to the state over `seconds` (0: at once), starting it at `normalizedOffset`.
  /// Cross-fading to the state already playing restarts it with a blend.
  void CrossFade(std::string_view state, float seconds, int layer = -1, float normalizedOffset = 0) {
    CrossFade(StringToHash(state), seconds, layer, normalizedOffset, state);
  }
  void CrossFade(int stateHash, float seconds, int layer = -1, float normalizedOffset = 0) {
    CrossFade(stateHash, seconds, layer, normalizedOffset, {});
  }
  /// The state playing on the layer (the source while cross-fading); invalid info for a bad layer.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  /// The target of the cross-fade on the layer (invalid when none runs).
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;

  // --- layers ---
  int LayerCount() const;
  /// The layer's index by name, or −1.
  int GetLayerIndex(std::string_view name) const;
  std::string GetLayerName(int layer) const;
  float GetLayerWeight(int layer) const;
  /// Sets a layer's weight, clamped to [0, 1]. Layer 0 always counts fully.
  void SetLayerWeight(int layer, float weight);

  // --- playback ---
  float Speed() const { return speed_; }
  /// Playback speed multiplier of every layer (1 normal, 0 frozen); non-finite values are refused.
  void SetSpeed(float s);
  AnimatorUpdateMode UpdateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode m) { updateMode_ = m; }

  /// Called for each clip event: the event's function name and its int argument.
  std::function<void(const std::string& function, int intArg)> onEvent;
  /// Called when a layer enters a state (transition start, Play, CrossFade, controller set).
  std::function<void(int layer, const AnimatorStateInfo& state)> onStateEnter;

  /// Advances by dt seconds of animation time (before the speed multiplier) and writes the pose.
  /// AnimatorSystem calls it once per frame; tests and tools may call it directly.
  void Evaluate(float dt);
  /// Puts the bound bones back at rest and finds the bones again at the next evaluation (after
  /// the rig under the object changed).
  void Rebind();
  /// The pose written at the last evaluation (by BoneId, relative to the rest pose).
  const Pose& CurrentPose() const { return final_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Notice {
    int layer;
    AnimatorStateInfo state;                   // for a state entered
    const AnimationEventDef* event = nullptr;  // for a clip event
  };
  struct BoundBone {
    BoneId id;
    Handle<GameObject> go;
    Vec3 restPosition;
    Quat restRotation;
  };
  class LayerListener;

  void Play(int stateHash, int layer, float normalizedTime, std::string_view nameForLog);
  void CrossFade(int stateHash, float seconds, int layer, float offset, std::string_view nameForLog);
  /// The layer holding the state (layer −1: the first that has it), or −1 with a warning.
  int ResolveState(int stateHash, int& layer, std::string_view nameForLog);
  int ParamIndex(int hash, AnimatorParameterType a, AnimatorParameterType b, const char* op) const;
  void WarnOnce(int key, const std::string& text) const;
  void Bind();
  void WritePose();
  void NoticeEntered(int layer);
  void Deliver();

  std::shared_ptr<const AnimatorController> controller_;
  AnimatorParameters params_;
  std::vector<AnimatorLayerState> layers_;
  std::unordered_map<std::string, bool> hasParameterCache_;
  mutable std::unordered_set<int> warned_;
  std::vector<BoundBone> bones_;
  bool bound_ = false;
  Pose final_, layerPose_, scratchA_, scratchB_;
  std::vector<Notice> notices_;
  bool evaluating_ = false, delivering_ = false;
  float speed_ = 1;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  bool registered_ = false;
};

}  // namespace eng
