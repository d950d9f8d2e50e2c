// Reading controller JSON into an AnimatorController, checking every field; the first problem
// found refuses the whole file with the field's path ("layers[0].states[2].clip").
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorHash.h"

namespace eng {

using nlohmann::json;

namespace {
// Thrown from any depth of the readers and caught in Parse, which joins both parts into
// ParseResult::error. It does not derive from std::exception, so it needs its own handler there.
struct Refused {
  std::string path, problem;
};
[[noreturn]] void Fail(const std::string& path, const std::string& problem) { throw Refused{path, problem}; }

constexpr std::string_view kAnyState = "Any State";

// The root has an empty path, so its keys appear without a leading dot. Nested calls build the
// rest: At(At("layers", 0), "name") gives "layers[0].name".
std::string At(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }
std::string At(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Each reader calls this before touching its fields, because it is also the place where a value
// that is not an object is refused.
void OnlyKeys(const json& obj, const std::string& path, std::initializer_list<const char*> keys) {
  if (!obj.is_object()) Fail(path, "expected an object");
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const std::string& k = it.key();
    if (std::none_of(keys.begin(), keys.end(), [&](const char* key) { return k == key; }))
      Fail(At(path, k), "unknown field");
  }
}
std::string RequireName(const json& obj, const std::string& path, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end()) Fail(At(path, key), "missing");
  if (!it->is_string() || it->get<std::string>().empty()) Fail(At(path, key), "expected a non-empty string");
  return it->get<std::string>();
}
std::string OptString(const json& obj, const std::string& path, const char* key, std::string dflt = {}) {
  auto it = obj.find(key);
  if (it == obj.end()) return dflt;
  if (!it->is_string()) Fail(At(path, key), "expected a string");
  return it->get<std::string>();
}
float OptNumber(const json& obj, const std::string& path, const char* key, float dflt, float lo, float hi) {
  auto it = obj.find(key);
  if (it == obj.end()) return dflt;
  if (!it->is_number()) Fail(At(path, key), "expected a number");
  // The range is checked on the double, before narrowing. With a limit of 1, the value 1.00000001
  // is refused, although as a float it would round to exactly 1.
  const double v = it->get<double>();
  if (!std::isfinite(v) || v < lo || v > hi)
    Fail(At(path, key), "out of range [" + std::to_string(lo) + ", " + std::to_string(hi) + "]");
  return float(v);
}
bool OptBool(const json& obj, const std::string& path, const char* key, bool dflt) {
  auto it = obj.find(key);
  if (it == obj.end()) return dflt;
  if (!it->is_boolean()) Fail(At(path, key), "expected true or false");
  return it->get<bool>();
}
// An absent key and an empty list look the same to callers. The result is a reference, either to
// the static empty array or into obj, so obj must outlive its use.
const json& OptArray(const json& obj, const std::string& path, const char* key) {
  static const json kEmpty = json::array();
  auto it = obj.find(key);
  if (it == obj.end()) return kEmpty;
  if (!it->is_array()) Fail(At(path, key), "expected an array");
  return *it;
}
int RequireInt(const json& v, const std::string& path) {
  if (!v.is_number_integer()) Fail(path, "expected an integer");
  // Unsigned values above INT32_MAX are replaced by INT32_MAX + 1, which the next check refuses.
  // Without this, a huge value such as 18446744073709551615 would convert to -1 as int64_t and
  // pass as valid.
  const int64_t i =
      v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT32_MAX) ? int64_t(INT32_MAX) + 1 : v.get<int64_t>();
  if (i < INT32_MIN || i > INT32_MAX) Fail(path, "integer out of range");
  return int(i);
}
constexpr float kBig = 1e6f;
}  // namespace

// Fills the controller it was given in place, through friend access. A refusal can leave that
// controller half filled, so the caller must drop it when Read throws.
class AnimatorControllerParser {
 public:
  explicit AnimatorControllerParser(AnimatorController& c) : c_(c) {}

  void Read(const json& root) {
    OnlyKeys(root, "", {"parameters", "layers"});
    const json& params = OptArray(root, "", "parameters");
    // Parameters come before layers because states and conditions resolve parameter names to
    // indices while they are being read.
    for (size_t i = 0; i < params.size(); ++i) ReadParameter(params[i], At("parameters", i));
    const json& layers = OptArray(root, "", "layers");
    if (layers.empty()) Fail("layers", "at least one layer is needed");
    std::set<std::string> names;
    for (size_t i = 0; i < layers.size(); ++i) {
      ReadLayer(layers[i], At("layers", i));
      // ReadLayer has already appended the layer, so back() is the one just read. The duplicate is
      // found after the append, which does no harm since a refusal discards the whole controller.
      if (!names.insert(c_.layers_.back().name).second) Fail(At(At("layers", i), "name"), "duplicate layer name");
    }
    // The set removes bones shared between clips and leaves bones_ in ascending order. Clips are
    // non-null here because ReadState refuses unknown ones. Layer masks are not consulted, so a
    // masked-out bone is still listed.
    std::set<BoneId> bones;
    for (const auto& layer : c_.layers_)
      for (const auto& s : layer.states) bones.insert(s.clip->bones.begin(), s.clip->bones.end());
    c_.bones_.assign(bones.begin(), bones.end());
  }

