/*
 * Drives the star rating and the no-ads notice. Awake binds widgets by name, Open resets the
 * rating to no stars and no buttons, and a star click reaches RateGame, which lights stars and
 * decides which button can close the popup.
 */
#include "services/rating/PopupRating.h"

#include "core/ui/screens/ScreenButtons.h"
#include "engine/core/GameObject.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/LayoutLoader.h"

void PopupRating::Awake() {
  eng::GameObject& root = *gameObject();
  // Star listeners go through a handle, so a click after the popup is destroyed is ignored.
  eng::Handle<PopupRating> self(this);
  for (int i = 0; i < 5; ++i) {
    const std::string name = "star" + std::to_string(i);
    stars[size_t(i)] = eng::ui::Bind<eng::ui::Button>(root, name);
    starOn[size_t(i)] = eng::ui::BindObject(root, name + "On");
    if (auto* b = stars[size_t(i)].Get())
      b->onClick.AddListener([self, i] {
        if (PopupRating* p = self.Get()) p->RateGame(i);
      });
  }
  btnOk = BindButton(root, "btnOk", this, &PopupRating::OnBtnOk);
  btnRate = BindButton(root, "btnRate", this, &PopupRating::OnBtnRate);
}

void PopupRating::Open() {
  UICanvas::Open();
  BringToFront();
  for (auto& on : starOn)
    if (auto* go = on.Get()) go->SetActive(false);
  if (auto* b = btnOk.Get()) b->gameObject()->SetActive(false);
  if (auto* b = btnRate.Get()) b->gameObject()->SetActive(false);
}

void PopupRating::RateGame(int index) {
  for (int i = 0; i < 5; ++i)
    if (auto* go = starOn[size_t(i)].Get()) go->SetActive(i <= index);
  if (auto* b = btnOk.Get()) b->gameObject()->SetActive(index < 4);
  if (auto* b = btnRate.Get()) b->gameObject()->SetActive(index >= 4);
}

int PopupRating::LitStars() const {
  int n = 0;
  for (auto& on : starOn)
    if (auto* go = on.Get(); go && go->ActiveSelf()) ++n;
  return n;
}

void PopupRating::OnBtnOk() {
  PlayClickSound();
  CloseDirectly();
}

void PopupRating::OnBtnRate() {
  PlayClickSound();
  eng::OpenUrl(std::string(kStorePrefix) + kApplicationId);
  // Written when the store is opened, whatever the player does there; OnBtnOk leaves the key
  // alone.
  eng::StoredSettings::SetInt(kRateGameKey, 1);
  CloseDirectly();
}

void PopupNoAds::Awake() { btnClose = BindButton(*gameObject(), "btnClose", this, &PopupNoAds::OnClose); }

void PopupNoAds::OnClose() {
  PlayClickSound();
  CloseDirectly();
}
