#pragma once
// The booted game on a map with vehicles placed in front of the sandbox body (registered as
// the spawn gun registers them), driven through the HUD's buttons, keys and script commands.
#include <string>

#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/level/MapArrival.h"
#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "tests/support/GameFixture.h"
#include "vehicles/Vehicle.h"

class VehicleGame : public GameFixture {
 protected:
  /// Boots to the map, closes the first-visit notice and returns the HUD.
  UIGameplay* EnterMap(MapType map = MapType::FlatGrass) {
    BootToMainMenu();
    EXPECT_TRUE(MapArrival::StartOnMap(map));
    Frames(10);
    hud = UIManager::Ins()->Find<UIGameplay>();
    if (hud)
      if (eng::GameObject* notice = hud->bombNotice.Get(); notice && notice->ActiveInHierarchy()) Run("tap btnBombNoticeNo");
    return hud;
  }
  eng::GameObject* Body() const { return GameManager::Ins()->playerSandbox.Get(); }
  /// Places a vehicle `ahead` units in front of the body (facing +Z, like the body) and lists
  /// it in the registry.
  Vehicle* PlaceAhead(SpawnItemType type, float ahead, float side = 0) {
    const eng::Template* tpl = eng::Templates::Find(std::string(eng::EnumName(type)));
    if (!tpl) return nullptr;
    eng::Transform& body = Body()->transform();
    const eng::Vec3 at = body.Position() + body.Forward() * ahead + body.Right() * side;
    eng::GameObject* go = Scene()->Instantiate(*tpl, at, body.Rotation());
    Vehicle* v = go ? go->GetComponent<Vehicle>() : nullptr;
    if (v) LevelManager::Ins()->AddSpawnedObject(v);
    return v;
  }
  /// Runs script lines and fails the test with the output when they do not pass.
  void Run(const std::string& text) {
    std::string out;
    EXPECT_EQ(RunScript(text, &out), 0) << out;
  }
  UIGameplay* hud = nullptr;
};
