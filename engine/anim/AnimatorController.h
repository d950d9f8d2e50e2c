#pragma once
// An authored animator state machine: parameters, layers of states with their procedural clips
// and clip events, and transitions with conditions. Loaded from "Animators/<name>.json" in the
// resource folder and shared, read-only, by every Animator that uses it.
//
// File format (every key other than the names is optional; unknown keys are refused so a typo
// does not silently change behaviour):
// {
//   "parameters": [ {"name": "Run", "type": "trigger"},
//                   {"name": "Speed", "type": "float", "default": 0} ],   // float|int|bool|trigger
//   "layers": [ {
//     "name": "Base Layer", "weight": 1, "defaultState": "Idle",
//     "mask": ["Spine", "ArmL"],          // bones this layer may move (absent: all)
//     "blending": "override" | "additive",  // replace the layers below, or add to them
//     "states": [ {"name": "Idle", "clip": "Humanoid.Idle", "speed": 1,
//                  "speedParameter": "Speed", "loop": true, "tag": "Calm",
//                  "events": [ {"time": 0.5, "function": "OnStep", "int": 0} ] } ],
//     "transitions": [ {"from": "Any State" | "Idle" | ["Idle", "Run"], "to": "Run",
//                       "conditions": [ {"parameter": "Run", "mode": "if"} ],
//                       "exitTime": 0.9, "duration": 0.1, "offset": 0,
//                       "canTransitionToSelf": false } ] } ]
// }
// Condition modes: "if" (trigger set or bool true), "ifNot" (bool false), "greater", "less",
// "equals", "notEqual" (float or int against "threshold"). A transition needs conditions or an
// exit time. Transitions from "Any State" are tried before the current state's own, each list
// in authored order; a cross-fade is never interrupted by another transition.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/ClipLibrary.h"

namespace eng {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameterDef {
  std::string name;
  int hash = 0;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorCondition {
  int parameter = -1;  ///< index into the controller's parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransitionDef {
  int from = -1;  ///< state index, or -1 for "Any State"
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;                ///< normalized time of the source state
  float duration = 0;                ///< cross-fade, in seconds
  float offset = 0;                  ///< normalized time the target starts at
  bool canTransitionToSelf = false;  ///< only for "Any State" transitions
};

struct AnimationEventDef {
  float time = 0;  ///< normalized time within one loop, 0 to 1
  std::string function;
  int intParameter = 0;
};

struct AnimatorStateDef {
  std::string name;
  int nameHash = 0;
  std::string tag;
  int tagHash = 0;
  const ProceduralClip* clip = nullptr;
  float speed = 1;
  int speedParameter = -1;  ///< index of a float parameter multiplying the speed, or -1
  bool loop = true;
  std::vector<AnimationEventDef> events;  ///< sorted by time
};

struct AnimatorLayerDef {
  std::string name;
  float weight = 1;
  int defaultState = 0;
  std::vector<AnimatorStateDef> states;
  std::vector<AnimatorTransitionDef> anyStateTransitions;
  std::vector<std::vector<AnimatorTransitionDef>> stateTransitions;  ///< per state
  std::vector<uint8_t> mask;  ///< per BoneId: 1 when the layer may move it; empty: every bone
  bool additive = false;      ///< adds its motion to the layers below instead of replacing it
  /// The state with that name hash, or -1.
  int FindState(int nameHash) const;
};

class AnimatorController {
 public:
  struct ParseResult {
    std::shared_ptr<const AnimatorController> controller;  ///< null when refused
    std::string error;                                     ///< "<source>: <field path>: <problem>" when refused
  };

  /// Reads and parses "Animators/<name>.json" once; later calls share the result. A missing
  /// or malformed file logs the reason (file and field) and gives null, also on later calls.
  static std::shared_ptr<const AnimatorController> Load(const std::string& name);
  /// Parses controller text; `source` names it in error messages (usually the file path).
  static ParseResult Parse(std::string_view text, const std::string& name, const std::string& source);
  /// Forgets loaded controllers (tests that rewrite resources).
  static void ClearCache();

  const std::string& Name() const { return name_; }
  const std::vector<AnimatorParameterDef>& Parameters() const { return parameters_; }
  const std::vector<AnimatorLayerDef>& Layers() const { return layers_; }
  /// The parameter with that hash, or -1.
  int FindParameter(int hash) const;
  /// The layer with that name, or -1.
  int FindLayer(std::string_view name) const;
  /// Every bone any state's clip may write (what an Animator binds).
  const std::vector<BoneId>& Bones() const { return bones_; }

 private:
  friend class AnimatorControllerParser;
  std::string name_;
  std::vector<AnimatorParameterDef> parameters_;
  std::unordered_map<int, int> parameterByHash_;
  std::vector<AnimatorLayerDef> layers_;
  std::vector<BoneId> bones_;
};

}  // namespace eng
