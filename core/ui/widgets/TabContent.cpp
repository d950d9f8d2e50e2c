/*
 * Keeps a tab's panel, button picture and entry list in step with its active flag. A click runs
 * the owner's callback, plays the sound and ends in SetActive, which calls the shared builder
 * while the list is empty; the builder is expected to fill it through AddItem.
 */
#include "core/ui/widgets/TabContent.h"

#include "core/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

TabContent::ItemBuilder& TabContent::ItemBuilderRef() {
  static ItemBuilder builder;
  return builder;
}

void TabContent::Awake() {
  if (!btn.Get()) btn = gameObject()->GetComponentInChildren<eng::ui::Button>(true);
  if (auto* b = btn.Get()) listener_ = b->onClick.AddListener([this] { OnClick(); });
  else eng::Log::Error(Name() + ": tab button not found");
}

void TabContent::OnDestroy() {
  if (auto* b = btn.Get(); b && listener_) b->onClick.RemoveListener(listener_);
  listener_ = 0;
}

eng::Transform* TabContent::ItemParentContent() const {
  if (eng::GameObject* p = itemParentContent.Get()) return &p->transform();
  eng::GameObject* c = content.Get();
  return c ? &c->transform() : nullptr;
}

void TabContent::OnClick() {
  // The callback has to come before SetActive(true): TabControl's callback deactivates all its
  // tabs, this one included.
  if (onButtonClick) onButtonClick();
  if (AudioManager* audio = AudioManager::Ins()) audio->PlaySFX(SFXType::ButtonClick);
  SetActive(true);
}

void TabContent::SetActive(bool active) {
  active_ = active;
  if (auto* c = content.Get()) c->SetActive(active);
  if (auto* b = btn.Get()) {
    eng::ui::Image* img = b->targetGraphic.As<eng::ui::Image>().Get();
    if (!img) img = b->GetComponent<eng::ui::Image>();
    if (img) {
      const auto& sprite = active ? selectedButtonSprite : deselectedButtonSprite;
      // A picture that was not set leaves the button with the one it has.
      if (sprite) img->sprite = sprite;
    }
  }
  // Emptiness is the only test, so a builder that adds nothing is called again at the next
  // activation.
  if (active && items.empty())
    if (const ItemBuilder& build = ItemBuilderRef()) build(*this);
}

void TabContent::AddItem(eng::Component* item) {
  if (item) items.emplace_back(item);
}

void TabContent::RefreshTabItem() {
  for (auto& item : items) (void)item;
}
