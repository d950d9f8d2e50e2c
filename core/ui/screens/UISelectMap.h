#pragma once
// The map selection: one entry per map (named by its MapType label) and a close button back to
// the main menu.
#include <vector>

#include "core/ui/screens/UICanvas.h"

#include "core/level/MapType.h"
#include "engine/ui/Button.h"

class MapSelectObject;

class UISelectMap : public UICanvas {
 public:
  eng::Handle<eng::ui::Button> btnClose;
  /// The entries, in map order.
  std::vector<eng::Handle<MapSelectObject>> entries;

  /// Binds the close button and makes each map's entry behaviour.
  void Awake() override;
  /// The entry of a map, or nullptr.
  MapSelectObject* Entry(MapType map) const;

 private:
  void OnClose();
};
