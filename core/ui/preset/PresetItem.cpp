/*
 * Fills in one preset card and handles its selection. Awake binds the widgets and the tap, after
 * which InitPresetItem supplies the name, which also becomes the key, and the picture. The card
 * marks itself when tapped but does not unmark others; that is left to its owner.
 */
#include "core/ui/preset/PresetItem.h"

#include "core/ui/screens/ScreenButtons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Sprite.h"

void PresetItem::Awake() {
  eng::GameObject& root = *gameObject();
  btn = root.GetComponent<eng::ui::Button>();
  ingameScreenshot = eng::ui::Bind<eng::ui::Image>(root, "ingameScreenshot");
  presetName = eng::ui::Bind<eng::ui::Text>(root, "presetName");
  bg = eng::ui::Bind<eng::ui::Image>(root, "bg");
  if (eng::Transform* t = root.transform().Find("highlighted")) highlighted = t->gameObject();
  // Default colours apply only if none were set before Awake.
  if (bgs.empty())
    bgs = {eng::Color(0.16f, 0.23f, 0.35f, 1), eng::Color(0.2f, 0.3f, 0.22f, 1), eng::Color(0.33f, 0.22f, 0.3f, 1),
           eng::Color(0.32f, 0.28f, 0.18f, 1)};
  if (auto* b = btn.Get()) {
    eng::Handle<PresetItem> self(this);
    b->onClick.AddListener([self] {
      if (PresetItem* p = self.Get()) p->OnTap();
    });
  }
}

void PresetItem::InitPresetItem(eng::ImagePtr screenshot, const std::string& name) {
  key = name;
  if (auto* t = presetName.Get()) t->text = name;
  if (auto* img = ingameScreenshot.Get()) {
    // A card without a thumbnail shows its background through the empty frame.
    img->sprite = screenshot ? eng::ui::Sprites::FromImage(screenshot) : nullptr;
    img->gameObject()->SetActive(screenshot != nullptr);
  }
  // An empty list leaves the background as it is, which also keeps the random index from reading
  // an empty vector.
  if (auto* b = bg.Get(); b && !bgs.empty()) b->color = bgs[size_t(eng::Random::Range(0, int(bgs.size())))];
}

void PresetItem::IsSelected(bool selected) {
  if (auto* h = highlighted.Get()) h->SetActive(selected);
}

bool PresetItem::Selected() const {
  auto* h = highlighted.Get();
  return h && h->ActiveSelf();
}

void PresetItem::OnTap() {
  PlayClickSound();
  // The action runs before the mark is set, so an action that unmarks every card, this one
  // included, still ends with this card selected.
  if (onClickAction) onClickAction();
  IsSelected(true);
}
