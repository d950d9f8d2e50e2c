/*
 * Turns control readings into an action's value, phases and listener calls. Paths are parsed when
 * a binding is added or overridden, and Update then reads the parsed controls, keeps the strongest
 * value and compares it with whether the action was already actuated. The parts of a composite
 * must stay next to each other in the list, because Evaluate gathers them by walking a run with
 * the same group number. Update needs the current input frame number, as the pressed and released
 * queries compare stamps with it.
 */
#include "engine/input/InputAction.h"

#include "engine/core/Log.h"

namespace eng {

namespace {
// Used both for button actions and for the parts of a composite; exactly 0.5 counts as pressed.
constexpr float kPressPoint = 0.5f;
}

// An unknown path adds nothing and gives -1; otherwise the result is the index that
// SetBindingOverride takes.
int InputAction::AddBinding(const std::string& path) {
  auto c = ControlPath::Parse(path);
  if (!c) {
    Log::Warning("input: action " + name_ + ": unknown control path '" + path + "'");
    return -1;
  }
  bindings_.push_back(InputBinding{path, {}, -1, CompositePart::None, c});
  return int(bindings_.size()) - 1;
}

// An unknown part is still stored, without a control, so the four parts keep fixed places: if the
// result is 2, left is at 4. Such a part reads as off until an override gives it a control.
int InputAction::AddVector2Composite(const std::string& up, const std::string& down, const std::string& left,
                                     const std::string& right) {
  int group = nextComposite_++, first = int(bindings_.size());
  const std::pair<const std::string*, CompositePart> parts[] = {
      {&up, CompositePart::Up}, {&down, CompositePart::Down}, {&left, CompositePart::Left}, {&right, CompositePart::Right}};
  for (auto& [p, part] : parts) {
    auto c = ControlPath::Parse(*p);
    if (!c) Log::Warning("input: action " + name_ + ": unknown control path '" + *p + "'");
    bindings_.push_back(InputBinding{*p, {}, group, part, c});
  }
  return first;
}

int InputAction::AddAxisComposite(const std::string& negative, const std::string& positive) {
  int group = nextComposite_++, first = int(bindings_.size());
  for (auto [p, part] : {std::pair{&negative, CompositePart::Negative}, std::pair{&positive, CompositePart::Positive}}) {
    auto c = ControlPath::Parse(*p);
    if (!c) Log::Warning("input: action " + name_ + ": unknown control path '" + *p + "'");
    bindings_.push_back(InputBinding{*p, {}, group, part, c});
  }
  return first;
}

// An empty path restores the default binding. An unknown path returns false and leaves the binding
// as it was.
bool InputAction::SetBindingOverride(int index, const std::string& path) {
  if (index < 0 || size_t(index) >= bindings_.size()) return false;
  InputBinding& b = bindings_[size_t(index)];
  if (path.empty()) {
    b.overridePath.clear();
    b.control = ControlPath::Parse(b.path);
    return true;
  }
  auto c = ControlPath::Parse(path);
  if (!c) return false;
  b.overridePath = path;
  b.control = c;
  return true;
}

void InputAction::ClearBindingOverrides() {
  for (int i = 0; i < int(bindings_.size()); ++i) SetBindingOverride(i, "");
}

void InputAction::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!on && actuated_) {
    // Disabling a held action ends it, so listeners never see a press without a release.
    value_ = Vec2(0);
    actuated_ = false;
    // Stamped with the frame of the last Update, so the release reads as true until an Update
    // brings a new number.
    releasedFrame_ = frame_;
    phase_ = ActionPhase::Canceled;
    Fire(ActionPhase::Canceled);
  }
}

bool InputAction::WasPressedThisFrame() const { return pressedFrame_ == frame_; }
bool InputAction::WasReleasedThisFrame() const { return releasedFrame_ == frame_; }

