/*
 * Scrolls by moving the content's anchoredPosition, which runs from MinOffset up to 0 on each
 * axis. Drags and the wheel move it at once, while LateUpdate measures the drag speed and plays it
 * out as inertia after release. Clamp ends each of these paths, keeping the bounds and stopping
 * motion at an edge.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace eng::ui {

Vec2 ScrollRect::MinOffset() const {
  auto* view = gameObject()->GetComponent<RectTransform>();
  RectTransform* c = content.Get();
  if (!view || !c) return Vec2(0);
  Vec2 over = c->LocalRect().Size() - view->LocalRect().Size();
  // Content 500 high in a view 300 high gives -200; content that fits gives 0, which pins it to
  // the start.
  return -glm::max(over, Vec2(0));
}

void ScrollRect::Clamp() {
  RectTransform* c = content.Get();
  if (!c) return;
  Vec2 mn = MinOffset();
  Vec2& p = c->anchoredPosition;
  Vec2 before = p;
  p = glm::clamp(p, mn, Vec2(0));
  if (!horizontal) p.x = 0;
  if (!vertical) p.y = 0;
  // Hitting a bound kills the speed on that axis only, so the other one keeps gliding.
  if (p.x != before.x) velocity_.x = 0;
  if (p.y != before.y) velocity_.y = 0;
}

float ScrollRect::VerticalNormalizedPosition() const {
  RectTransform* c = content.Get();
  float mn = MinOffset().y;
  if (!c || mn >= 0) return 1;
  // With a minimum of -200, an offset of -50 gives 0.75.
  return 1 - Clamp01(c->anchoredPosition.y / mn);
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
  if (RectTransform* c = content.Get()) {
    c->anchoredPosition.y = (1 - Clamp01(t)) * MinOffset().y;
    velocity_ = Vec2(0);
  }
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
  dragging_ = true;
  velocity_ = Vec2(0);
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content.Get();
  auto* view = gameObject()->GetComponent<RectTransform>();
  if (!c || !view) return;
  Vec2 d = e.delta / glm::max(view->ScreenScale(), Vec2(1e-6f));
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  c->anchoredPosition += d;
  dragMoved_ += d;
  Clamp();
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  if (RectTransform* c = content.Get()) {
    if (vertical) c->anchoredPosition.y += e.scroll.y * scrollSensitivity;
    else if (horizontal) c->anchoredPosition.x += e.scroll.y * scrollSensitivity;
    velocity_ = Vec2(0);
    Clamp();
  }
}

void ScrollRect::LateUpdate() {
  // UI motion runs on real time so it works while the game is paused.
  float dt = Time::UnscaledDeltaTime();
  RectTransform* c = content.Get();
  if (!c || dt <= 0) return;
  if (dragging_) {
    Vec2 v = dragMoved_ / dt;
    // Blending evens out jumps between frames, and a finger held still adds no movement, so the
    // speed fades before release.
    velocity_ = glm::mix(velocity_, v, std::min(1.f, dt * 10));
    dragMoved_ = Vec2(0);
  } else if (inertia && glm::length(velocity_) > 1) {
    c->anchoredPosition += velocity_ * dt;
    // Raising the rate to dt makes the decay independent of frame rate.
    velocity_ *= std::pow(decelerationRate, dt);
    Clamp();
  } else {
    velocity_ = Vec2(0);
  }
  // Runs even at rest, so content that shrank is pulled back into range.
  Clamp();
}

}  // namespace eng::ui
