/*
 * Lets the player pick the physics gun's colour from a chart image and stores the choice. Awake
 * finds the widgets, builds the onColor handler and takes the chart's image. Picks, resets and a
 * colour stored earlier then go through RaiseColor, whose handler updates the swatch, posts the
 * event and saves. Start therefore relies on Awake having set onColor.
 */
#include "sandbox/physgun/ReadColorOnClick.h"

#include <algorithm>
#include <cmath>

#include "core/audio/AudioManager.h"
#include "core/audio/StoredValues.h"
#include "core/events/EventDispatcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/RectTransform.h"

void ReadColorOnClick::Awake() {
  eng::GameObject& go = *gameObject();
  if (!cachedImage.Get()) cachedImage = go.GetComponent<eng::ui::Image>();
  // The swatch and the reset button are looked up under the parent, as siblings; an object without
  // a parent searches below itself.
  eng::Transform* scope = go.transform().Parent() ? go.transform().Parent() : &go.transform();
  if (!displayColor.Get())
    if (eng::Transform* t = scope->Find("displayColor")) displayColor = t->gameObject()->GetComponent<eng::ui::Image>();
  if (!btnReset.Get())
    if (eng::Transform* t = scope->Find("btnReset")) btnReset = t->gameObject()->GetComponent<eng::ui::Button>();
  onColor = [this](eng::Color c) {
    if (eng::ui::Image* swatch = displayColor.Get()) swatch->color = c;
    Events::Post<EventID::OnChangePhysGunColor>(c);
    StoredValues::SetPhysGunColor(c);
  };
  if (eng::ui::Button* reset = btnReset.Get()) {
    eng::Handle<ReadColorOnClick> self(this);
    reset->onClick.AddListener([self] {
      if (ReadColorOnClick* r = self.Get()) r->ResetColor();
    });
  }
  if (eng::ui::Image* chart = cachedImage.Get(); chart && chart->sprite && chart->sprite->image)
    colorChartTexture = *chart->sprite->image;
  if (auto* rt = go.GetComponent<eng::ui::RectTransform>()) {
    eng::Vec2 c[4];
    rt->GetWorldCorners(c);
    for (int i = 0; i < 4; ++i) corners[i] = eng::Vec3(c[i], 0);
  }
}

void ReadColorOnClick::Start() {
  // With nothing stored yet, the default is saved and shown directly, and no colour event is
  // posted.
  if (!eng::SaveStore::KeyExists(StoredValues::kPhysGunColor)) {
    StoredValues::SetPhysGunColor(defautColor);
    if (eng::ui::Image* swatch = displayColor.Get()) swatch->color = defautColor;
    return;
  }
  RaiseColor(StoredValues::PhysGunColor(defautColor));
}

void ReadColorOnClick::RaiseColor(const eng::Color& c) {
  if (onColor) onColor(c);
}

bool ReadColorOnClick::PickAt(eng::Vec2 screen) {
  eng::ui::Image* chart = cachedImage.Get();
  auto* rt = gameObject()->GetComponent<eng::ui::RectTransform>();
  if (!chart || !chart->sprite || colorChartTexture.Empty() || !rt) {
    eng::Log::Error("Can't read color because this sprite's texture isn't readable.");
    return false;
  }
  eng::Vec2 local = rt->ScreenToLocal(screen);
  eng::ui::Rect r = rt->LocalRect();
  // An empty rectangle would make the divisions below divide by zero.
  if (r.w <= 0 || r.h <= 0) return false;
  int w = colorChartTexture.Width(), h = colorChartTexture.Height();
  // Scales the position in the rectangle to a pixel column. With r.x = -100, r.w = 200 and a chart
  // 256 pixels wide, local.x = 0 gives 0.5 * 256 = 128. The far edge gives 256, which the clamp
  // brings back to 255, the last column.
  int px = std::clamp(int(std::floor((local.x - r.x) / r.w * float(w))), 0, w - 1);
  // Rows use the same mapping without a flip, so row 0 lies at r.y.
  int py = std::clamp(int(std::floor((local.y - r.y) / r.h * float(h))), 0, h - 1);
  RaiseColor(colorChartTexture.GetPixel(px, py));
  return true;
}

void ReadColorOnClick::ResetColor() {
  if (AudioManager* audio = AudioManager::Ins()) audio->PlaySFX(SFXType::ButtonClick);
  RaiseColor(defautColor);
}