int InputAction::On(ActionPhase phase, Listener fn) {
  listeners_.push_back(Entry{nextListener_, phase, std::move(fn)});
  return nextListener_++;
}

void InputAction::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void InputAction::Fire(ActionPhase p) {
  // A listener removed during the pass is still called in it, and one added waits for the next.
  auto copy = listeners_;  // a listener may add or remove listeners
  for (auto& e : copy)
    if (e.phase == p) e.fn(*this);
}

Vec2 InputAction::Evaluate() const {
  Vec2 best(0);
  float bestLen = 0;
  auto consider = [&](Vec2 v) {
    float l = type_ == ActionType::Vector2 ? glm::length(v) : std::fabs(v.x);
    // Strictly greater, so on a tie the earlier binding wins. A held key of length 1 beats a stick
    // at 0.6.
    if (l > bestLen) {
      bestLen = l;
      best = v;
    }
  };
  // No step in the loop header: a single binding advances by one, a composite jumps past its last
  // part.
  for (size_t i = 0; i < bindings_.size();) {
    const InputBinding& b = bindings_[i];
    if (b.composite < 0) {
      if (b.control) {
        Vec2 v = b.control->Read();
        if (type_ != ActionType::Vector2) v.y = 0;
        consider(v);
      }
      ++i;
      continue;
    }
    Vec2 v(0);
    size_t j = i;
    for (; j < bindings_.size() && bindings_[j].composite == b.composite; ++j) {
      const InputBinding& part = bindings_[j];
      // Parts are on or off: a trigger at 0.7 counts as 1, at 0.4 as 0. Opposite parts held
      // together cancel out.
      float on = part.control && part.control->Read().x >= kPressPoint ? 1.f : 0.f;
      switch (part.part) {
        case CompositePart::Up: v.y += on; break;
        case CompositePart::Down: v.y -= on; break;
        case CompositePart::Left:
        case CompositePart::Negative: v.x -= on; break;
        case CompositePart::Right:
        case CompositePart::Positive: v.x += on; break;
        default: break;
      }
    }
    // Diagonals of a key vector have length 1, like a stick's.
    if (type_ == ActionType::Vector2 && glm::length(v) > 1) v = glm::normalize(v);
    consider(v);
    i = j;
  }
  return best;
}

// Can run more than once in a frame. Only a new frame number turns Canceled back into Waiting, so
// the phase stays visible for the rest of its frame. This happens even while disabled, which lets
// old edges expire.
void InputAction::Update(uint64_t inputFrame) {
  if (inputFrame != frame_) {
    frame_ = inputFrame;
    if (phase_ == ActionPhase::Canceled) phase_ = ActionPhase::Waiting;
  }
  if (!enabled_) return;
  Vec2 v = Evaluate();
  float mag = type_ == ActionType::Vector2 ? glm::length(v) : std::fabs(v.x);
  // Other types count as actuated at practically any deflection; the tiny limit absorbs rounding.
  bool now = type_ == ActionType::Button ? mag >= kPressPoint : mag > 1e-6f;
  Vec2 old = value_;
  value_ = v;
  if (now && !actuated_) {
    actuated_ = true;
    // Flags, stamp and phase are set before Fire, because listeners get this action and may query
    // it.
    pressedFrame_ = frame_;
    phase_ = ActionPhase::Started;
    Fire(ActionPhase::Started);
    phase_ = ActionPhase::Performed;
    Fire(ActionPhase::Performed);
  } else if (!now && actuated_) {
    actuated_ = false;
    releasedFrame_ = frame_;
    value_ = Vec2(0);
    phase_ = ActionPhase::Canceled;
    Fire(ActionPhase::Canceled);
  } else if (now && type_ != ActionType::Button && v != old) {
    // A held value that changes, such as a stick going from 0.4 to 0.6, reports Performed again
    // without a new Started. Buttons report only the press and the release.
    Fire(ActionPhase::Performed);
  }
}

}  // namespace eng
