/*
 * Steers the compass arrow towards the nearest key. Enabling the object starts a repeating look,
 * which takes the body from the round manager and the key from the current map, works out the
 * bearing and tweens the shown angle to it. The tween writes through Place, which moves the arrow
 * along the ring.
 */
#include "backroom/BackroomKeyIndicator.h"

#include <cmath>

#include "backroom/BackroomManager.h"
#include "backroom/BackroomMapController.h"
#include "backroom/BackroomPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void BackroomKeyIndicator::Awake() {
  if (!arrow)
    if (eng::Transform* t = transform().Find("arrow")) arrow = t->gameObject();
}

void BackroomKeyIndicator::OnEnable() {
  // Routines stop with the object: start the look again whenever the HUD shows.
  CancelInvoke();
  Refresh();
  InvokeRepeating([this] { Refresh(); }, kPeriod, kPeriod);
}

void BackroomKeyIndicator::Place(float degrees) {
  angle = degrees;
  eng::GameObject* a = arrow.Get();
  auto* rt = a ? a->GetComponent<eng::ui::RectTransform>() : nullptr;
  if (!rt) return;
  // With radius 52, 0 degrees gives (0, -52), the top of the ring, and 90 degrees gives (52, 0),
  // its right side.
  const float r = glm::radians(degrees);
  // Canvas y grows downwards: straight ahead is up on the ring.
  rt->anchoredPosition = eng::Vec2(radius * std::sin(r), -radius * std::cos(r));
}

void BackroomKeyIndicator::Refresh() {
  BackroomManager* m = BackroomManager::Exists() ? BackroomManager::Ins() : nullptr;
  BackroomPlayer* body = m ? m->Player() : nullptr;
  BackroomMapController* map = BackroomMapController::Current();
  eng::Transform* key = (body && map) ? map->GetNearestKey(body->transform()) : nullptr;
  target = key ? key->gameObject() : nullptr;
  if (eng::GameObject* a = arrow.Get()) a->SetActive(key != nullptr);
  if (!key) return;
  eng::Vec3 to = key->Position() - body->transform().Position();
  const eng::Vec3 fwd = body->transform().Forward(), right = body->transform().Right();
  // The part to the right over the part ahead gives a signed bearing: a key straight to the right
  // is 90, to the left -90.
  targetAngle = glm::degrees(std::atan2(glm::dot(to, right), glm::dot(to, fwd)));
  // Turn the short way round.
  float from = angle;
  // From 170 to -170 the plain difference is -340; the remainder makes it 20, so the arrow turns
  // on to 190 instead of going back almost a full circle.
  float delta = std::remainder(targetAngle - from, 360.f);
  // The last tween may still be running, and two of them would both write the angle.
  turn_.Kill();
  turn_ = eng::TweenFloat(
      *this, [this] { return angle; }, [this](float v) { Place(v); }, from + delta, kPeriod);
}
