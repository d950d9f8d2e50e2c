/*
 * Prepares the body and the sky, loads the map, and only then touches the screens, so a refused
 * load leaves those as they were. If no camera is active afterwards, it creates one at the spawn
 * point.
 */
#include "core/level/MapArrival.h"

#include "core/camera/SkyboxManager.h"
#include "core/game/GameManager.h"
#include "core/level/LevelLoader.h"
#include "core/ui/screens/UILoading.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"

namespace MapArrival {

bool StartOnMap(MapType type) {
  eng::Scene* scene = eng::SceneManager::ActiveScene();
  auto* loader = scene ? scene->FindObjectOfType<LevelLoader>() : nullptr;
  if (!loader) return false;
  // PropHunt uses spawn point 1 and passes false to SelectPlayer and SelectMap; other maps use
  // spawn point 0 and pass true.
  bool prop = type == MapType::PropHunt;
  // The same steps as the map selection, then the loading screen's closing.
  GameManager::Ins()->SelectPlayer(type, !prop);
  SkyboxManager::Ins()->SetSkybox(SkyboxManager::SkyFor(type));
  if (!loader->LoadLevel(type, prop ? 1 : 0)) return false;
  UIManager* ui = UIManager::Ins();
  ui->CloseAll();
  if (UILoading* loading = ui->GetUI<UILoading>()) {
    loading->SelectMap(type, !prop);
    loading->Close(0);
  }
  // With no body's camera active, look out from the spawn point.
  if (!eng::Camera::Main(*scene)) {
    Map* map = loader->CurrentMap();
    const eng::Transform* spawn = map ? map->SpawnPoint(prop ? 1 : 0) : nullptr;
    eng::GameObject* cam = scene->CreateGameObject("MapViewCamera");
    cam->AddComponent<eng::Camera>();
    if (spawn) {
      // A spawn point at height 0 puts the camera at 1.7. The 8 degree pitch is multiplied on the
      // right, so it turns about the spawn's own x axis whatever its yaw. Without a spawn point
      // the camera keeps its initial pose.
      cam->transform().SetPosition(spawn->Position() + eng::Vec3(0, 1.7f, 0));
      cam->transform().SetRotation(spawn->Rotation() * eng::QuatFromEuler({8, 0, 0}));
    }
  }
  return true;
}

}  // namespace MapArrival
