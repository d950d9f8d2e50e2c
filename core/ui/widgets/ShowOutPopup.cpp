/*
 * Moves a popup's anchored position and scale together. Open, Close and CloseDirectly set the open
 * flag at once and hand a target to MoveTo, so IsOpen tells where the panel is heading, not
 * whether it has arrived. The close button's listener captures this component, so OnDestroy
 * removes what Awake added.
 */
#include "core/ui/widgets/ShowOutPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void ShowOutPopup::Awake() {
  if (!btnClose.Get())
    if (eng::Transform* t = transform().Find("btnClose")) btnClose = t->gameObject()->GetComponent<eng::ui::Button>();
  if (auto* b = btnClose.Get()) listener_ = b->onClick.AddListener([this] { Close(); });
}

void ShowOutPopup::OnDestroy() {
  if (auto* b = btnClose.Get(); b && listener_) b->onClick.RemoveListener(listener_);
  listener_ = 0;
}

void ShowOutPopup::Open() {
  isOpen = true;
  MoveTo(openPos, 1, kDuration);
}

void ShowOutPopup::Close() {
  isOpen = false;
  MoveTo(closePos, 0, kDuration);
}

void ShowOutPopup::CloseDirectly() {
  isOpen = false;
  MoveTo(closePos, 0, 0);
}

void ShowOutPopup::MoveTo(eng::Vec2 pos, float scale, float duration) {
  // A new move replaces one still running, so an Open during a Close ends open.
  eng::KillTweens(transform());
  auto* rt = GetComponent<eng::ui::RectTransform>();
  const eng::Vec3 toScale(scale, scale, 1);
  // Without a scene there is no tween system to ask for, so the target is written directly, just
  // as for a zero duration.
  if (duration <= 0 || !GetScene()) {
    if (rt) rt->anchoredPosition = pos;
    transform().SetLocalScale(toScale);
    return;
  }
  eng::TweenScale(transform(), toScale, duration);
  if (!rt) return;
  // Both lambdas look the RectTransform up through a handle at each call, so one destroyed during
  // the slide is skipped.
  eng::Handle<eng::ui::RectTransform> h(rt);
  GetScene()
      ->System<eng::TweenSystem>()
      .To<eng::Vec3>(
          [h] {
            auto* r = h.Get();
            return r ? eng::Vec3(r->anchoredPosition.x, r->anchoredPosition.y, 0) : eng::Vec3(0);
          },
          [h](const eng::Vec3& v) {
            if (auto* r = h.Get()) r->anchoredPosition = eng::Vec2(v.x, v.y);
          },
          eng::Vec3(pos.x, pos.y, 0), duration)
      .SetTarget(gameObject());
}
