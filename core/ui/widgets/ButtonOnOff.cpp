/*
 * Keeps one boolean, its two icons and a reaction in step. Taps and calls from code both end in
 * SetState, while Awake only draws the current look.
 */
#include "core/ui/widgets/ButtonOnOff.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
eng::GameObject* FindChild(eng::GameObject& root, const char* name) {
  eng::Transform* t = root.transform().Find(name);
  return t ? t->gameObject() : nullptr;
}
}  // namespace

void ButtonOnOff::Awake() {
  if (!iconOn.Get()) iconOn = FindChild(*gameObject(), "iconOn");
  if (!iconOff.Get()) iconOff = FindChild(*gameObject(), "iconOff");
  if (!btn.Get()) btn = gameObject()->GetComponentInChildren<eng::ui::Button>(true);
  if (auto* b = btn.Get()) listener_ = b->onClick.AddListener([this] { SwitchState(); });
  else eng::Log::Error(Name() + ": button not found");
  ShowLook();
}

void ButtonOnOff::OnDestroy() {
  // A listener_ of 0 means nothing was hooked. The lambda captures this, so it must not outlive
  // the component on a button that does.
  if (auto* b = btn.Get(); b && listener_) b->onClick.RemoveListener(listener_);
  listener_ = 0;
}

void ButtonOnOff::SetState(bool on) {
  isOn = on;
  ShowLook();
  // Runs last, so an action that reads IsOn() gets the new state.
  if (onClickAction) onClickAction();
}

void ButtonOnOff::ShowLook() {
  if (auto* g = iconOn.Get()) g->SetActive(isOn);
  if (auto* g = iconOff.Get()) g->SetActive(!isOn);
}
