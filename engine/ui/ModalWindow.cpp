#include "engine/ui/ModalWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace eng::ui {

void ModalWindow::Awake() {
  if (!gameObject()->GetComponent<CanvasGroup>()) gameObject()->AddComponent<CanvasGroup>();
  if (!gameObject()->ActiveSelf()) t_ = target_ = 0;
}

void ModalWindow::Show() {
  target_ = 1;
  if (!gameObject()->ActiveSelf()) {
    t_ = 0;
    gameObject()->SetActive(true);
  }
  if (duration <= 0) t_ = 1;
  Apply();
  if (t_ >= 1) onShown.Invoke();
}

void ModalWindow::Hide() {
  if (!gameObject()->ActiveSelf()) return;
  target_ = 0;
  if (duration <= 0) {
    t_ = 0;
    Apply();
    gameObject()->SetActive(false);
    onHidden.Invoke();
  }
}

void ModalWindow::Update() {
  if (t_ == target_) return;
  float step = Time::UnscaledDeltaTime() / std::max(1e-4f, duration);
  t_ = MoveTowards(t_, target_, step);
  Apply();
  if (t_ == 1 && target_ == 1) onShown.Invoke();
  if (t_ == 0 && target_ == 0) {
    gameObject()->SetActive(false);
    onHidden.Invoke();
  }
}

void ModalWindow::Apply() {
  // Ease out with a small overshoot on the way in; a plain ease on the way out.
  float t = t_;
  float s = target_ == 1 ? 1 + 2.2f * std::pow(t - 1, 3.f) + 1.2f * std::pow(t - 1, 2.f) : t * t * (3 - 2 * t);
  float scale = 0.85f + 0.15f * s;
  transform().SetLocalScale(Vec3(scale, scale, 1));
  if (auto* g = gameObject()->GetComponent<CanvasGroup>()) {
    g->alpha = Clamp01(t * 1.5f);
    // Half-open windows do not take taps: a press lands on what the player sees settled.
    g->interactable = t_ == 1 && target_ == 1;
  }
}

}  // namespace eng::ui
