/*
 * Turns touches on a button into an on-screen control value, one-frame press and release flags,
 * and a look input for the pad. Pointer events record the finger and write the control at once,
 * while Update publishes the flags and the drag since the previous Update. While held, the button
 * overrides the look pad, which then stops computing its own input and keeps what this button
 * feeds it.
 */
#include "player/controls/FP_Button.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/OnScreenControls.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "player/controls/LookPad.h"

eng::Vec2 FP_Button::MoveInput() const { return touchInput_ * eng::Time::DeltaTime(); }

void FP_Button::SetControl(bool down) {
  if (controlName.empty()) return;
  eng::OnScreenControls::Set(controlName, down ? eng::Vec2(1, 0) : eng::Vec2(0));
  // Actions bound to the control see the change in this frame.
  eng::Input::RunFrameHooks();
}

void FP_Button::OnPointerDown(eng::ui::PointerEventData& e) {
  if (isPressed_ || !Interactable) return;
  e.used = true;
  pointer_ = e.pointerId;
  isPressed_ = true;
  toggle_ = !toggle_;
  // Both points start at the finger, so the first Update sees no movement instead of a jump from
  // the last press.
  prevDelta_ = dragInput_ = Up(e.position);
  finger_ = e.position;
  clickPending_ = true;
  if (LookPad* pad = lookpad.Get()) pad->SetOverride(true);
  SetControl(true);
}

void FP_Button::OnDrag(eng::ui::PointerEventData& e) {
  if (e.pointerId != pointer_) return;
  e.used = true;
  dragInput_ = Up(e.position);
  finger_ = e.position;
}

void FP_Button::OnPointerUp(eng::ui::PointerEventData& e) {
  if (e.pointerId != pointer_) return;
  isPressed_ = false;
  pointer_ = -1000;
  touchInput_ = eng::Vec2(0);
  releasePending_ = true;
  if (LookPad* pad = lookpad.Get()) {
    pad->SetOverride(false);
    // The pad skips its Update while overridden, so the last drag fed to it has to be cleared
    // here.
    pad->LookInput(eng::Vec2(0));
  }
  SetControl(false);
}

void FP_Button::Start() {
  if (auto* rt = GetComponent<eng::ui::RectTransform>()) defaultPos_ = rt->anchoredPosition;
  if (auto* g = GetComponent<eng::ui::CanvasGroup>()) g->alpha = defaultAlpha;
}

void FP_Button::FollowFinger() {
  auto* rt = GetComponent<eng::ui::RectTransform>();
  if (!rt) return;
  if (!isPressed_) {
    rt->anchoredPosition = defaultPos_;
    return;
  }
  // Centres the button on the finger: the offset on screen, in canvas units.
  eng::Vec2 scale = rt->ScreenScale();
  // A zero scale would make the division below produce an unusable position.
  if (scale.x == 0 || scale.y == 0) return;
  rt->anchoredPosition += (finger_ - rt->ScreenRect().Center()) / scale;
}

void FP_Button::Update() {
  // Events only set the pending flags; moving them over here keeps each flag up from one Update to
  // the next. A press and release between two Updates raise both together.
  clicked_ = clickPending_;
  released_ = releasePending_;
  clickPending_ = releasePending_ = false;
  touchInput_ = dragInput_ - prevDelta_;
  prevDelta_ = dragInput_;
  if (auto* g = GetComponent<eng::ui::CanvasGroup>()) g->alpha = isPressed_ && Interactable ? activeAlpha : defaultAlpha;
  if (Dynamic) FollowFinger();
  if (isPressed_)
    if (LookPad* pad = lookpad.Get()) pad->LookInput(touchInput_);
}

void FP_Button::OnDisable() {
  StopAllCoroutines();
  // A button disabled while held must write 0 itself, or its control would stay at 1.
  if (isPressed_) SetControl(false);
  isPressed_ = false;
  pointer_ = -1000;
  touchInput_ = eng::Vec2(0);
  if (LookPad* pad = lookpad.Get()) pad->SetOverride(false);
  if (Dynamic)
    if (auto* rt = GetComponent<eng::ui::RectTransform>()) rt->anchoredPosition = defaultPos_;
}
