/*
 * Turns a tap on a map entry into a loaded map, with a rewarded advertisement in between while the
 * entry is locked. Awake settles isLocked from the stored values and OnTap goes by that field
 * alone. Choose loads the map first and swaps the menu screens for the loading screen only once
 * that has succeeded.
 */
#include "core/ui/screens/MapSelectObject.h"

#include "core/audio/StoredValues.h"
#include "core/camera/SkyboxManager.h"
#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/types/IRewardedAds.h"
#include "core/ui/screens/ScreenButtons.h"
#include "core/ui/screens/UILoading.h"
#include "core/ui/screens/UIMainMenu.h"
#include "core/ui/screens/UINotice.h"
#include "core/ui/screens/UIManager.h"
#include "core/ui/screens/UISelectMap.h"
#include "engine/ui/Button.h"

bool MapSelectObject::LockedByDefault(MapType map) {
  return map == MapType::GiantPits || map == MapType::Farm || map == MapType::Winter;
}

void MapSelectObject::Awake() {
  isLocked = StoredValues::MapLocked(mapType, lockedDefaultStatus);
  if (auto* lock = lockObject.Get()) lock->SetActive(isLocked);
  if (auto* b = btn.Get()) {
    eng::Handle<MapSelectObject> self(this);
    b->onClick.AddListener([self] {
      if (MapSelectObject* m = self.Get()) m->OnTap();
    });
  }
}

void MapSelectObject::OnTap() {
  if (!isLocked) {
    Choose();
    return;
  }
  PlayClickSound();
  eng::Handle<MapSelectObject> self(this);
  RewardedAds::Show("UnlockMap" + eng::EnumName(mapType), [self](bool granted) {
    MapSelectObject* m = self.Get();
    // Without the reward nothing changes: the entry stays locked and the next tap asks for the
    // advertisement again.
    if (!m || !granted) return;
    m->Choose();
    // Choose returns normally even when it refuses the map, so the unlock is stored either way.
    m->Unlock();
  });
}

void MapSelectObject::Unlock() {
  isLocked = false;
  if (auto* lock = lockObject.Get()) lock->SetActive(false);
  StoredValues::SetMapLocked(mapType, false);
}

void MapSelectObject::Choose() {
  PlayClickSound();
  GameManager* gm = GameManager::Ins();
  LevelManager* levels = LevelManager::Ins();
  MapType map = mapType;
  // PropHunt differs in two arguments: it passes false to SelectPlayer and 1 to OnLoadLevel, where
  // other maps pass true and 0.
  const bool prop = map == MapType::PropHunt;
  gm->SelectPlayer(map, !prop);
  // A map whose file is damaged is refused before anything is torn down: the player stays on
  // the map selection, told so, instead of a loading screen and HUD over the previous map.
  if (!levels->OnLoadLevel(map, prop ? 1 : 0)) {
    UINotice::Show(eng::EnumName(map) + " could not be loaded: its map file is damaged.");
    return;
  }
  UIManager* ui = UIManager::Ins();
  ui->CloseUI<UISelectMap>();
  ui->CloseUI<UIMainMenu>();
  if (UILoading* loading = ui->OpenUI<UILoading>()) loading->SelectMap(map);
  SkyboxManager::Ins()->SetSkybox(SkyboxManager::SkyFor(map));
}
