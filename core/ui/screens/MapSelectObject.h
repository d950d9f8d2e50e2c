#pragma once
// One entry of the map selection, named after its map's label (BigCity…). A locked entry is
// unlocked for good by a rewarded advertisement; the lock is stored as "MapLocked" + label.
#include "core/level/MapType.h"
#include "engine/core/Component.h"

#include "engine/ui/Button.h"

class MapSelectObject : public eng::Component {
 public:
  eng::Handle<eng::ui::Button> btn;
  MapType mapType = MapType::BigCity;
  /// The lock mark.
  eng::Handle<eng::GameObject> lockObject;
  /// Authored per map: locked until unlocked.
  bool lockedDefaultStatus = false;
  bool isLocked = false;

  /// Reads the stored lock (falling back to the authored default) and wires the tap.
  void Awake() override;
  /// A tap: choose an unlocked map; for a locked one, a rewarded advertisement first.
  void OnTap();
  /// Loads the map and hands over to the loading screen.
  void Choose();

  /// The maps that start locked until an advertisement is watched.
  static bool LockedByDefault(MapType map);

 private:
  void Unlock();
};
