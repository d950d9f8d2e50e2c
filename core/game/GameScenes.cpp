/*
 * Registers the builders that fill the game's two scenes with objects under the names SceneManager
 * knows them by. The loading scene holds one object, whose behaviour requests the game scene. The
 * game scene is filled in a fixed order: managers first, then the screens, GameManager and its
 * light, and last the level loader and the player.
 */
#include "core/game/GameScenes.h"

#include "core/audio/AudioListenerManager.h"
#include "core/data/DataManager.h"
#include "core/pool/PoolController.h"
#include "player/PlayerSetup.h"
#include "sandbox/SpawnCatalogueSetup.h"
#include "core/ui/screens/ScreenSetup.h"
#include "core/events/EventDispatcher.h"
#include "core/level/LevelManager.h"
#include "core/level/LevelSetup.h"
#include "core/game/GameManager.h"
#include "core/game/LoadingScene.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/PhysicsParticleQuery.h"
#include "engine/render/Light.h"

namespace {

void BuildLoadingScene(eng::Scene& scene) {
  scene.CreateGameObject("LoadingScene")->AddComponent<LoadingScene>();
}

void BuildGameScene(eng::Scene& scene) {
  eng::UsePhysicsForParticles(scene);
  // Managers placed in the scene; the rest are made on first use.
  scene.CreateGameObject("EventDispatcher")->AddComponent<EventDispatcher>();
  scene.CreateGameObject("DataManager")->AddComponent<DataManager>();
  scene.CreateGameObject("SpawnCatalogue")->AddComponent<SpawnCatalogueSetup>();
  scene.CreateGameObject("AudioListenerManager")->AddComponent<AudioListenerManager>();
  scene.CreateGameObject("PoolController")->AddComponent<PoolController>();
  SetupScreens(scene);
  eng::GameObject* gm = scene.CreateGameObject("GameManager");
  GameManager* manager = gm->AddComponent<GameManager>();

  eng::GameObject* light = scene.CreateGameObject("Directional Light");
  light->transform().SetRotation(eng::QuatFromEuler({50, -30, 0}));
  // The manager gets the light both as a component and as an object after its own AddComponent has
  // returned, so neither is set yet during that call.
  manager->directionalLight = light->AddComponent<eng::Light>();
  manager->m_Light = light;

  SetupLevels(scene);
  SetupPlayer(scene);
}

}  // namespace

void GameScenes::Register() {
  eng::SceneManager::RegisterScene("LoadingScene", BuildLoadingScene);
  // The name must equal the string LoadingScene::Start passes to LoadSceneAsync.
  eng::SceneManager::RegisterScene("GameScene", BuildGameScene);
}