 private:
  void ReadParameter(const json& p, const std::string& path) {
    OnlyKeys(p, path, {"name", "type", "default"});
    AnimatorParameterDef d;
    d.name = RequireName(p, path, "name");
    d.hash = AnimatorNameHash(d.name);
    const std::string type = RequireName(p, path, "type");
    auto dflt = p.find("default");
    if (type == "float") {
      d.type = AnimatorParameterType::Float;
      d.defaultFloat = OptNumber(p, path, "default", 0, -kBig, kBig);
    } else if (type == "int") {
      d.type = AnimatorParameterType::Int;
      if (dflt != p.end()) d.defaultInt = RequireInt(*dflt, At(path, "default"));
    } else if (type == "bool") {
      d.type = AnimatorParameterType::Bool;
      d.defaultBool = OptBool(p, path, "default", false);
    } else if (type == "trigger") {
      d.type = AnimatorParameterType::Trigger;
      if (dflt != p.end()) Fail(At(path, "default"), "a trigger has no default");
    } else {
      Fail(At(path, "type"), "expected float, int, bool or trigger, not \"" + type + "\"");
    }
    // Lookups go by hash alone, so two different names with the same hash could not be told apart
    // and are refused. The name is compared first so that a plain duplicate gets the clearer
    // message.
    for (const auto& other : c_.parameters_) {
      if (other.name == d.name) Fail(At(path, "name"), "duplicate parameter \"" + d.name + "\"");
      if (other.hash == d.hash)
        Fail(At(path, "name"), "hash of \"" + d.name + "\" collides with \"" + other.name + "\"");
    }
    // The index is the list's size before the push, so this line must stay ahead of push_back,
    // which also moves d away.
    c_.parameterByHash_[d.hash] = int(c_.parameters_.size());
    c_.parameters_.push_back(std::move(d));
  }

  // Relies on ReadParameter having filled parameterByHash_. The returned index is valid for
  // c_.parameters_, as a miss throws instead of giving -1.
  int ParameterIndex(const json& obj, const std::string& path, const char* key) {
    const std::string name = RequireName(obj, path, key);
    const int idx = c_.FindParameter(AnimatorNameHash(name));
    if (idx < 0) Fail(At(path, key), "no parameter named \"" + name + "\"");
    return idx;
  }

  // Builds the layer in a local and appends it only once complete. States are read first because
  // defaultState and the transitions refer to them by name.
  void ReadLayer(const json& l, const std::string& path) {
    OnlyKeys(l, path, {"name", "weight", "defaultState", "mask", "blending", "states", "transitions"});
    AnimatorLayerDef layer;
    layer.name = RequireName(l, path, "name");
    layer.weight = OptNumber(l, path, "weight", 1, 0, 1);
    const std::string blending = OptString(l, path, "blending", "override");
    if (blending != "override" && blending != "additive")
      Fail(At(path, "blending"), "expected override or additive, not \"" + blending + "\"");
    layer.additive = blending == "additive";
    const json& mask = OptArray(l, path, "mask");
    for (size_t i = 0; i < mask.size(); ++i) {
      if (!mask[i].is_string() || mask[i].get<std::string>().empty())
        Fail(At(At(path, "mask"), i), "expected a bone name");
      const BoneId id = BoneIds::Id(mask[i].get<std::string>());
      // The mask grows only as far as the highest bone id named. Ids 2 and 5 give six entries, 0 0
      // 1 0 0 1. With no bones listed it stays empty, which stands for every bone.
      if (layer.mask.size() <= id) layer.mask.resize(id + 1, 0);
      layer.mask[id] = 1;
    }
    const json& states = OptArray(l, path, "states");
    if (states.empty()) Fail(At(path, "states"), "at least one state is needed");
    for (size_t i = 0; i < states.size(); ++i) {
      const std::string sp = At(At(path, "states"), i);
      layer.states.push_back(ReadState(states[i], sp));
      // Compares the new state with those before it; j + 1 keeps it from meeting itself. The check
      // is on hashes, not names, because FindState could only ever reach the first of two equal
      // hashes.
      for (size_t j = 0; j + 1 < layer.states.size(); ++j)
        if (layer.states[j].nameHash == layer.states.back().nameHash) Fail(At(sp, "name"), "duplicate state name");
    }
    // Without this key the default stays 0, the first authored state, which exists because an
    // empty list was refused above.
    if (l.contains("defaultState")) {
      const std::string name = RequireName(l, path, "defaultState");
      layer.defaultState = layer.FindState(AnimatorNameHash(name));
      if (layer.defaultState < 0) Fail(At(path, "defaultState"), "no state named \"" + name + "\"");
    }
    // One list per state, even if it stays empty: ReadTransition and AnimatorLayerState::Step
    // index this by state without a bounds check.
    layer.stateTransitions.resize(layer.states.size());
    const json& transitions = OptArray(l, path, "transitions");
    for (size_t i = 0; i < transitions.size(); ++i)
      ReadTransition(transitions[i], At(At(path, "transitions"), i), layer);
    c_.layers_.push_back(std::move(layer));
  }

