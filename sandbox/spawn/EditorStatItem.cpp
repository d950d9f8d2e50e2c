/*
 * Binds one editor row to the stat record of a character kind. Awake finds the picture and sliders
 * by child name where none were assigned, then InitSpawnItem fetches the record and sets the
 * sliders from it. From then on a slider move writes straight into that record and reports it to
 * DataManager.
 */
#include "sandbox/spawn/EditorStatItem.h"

#include <algorithm>

#include "core/data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"
#include "sandbox/models/SpawnIcons.h"

namespace {

CustomSlider* SliderUnder(eng::GameObject& root, const char* name) {
  eng::Transform* t = root.transform().Find(name);
  return t ? t->gameObject()->GetComponent<CustomSlider>() : nullptr;
}

}  // namespace

void EditorStatItem::Awake() {
  eng::GameObject& go = *gameObject();
  if (!icon.Get())
    if (eng::Transform* t = go.transform().Find("icon")) icon = t->gameObject()->GetComponent<eng::ui::Image>();
  if (!hpSlider.Get()) hpSlider = SliderUnder(go, "hpSlider");
  if (!atkSlider.Get()) atkSlider = SliderUnder(go, "atkSlider");
}

void EditorStatItem::InitSpawnItem(SpawnItemType type, const SpawnItemStat& stat) {
  spawnItemType = type;
  _stat = DataManager::Ins()->GetCharacterStat(type);
  if (auto* img = icon.Get()) {
    eng::ImagePtr picture;
    if (auto named = eng::ui::Sprites::Find(stat.Sprite); named && !stat.Sprite.empty()) picture = named->image;
    // An empty or unknown sprite name falls back to the icon for the kind; if that is null too,
    // the picture is cleared.
    if (!picture) picture = SpawnIcon(type);
    img->sprite = picture ? eng::ui::Sprites::FromImage(picture) : nullptr;
  }
  // Listeners are attached after the sliders are placed, so showing a figure never writes it.
  eng::Handle<EditorStatItem> self(this);
  if (CustomSlider* s = hpSlider.Get()) {
    // A row initialised again still has its earlier listener, so it is dropped before the range
    // and value change.
    s->onValueChanged = nullptr;
    // The maximum only grows: from 1, hp 300 gives 5000 and hp 7200 gives 7200, which then stays
    // for a later kind with hp 300.
    s->maxValue = std::max({s->maxValue, kMinHpMax, float(_stat->hp)});
    s->SetValue(float(_stat->hp));
    s->OnValueChanged([self](float v) {
      if (EditorStatItem* r = self.Get()) r->OnHpChanged(v);
    });
  }
  if (CustomSlider* s = atkSlider.Get()) {
    s->onValueChanged = nullptr;
    s->maxValue = std::max({s->maxValue, kMinAtkMax, float(_stat->atk)});
    s->SetValue(float(_stat->atk));
    s->OnValueChanged([self](float v) {
      if (EditorStatItem* r = self.Get()) r->OnAtkChanged(v);
    });
  }
}

void EditorStatItem::OnHpChanged(float v) {
  if (!_stat) return;
  _stat->hp = int(v);
  DataManager::Ins()->OnChangeCharacterStat(spawnItemType, *_stat);
}

void EditorStatItem::OnAtkChanged(float v) {
  if (!_stat) return;
  _stat->atk = int(v);
  DataManager::Ins()->OnChangeCharacterStat(spawnItemType, *_stat);
}
