#pragma once
// The loading screen shown after a map is chosen: a fill bar over loadingTime seconds and
// bouncing dots; when it closes it sets the game state, light, sky-independent HUD and
// special gun for the chosen map.
#include <string>
#include <vector>

#include "core/level/MapType.h"
#include "core/ui/screens/UICanvas.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UILoading : public UICanvas {
 public:
  eng::Handle<eng::ui::Image> mapImage;
  /// The dots under the "loading" text.
  std::vector<eng::Handle<eng::ui::RectTransform>> textDots;
  /// Seconds the screen stays up.
  float loadingTime = 3.f;
  eng::Handle<eng::ui::Image> fillBar;
  eng::Handle<eng::ui::Text> txtMapName;
  float timer = 0;
  eng::RoutineHandle textEffectCor;
  MapType mapToOpen = MapType::BigCity;
  bool isHuntSide = false;

  /// Remembers the map and shows its readable name.
  void SelectMap(MapType map);
  void SelectMap(MapType map, bool huntSide);

  /// Starts the fill and the dots, hides the player layer and stops the music.
  void Open() override;
  /// Sets state, light, HUD and special gun for mapToOpen, then closes after delayTime.
  void Close(float delayTime) override;
  void CloseDirectly() override;

  void Awake() override;

  /// "BigCity" → "Big City": a space before every capital letter but the first.

 private:
  eng::Routine IETextEffect();
};