  AnimatorStateDef ReadState(const json& s, const std::string& path) {
    OnlyKeys(s, path, {"name", "clip", "speed", "speedParameter", "loop", "tag", "events"});
    AnimatorStateDef st;
    st.name = RequireName(s, path, "name");
    st.nameHash = AnimatorNameHash(st.name);
    const std::string clip = RequireName(s, path, "clip");
    st.clip = ClipLibrary::Find(clip);
    if (!st.clip) Fail(At(path, "clip"), "no clip named \"" + clip + "\"");
    // Negative speeds are allowed and run the state's time backwards; clip events do not fire in
    // that direction.
    st.speed = OptNumber(s, path, "speed", 1, -100, 100);
    if (s.contains("speedParameter")) {
      st.speedParameter = ParameterIndex(s, path, "speedParameter");
      // Rate reads this parameter with GetFloat, so the other types are refused here rather than
      // at run time.
      if (c_.parameters_[st.speedParameter].type != AnimatorParameterType::Float)
        Fail(At(path, "speedParameter"), "must be a float parameter");
    }
    // When the state does not say, the clip's own loop setting decides.
    st.loop = OptBool(s, path, "loop", st.clip->loop);
    st.tag = OptString(s, path, "tag");
    st.tagHash = AnimatorNameHash(st.tag);
    const json& events = OptArray(s, path, "events");
    for (size_t i = 0; i < events.size(); ++i) {
      const std::string ep = At(At(path, "events"), i);
      OnlyKeys(events[i], ep, {"time", "function", "int"});
      // OptNumber would quietly turn an absent time into 0, so presence is checked separately.
      if (!events[i].contains("time")) Fail(At(ep, "time"), "missing");
      AnimationEventDef e;
      e.time = OptNumber(events[i], ep, "time", 0, 0, 1);
      e.function = RequireName(events[i], ep, "function");
      if (auto it = events[i].find("int"); it != events[i].end()) {
        e.intParameter = RequireInt(*it, At(ep, "int"));
      }
      st.events.push_back(std::move(e));
    }
    // Advance fires events in list order within a loop, so they must be sorted by time. The stable
    // sort keeps authored order for ties: A at 0.5, B at 0.2, C at 0.5 becomes B, A, C.
    std::stable_sort(st.events.begin(), st.events.end(),
                     [](const AnimationEventDef& a, const AnimationEventDef& b) { return a.time < b.time; });
    return st;
  }

  int StateIndex(const AnimatorLayerDef& layer, const json& v, const std::string& path) {
    if (!v.is_string()) Fail(path, "expected a state name");
    const std::string name = v.get<std::string>();
    const int idx = layer.FindState(AnimatorNameHash(name));
    if (idx < 0) Fail(path, "no state named \"" + name + "\"");
    return idx;
  }

