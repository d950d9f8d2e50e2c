#include "core/level/MapArrival.h"

#include "core/game/GameManager.h"
#include "core/level/LevelLoader.h"
#include "core/level/MapLook.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"

namespace MapArrival {
namespace {

struct LightRow {
  bool on;
  float intensity;
  eng::Vec3 direction;
};

LightRow LightFor(MapType type) {
  switch (type) {
    case MapType::TheBackroom: return {false, 1.0f, {50, -30, 0}};
    case MapType::BigCity:
    case MapType::Farm: return {true, 0.8f, {50, -30, 0}};
    case MapType::Winter: return {true, 0.8f, {50, 0, 0}};
    default: return {true, 1.0f, {50, -30, 0}};
  }
}

eng::SkyType SkyFor(MapType type) {
  switch (type) {
    case MapType::Desert: return eng::SkyType::Desert;
    case MapType::Winter: return eng::SkyType::Winter;
    default: return eng::SkyType::Cloud;
  }
}

}  // namespace

void Apply(MapType type) {
  GameManager* gm = GameManager::Ins();
  if (type == MapType::TheBackroom)
    GameManager::ChangeState(GameState::BackroomPrepare);
  else if (type == MapType::PropHunt)
    GameManager::ChangeState(GameState::PropHuntPrepare);
  else
    GameManager::ChangeState(GameState::Editor);
  LightRow l = LightFor(type);
  gm->LightSwitch(l.on);
  gm->SetLightIntensity(l.intensity);
  gm->SetLightDirection(l.direction);
  if (eng::Scene* s = eng::SceneManager::ActiveScene()) {
    auto& rs = s->System<eng::RenderSettings>();
    rs.SetSky(SkyFor(type));
    // The sky brings its own fog colour; the map's authored fog wins.
    auto* loader = s->FindObjectOfType<LevelLoader>();
    if (Map* map = loader ? loader->CurrentMap() : nullptr)
      if (auto* look = map->GetComponent<MapLook>()) look->OnMapLoad(1, 0);
  }
}

bool StartOnMap(MapType type) {
  eng::Scene* scene = eng::SceneManager::ActiveScene();
  auto* loader = scene ? scene->FindObjectOfType<LevelLoader>() : nullptr;
  if (!loader) return false;
  bool prop = type == MapType::PropHunt;
  GameManager::Ins()->SelectPlayer(type, !prop);
  if (!loader->LoadLevel(type, prop ? 1 : 0)) return false;
  Apply(type);
  // With no player body's camera yet, look out from the spawn point.
  if (!eng::Camera::Main(*scene)) {
    Map* map = loader->CurrentMap();
    const eng::Transform* spawn = map ? map->SpawnPoint(prop ? 1 : 0) : nullptr;
    eng::GameObject* cam = scene->CreateGameObject("MapViewCamera");
    cam->AddComponent<eng::Camera>();
    if (spawn) {
      cam->transform().SetPosition(spawn->Position() + eng::Vec3(0, 1.7f, 0));
      cam->transform().SetRotation(spawn->Rotation() * eng::QuatFromEuler({8, 0, 0}));
    }
  }
  return true;
}

}  // namespace MapArrival
