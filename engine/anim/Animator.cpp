/*
 * Runs the controller's layers and turns their result into bone transforms. Evaluate binds the
 * bones if needed, steps each layer, writes the blended pose and then delivers what happened on
 * the way. Layers and state changes never call handlers directly: they append to notices_, and
 * Deliver empties that queue once the pose is written. The evaluating_ and delivering_ flags keep
 * these phases from nesting, so a Play or SetController made inside a handler only queues its
 * notices for the delivery already running. Bone samples are relative to the rest pose captured by
 * Bind, which Rebind restores before the bones are looked up again.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace eng {
namespace {
// Handlers that keep re-triggering each other stop here rather than spin forever.
constexpr size_t kMaxNoticesPerDelivery = 4096;

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}
}  // namespace

// Passed to a layer's Step to queue what the step reports. An event is kept as a pointer into the
// controller's data, not as a copy, so the controller must outlive its delivery.
class Animator::LayerListener : public AnimatorLayerListener {
 public:
  LayerListener(Animator& a, int layer) : a_(a), layer_(layer) {}
  void StateEntered(int) override { a_.NoticeEntered(layer_); }
  void EventFired(const AnimationEventDef& e) override { a_.notices_.push_back({layer_, {}, &e}); }

 private:
  Animator& a_;
  int layer_;
};

Animator::~Animator() = default;

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // Bones must return to rest before they are forgotten, because the next Bind takes whatever pose
  // it finds as the rest pose.
  if (bound_) Rebind();
  controller_ = std::move(controller);
  hasParameterCache_.clear();
  warned_.clear();
  params_.Reset(controller_ ? &controller_->Parameters() : nullptr);
  layers_.clear();
  if (!controller_) return;
  layers_.resize(controller_->Layers().size());
  for (size_t i = 0; i < layers_.size(); ++i) layers_[i].Reset(controller_->Layers()[i]);
  for (size_t i = 0; i < layers_.size(); ++i) NoticeEntered(int(i));
  // Delivered only after every layer is reset, so a handler sees the new controller fully set up.
  // Inside a handler this is skipped, and the running Deliver loop reaches the new notices by
  // itself.
  if (!evaluating_ && !delivering_) Deliver();
}

bool Animator::SetController(const std::string& name) {
  auto c = AnimatorController::Load(name);
  if (!c) return false;
  SetController(std::move(c));
  return true;
}

const std::vector<AnimatorParameterDef>& Animator::Parameters() const {
  static const std::vector<AnimatorParameterDef> kNone;
  return controller_ ? controller_->Parameters() : kNone;
}

// The first warning for a key silences later ones with that key, whatever their text, until
// SetController clears the set. warned_ is mutable so that the const getters can warn too.
void Animator::WarnOnce(int key, const std::string& text) const {
  if (!warned_.insert(key).second) return;
  Log::Warning("Animator on " + (gameObject() ? Name() : std::string("?")) + ": " + text);
}

// Maps a hash to a parameter index, or -1 when it is missing or its type is neither a nor b.
// Callers that accept a single type pass it twice.
int Animator::ParamIndex(int hash, AnimatorParameterType a, AnimatorParameterType b, const char* op) const {
  const int i = controller_ ? controller_->FindParameter(hash) : -1;
  if (i < 0) {
    WarnOnce(hash, std::string(op) + ": no parameter with hash " + std::to_string(hash));
    return -1;
  }
  const AnimatorParameterType t = params_.Type(i);
  if (t != a && t != b) {
    WarnOnce(hash, std::string(op) + ": parameter \"" + controller_->Parameters()[i].name + "\" is a " + TypeName(t));
    return -1;
  }
  return i;
}

void Animator::SetTrigger(int hash) {
  const int i = ParamIndex(hash, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger, "SetTrigger");
  if (i >= 0) params_.SetBool(i, true);
}
void Animator::ResetTrigger(int hash) {
  const int i = ParamIndex(hash, AnimatorParameterType::Trigger, AnimatorParameterType::Trigger, "ResetTrigger");
  if (i >= 0) params_.SetBool(i, false);
}
// Accepts triggers as well as bools, since both are stored through the same bool slot.
void Animator::SetBool(int hash, bool v) {
  const int i = ParamIndex(hash, AnimatorParameterType::Bool, AnimatorParameterType::Trigger, "SetBool");
  if (i >= 0) params_.SetBool(i, v);
}
void Animator::SetFloat(int hash, float v) {
  const int i = ParamIndex(hash, AnimatorParameterType::Float, AnimatorParameterType::Float, "SetFloat");
  // A NaN or infinite value is dropped without a warning and the old value stays.
  if (i >= 0 && std::isfinite(v)) params_.SetFloat(i, v);
}
void Animator::SetFloat(int hash, float v, float dampTime, float dt) {
  const int i = ParamIndex(hash, AnimatorParameterType::Float, AnimatorParameterType::Float, "SetFloat");
  if (i >= 0 && std::isfinite(v)) params_.SetFloatDamped(i, v, dampTime, dt);
}
void Animator::SetInteger(int hash, int v) {
  const int i = ParamIndex(hash, AnimatorParameterType::Int, AnimatorParameterType::Int, "SetInteger");
  if (i >= 0) params_.SetInt(i, v);
}
bool Animator::GetBool(int hash) const {
  const int i = ParamIndex(hash, AnimatorParameterType::Bool, AnimatorParameterType::Trigger, "GetBool");
  return i >= 0 && params_.GetBool(i);
}
float Animator::GetFloat(int hash) const {
  const int i = ParamIndex(hash, AnimatorParameterType::Float, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? params_.GetFloat(i) : 0.f;
}
int Animator::GetInteger(int hash) const {
  const int i = ParamIndex(hash, AnimatorParameterType::Int, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? params_.GetInt(i) : 0;
}

// Misses are cached as well; SetController empties the cache.
bool Animator::HasParameter(std::string_view name) {
  std::string key(name);
  if (auto it = hasParameterCache_.find(key); it != hasParameterCache_.end()) return it->second;
  const auto& ps = Parameters();
  const bool found = std::any_of(ps.begin(), ps.end(), [&](const AnimatorParameterDef& p) { return p.name == name; });
  hasParameterCache_.emplace(std::move(key), found);
  return found;
}

// Returns the state's index within its layer, or -1 after a warning. layer is also an output:
// given -1, it is set to the first layer that has the state, so callers can index layers_ with it
// afterwards. On failure it is left as it was.
int Animator::ResolveState(int stateHash, int& layer, std::string_view nameForLog) {
  std::string label;  // built by appends: g++ 12 warns falsely on "literal" + std::string&&
  if (nameForLog.empty())
    label.append("hash ").append(std::to_string(stateHash));
  else
    label.append("\"").append(nameForLog).append("\"");
  if (!controller_) {
    WarnOnce(stateHash, "no controller to play state " + label);
    return -1;
  }
  const auto& defs = controller_->Layers();
  // The size is cast to int because a layer of -1 compared with an unsigned size would turn into a
  // huge number and be rejected.
  if (layer >= int(defs.size()) || layer < -1) {
    WarnOnce(stateHash, "no layer " + std::to_string(layer) + " for state " + label);
    return -1;
  }
  if (layer >= 0) {
    const int s = defs[layer].FindState(stateHash);
    if (s < 0) WarnOnce(stateHash, "no state " + label + " on layer " + std::to_string(layer));
    return s;
  }
  for (size_t l = 0; l < defs.size(); ++l) {
    const int s = defs[l].FindState(stateHash);
    if (s >= 0) {
      layer = int(l);
      return s;
    }
  }
  WarnOnce(stateHash, "no state " + label + " on any layer");
  return -1;
}

void Animator::Play(int stateHash, int layer, float normalizedTime, std::string_view nameForLog) {
  const int s = ResolveState(stateHash, layer, nameForLog);
  if (s < 0) return;
  AnimatorLayerState& L = layers_[layer];
  // kKeepTime is negative infinity, so it must be handled before the finite check below, which
  // would turn it into 0 and restart a state that should go on. Going on queues no notice.
  if (normalizedTime == kKeepTime) {
    if (L.Current().state == s && !L.InTransition()) return;
    normalizedTime = 0;
  }
  if (!std::isfinite(normalizedTime)) normalizedTime = 0;
  L.Play(s, normalizedTime);
  NoticeEntered(layer);
  if (!evaluating_ && !delivering_) Deliver();
}

void Animator::CrossFade(int stateHash, float seconds, int layer, float offset, std::string_view nameForLog) {
  const int s = ResolveState(stateHash, layer, nameForLog);
  if (s < 0) return;
  if (!std::isfinite(seconds)) seconds = 0;
  if (!std::isfinite(offset)) offset = 0;
  AnimatorLayerState& L = layers_[layer];
  L.CrossFade(s, seconds, offset);
  // Must follow L.CrossFade, since the notice is built from the layer's state at this moment.
  NoticeEntered(layer);
  if (!evaluating_ && !delivering_) Deliver();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!controller_ || layer < 0 || layer >= int(layers_.size())) return {};
  return AnimatorLayerState::Info(controller_->Layers()[layer], layers_[layer].Current(), params_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (!controller_ || layer < 0 || layer >= int(layers_.size()) || !layers_[layer].InTransition()) return {};
  return AnimatorLayerState::Info(controller_->Layers()[layer], layers_[layer].Next(), params_);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < int(layers_.size()) && layers_[layer].InTransition();
}

int Animator::LayerCount() const { return int(layers_.size()); }
int Animator::GetLayerIndex(std::string_view name) const { return controller_ ? controller_->FindLayer(name) : -1; }
std::string Animator::GetLayerName(int layer) const {
  if (!controller_ || layer < 0 || layer >= int(layers_.size())) return {};
  return controller_->Layers()[layer].name;
}
// Gives the stored weight, also for layer 0, although WritePose counts that layer as 1 regardless.
float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= int(layers_.size())) return 0;
  return layers_[layer].weight;
}
void Animator::SetLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= int(layers_.size())) {
    // Combining a fixed hash with the index gives each bad layer its own key, so each is warned
    // about once.
    WarnOnce(AnimatorNameHash("layer") ^ layer, "SetLayerWeight: no layer " + std::to_string(layer));
    return;
  }
  if (std::isfinite(weight)) layers_[layer].weight = Clamp01(weight);
}

void Animator::SetSpeed(float s) {
  if (std::isfinite(s)) speed_ = s;
}

// During a transition the state being entered is the target, so the next state's info replaces the
// current one's. The info is captured now and does not change if the layer moves on before
// delivery.
void Animator::NoticeEntered(int layer) {
  Notice n{layer, GetCurrentAnimatorStateInfo(layer), nullptr};
  if (layers_[layer].InTransition()) n.state = GetNextAnimatorStateInfo(layer);
  notices_.push_back(n);
}

void Animator::Deliver() {
  if (delivering_) return;
  delivering_ = true;
  auto keep = controller_;  // events point into it; a handler may swap the controller
  Handle<Animator> self(this);
  size_t i = 0;
  for (; i < notices_.size() && i < kMaxNoticesPerDelivery; ++i) {
    // Copied because a handler may queue more notices, and the vector's growth would leave a
    // reference dangling. The loop rereads the size each time, so those additions are delivered in
    // the same pass, up to the limit.
    const Notice n = notices_[i];
    if (n.event) {
      if (onEvent) onEvent(n.event->function, n.event->intParameter);
    } else if (onStateEnter) {
      onStateEnter(n.layer, n.state);
    }
    if (!self) return;  // destroyed by a handler: nothing of this animator may be touched
  }
  if (i < notices_.size()) Log::Warning("Animator on " + Name() + ": too many events in one frame, rest dropped");
  notices_.clear();
  delivering_ = false;
}

void Animator::Bind() {
  bones_.clear();
  // Set even when no bone is found, so the search does not run every frame; a bone added later is
  // picked up only after Rebind.
  bound_ = true;
  if (!controller_ || !gameObject()) return;
  for (BoneId id : controller_->Bones()) {
    Transform* t = transform().Find(BoneIds::Name(id));
    if (!t) continue;
    // The local transform at this moment becomes the rest pose that all samples are applied to.
    bones_.push_back({id, Handle<GameObject>(t->gameObject()), t->LocalPosition(), t->LocalRotation()});
  }
}

void Animator::Rebind() {
  for (const BoundBone& b : bones_) {
    // The handle gives null once the object is gone, so a destroyed bone is skipped.
    if (GameObject* go = b.go.Get()) {
      go->transform().SetLocalPosition(b.restPosition);
      go->transform().SetLocalRotation(b.restRotation);
    }
  }
  bones_.clear();
  bound_ = false;
}

void Animator::WritePose() {
  const auto& defs = controller_->Layers();
  final_.Clear();
  for (size_t i = 0; i < layers_.size(); ++i) {
    // Layer 0 is the base and ignores its stored weight; the others are blended over it in index
    // order, so later layers have the last word.
    const float w = i == 0 ? 1.f : layers_[i].weight;
    if (w <= 0) continue;
    layers_[i].SamplePose(defs[i], scratchA_, scratchB_, layerPose_);
    if (defs[i].additive && i > 0)
      final_.Add(layerPose_, w, defs[i].mask);
    else
      final_.Overlay(layerPose_, w, defs[i].mask);
  }
  for (const BoundBone& b : bones_) {
    GameObject* go = b.go.Get();
    if (!go || b.id >= final_.Size()) continue;
    const BoneSample& s = final_[b.id];
    // A channel the pose does not drive falls back to rest instead of keeping last frame's value.
    // With a rest position of (0, 1, 0), an offset of (0, 0.2, 0) gives (0, 1.2, 0), and no
    // position channel gives (0, 1, 0).
    const Quat rot = (s.channels & BoneSample::kRotation) ? b.restRotation * s.rotation : b.restRotation;
    const Vec3 pos = (s.channels & BoneSample::kPosition) ? b.restPosition + s.offset : b.restPosition;
    go->transform().SetLocalRotation(rot);
    go->transform().SetLocalPosition(pos);
  }
}

void Animator::Evaluate(float dt) {
  // A call from inside a handler does nothing, so the layers cannot advance while their notices
  // are being delivered.
  if (!controller_ || evaluating_ || delivering_) return;
  if (!bound_) Bind();
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  evaluating_ = true;
  const auto& defs = controller_->Layers();
  for (size_t i = 0; i < layers_.size(); ++i) {
    LayerListener listener(*this, int(i));
    // The speed scales the step after dt is cleaned: a dt of 0.02 at speed 0.5 advances 0.01
    // seconds. A negative speed gives a negative step.
    layers_[i].Step(dt * speed_, defs[i], params_, listener);
  }
  WritePose();
  evaluating_ = false;
  // Must stay the last statement, because a handler may destroy this animator.
  Deliver();
}

void Animator::OnEnable() {
  if (Scene* s = GetScene()) {
    s->System<AnimatorSystem>().Add(this);
    registered_ = true;
  }
}

void Animator::OnDisable() {
  // Remove is called only after a matching Add; an animator enabled without a scene was never
  // registered.
  if (!registered_) return;
  if (Scene* s = GetScene())
    if (AnimatorSystem* sys = s->FindSystem<AnimatorSystem>()) sys->Remove(this);
  registered_ = false;
}

}  // namespace eng