  // Reads the fields shared by all sources into tr first, then files it under "from". The layer's
  // states and its stateTransitions lists must already be in place.
  void ReadTransition(const json& t, const std::string& path, AnimatorLayerDef& layer) {
    OnlyKeys(t, path, {"from", "to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"});
    AnimatorTransitionDef tr;
    if (!t.contains("to")) Fail(At(path, "to"), "missing");
    tr.to = StateIndex(layer, t["to"], At(path, "to"));
    if (t.contains("exitTime")) {
      // A separate flag is needed because 0 is a valid exit time. Values above 1 count whole
      // loops: 2.5 means halfway through the third pass.
      tr.hasExitTime = true;
      tr.exitTime = OptNumber(t, path, "exitTime", 0, 0, 1000);
    }
    tr.duration = OptNumber(t, path, "duration", 0, 0, 60);
    tr.offset = OptNumber(t, path, "offset", 0, 0, 1);
    tr.canTransitionToSelf = OptBool(t, path, "canTransitionToSelf", false);
    const json& conds = OptArray(t, path, "conditions");
    for (size_t i = 0; i < conds.size(); ++i)
      tr.conditions.push_back(ReadCondition(conds[i], At(At(path, "conditions"), i)));
    if (tr.conditions.empty() && !tr.hasExitTime)
      Fail(path, "a transition needs conditions or an exit time (it would fire every frame)");

    // "from": one state, a list of states, or "Any State".
    if (!t.contains("from")) Fail(At(path, "from"), "missing");
    const json& from = t["from"];
    // The keyword is recognised only as a plain string. Inside a list it is looked up like any
    // other state name.
    if (from.is_string() && from.get<std::string>() == kAnyState) {
      if (tr.hasExitTime) Fail(At(path, "exitTime"), "an \"Any State\" transition has no source to time");
      tr.from = -1;
      layer.anyStateTransitions.push_back(std::move(tr));
      return;
    }
    std::vector<int> sources;
    if (from.is_array()) {
      if (from.empty()) Fail(At(path, "from"), "empty list of states");
      for (size_t i = 0; i < from.size(); ++i) sources.push_back(StateIndex(layer, from[i], At(At(path, "from"), i)));
    } else {
      sources.push_back(StateIndex(layer, from, At(path, "from")));
    }
    // Each source gets its own copy with its own index, so ["Idle", "Run"] at indices 0 and 1 adds
    // one entry to each of those lists. Authored order within a list is kept, and Step tries them
    // in that order.
    for (int s : sources) {
      AnimatorTransitionDef copy = tr;
      copy.from = s;
      layer.stateTransitions[s].push_back(std::move(copy));
    }
  }

  // Resolves the parameter first, because its type decides which modes are allowed.
  AnimatorCondition ReadCondition(const json& c, const std::string& path) {
    OnlyKeys(c, path, {"parameter", "mode", "threshold"});
    AnimatorCondition cond;
    cond.parameter = ParameterIndex(c, path, "parameter");
    const AnimatorParameterType type = c_.parameters_[cond.parameter].type;
    const std::string mode = RequireName(c, path, "mode");
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    const bool numeric = type == T::Float || type == T::Int;
    if (mode == "if")
      cond.mode = M::If;
    else if (mode == "ifNot")
      cond.mode = M::IfNot;
    else if (mode == "greater")
      cond.mode = M::Greater;
    else if (mode == "less")
      cond.mode = M::Less;
    else if (mode == "equals")
      cond.mode = M::Equals;
    else if (mode == "notEqual")
      cond.mode = M::NotEqual;
    else
      Fail(At(path, "mode"), "expected if, ifNot, greater, less, equals or notEqual, not \"" + mode + "\"");
    // The >= test relies on the enum listing Greater, Less, Equals and NotEqual after If and
    // IfNot. Reordering AnimatorConditionMode would break both this check and the threshold rule
    // below. A trigger accepts only "if".
    const bool fits = (cond.mode == M::If && (type == T::Trigger || type == T::Bool)) ||
                      (cond.mode == M::IfNot && type == T::Bool) || (cond.mode >= M::Greater && numeric);
    if (!fits)
      Fail(At(path, "mode"),
           "\"" + mode + "\" does not apply to parameter \"" + c_.parameters_[cond.parameter].name + "\"");
    if (cond.mode >= M::Greater) {
      if (!c.contains("threshold")) Fail(At(path, "threshold"), "missing");
      cond.threshold = OptNumber(c, path, "threshold", 0, -kBig, kBig);
    } else if (c.contains("threshold")) {
      Fail(At(path, "threshold"), "only compared modes take a threshold");
    }
    return cond;
  }

  AnimatorController& c_;
};

// Works in two stages, JSON syntax and then field checks, and turns the failures of either into
// r.error. In those cases r.controller stays null, so callers can test the pointer alone.
AnimatorController::ParseResult AnimatorController::Parse(std::string_view text, const std::string& name,
                                                          const std::string& source) {
  ParseResult r;
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    // parse_error for bad syntax, out_of_range for a number no double can hold ("1e400").
    r.error = source + ": not valid JSON (" + e.what() + ")";
    return r;
  }
  // Held as non-const only while the parser fills it. Assigning it to r.controller makes it
  // read-only for everyone who shares it.
  auto c = std::make_shared<AnimatorController>();
  c->name_ = name;
  try {
    AnimatorControllerParser(*c).Read(root);
  } catch (const Refused& e) {
    r.error = source + ": " + (e.path.empty() ? std::string("(root)") : e.path) + ": " + e.problem;
    return r;
  } catch (const json::exception& e) {
    r.error = source + ": " + e.what();
    return r;
  }
  r.controller = std::move(c);
  return r;
}

}  // namespace eng
