/*
 * Shows, hides and destroys a screen while keeping the manager's back-key list in step. Setup
 * joins that list and CloseDirectly leaves it, so a screen that is reopened needs Setup again for
 * its back action.
 */
#include "core/ui/screens/UICanvas.h"

#include "core/ui/screens/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

eng::ui::RectTransform* UICanvas::Frame() const { return GetComponent<eng::ui::RectTransform>(); }

void UICanvas::Start() {
  // The frame is the root rectangle of the layout; nothing to cache beyond checking it exists.
  if (!Frame()) eng::Log::Error(Name() + ": screen has no layout frame");
}

void UICanvas::Setup() {
  if (UIManager* m = UIManager::Ins()) m->AddBackUI(this);
}

void UICanvas::Open() {
  // Reopening cancels a delayed close; otherwise the old timer would hide the screen the player
  // has just opened.
  if (pendingClose_.IsValid()) {
    StopCoroutine(pendingClose_);
    pendingClose_ = {};
  }
  gameObject()->SetActive(true);
}

void UICanvas::Preload() { gameObject()->SetActive(false); }

void UICanvas::CloseDirectly() {
  pendingClose_ = {};
  if (UIManager* m = UIManager::Ins()) m->RemoveBackUI(this);
  gameObject()->SetActive(false);
  if (IsDestroyOnClose) GetScene()->Destroy(gameObject());
}

void UICanvas::Close(float delayTime) {
  if (delayTime <= 0) {
    CloseDirectly();
    return;
  }
  // The screen may be destroyed before the delay ends, so the timer holds a handle and then does
  // nothing.
  eng::Handle<UICanvas> self(this);
  pendingClose_ = Invoke(
      [self] {
        if (UICanvas* c = self.Get()) c->CloseDirectly();
      },
      delayTime);
}

bool UICanvas::IsOpen() const { return gameObject() && gameObject()->ActiveInHierarchy(); }

void UICanvas::BringToFront() { transform().SetAsLastSibling(); }
