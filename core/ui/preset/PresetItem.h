#pragma once
// One card of the preset screen: the scene's thumbnail, its name, a background picked at
// random when the card is made, and the selection mark.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Image.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class PresetItem : public eng::Component {
 public:
  eng::Handle<eng::ui::Button> btn;
  eng::Handle<eng::ui::Image> ingameScreenshot;
  eng::Handle<eng::ui::Text> presetName;
  eng::Handle<eng::ui::Image> bg;
  /// The card backgrounds one is picked from (colours: the game ships no pictures).
  std::vector<eng::Color> bgs;
  eng::Handle<eng::GameObject> highlighted;
  std::function<void()> onClickAction;

  const std::string& Key() const { return key; }

  /// Binds the card's widgets; a tap plays the click, runs the action and marks the card.
  void Awake() override;
  /// The card's picture (none when `screenshot` is null) and name; picks the background.
  void InitPresetItem(eng::ImagePtr screenshot, const std::string& name);
  void SetOnClickAction(std::function<void()> action) { onClickAction = std::move(action); }
  void IsSelected(bool selected);
  bool Selected() const;

 private:
  void OnTap();
  std::string key;
};
