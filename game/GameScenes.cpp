// The composition root: the only place that knows every subsystem. It registers each
// subsystem's spawn steps and scripted-run commands, and builds the game scene with its
// managers. Subsystems declare their set-up functions in their own headers; nothing else
// includes them all.
#include "game/GameScenes.h"

#include "backroom/BackroomSetup.h"
#include "characters/BattleManager.h"
#include "characters/CharacterSetup.h"
#include "characters/animals/AnimalSetup.h"
#include "characters/syringes/SyringeSetup.h"
#include "characters/nextbots/NextbotSetup.h"
#include "core/audio/AudioListenerManager.h"
#include "core/audio/AudioManager.h"
#include "core/data/DataManager.h"
#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "core/game/LoadingScene.h"
#include "core/level/LevelManager.h"
#include "core/level/LevelSetup.h"
#include "core/pool/PoolController.h"
#include "core/script/ScriptCommands.h"
#include "core/script/ScriptRunner.h"
#include "core/ui/screens/ScreenSetup.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/PhysicsParticleQuery.h"
#include "engine/render/Light.h"
#include "player/PlayerSetup.h"
#include "player/motion/CameraLook.h"
#include "player/motion/Movement.h"
#include "player/bombs/BombBehaviours.h"
#include "player/projectiles/CharacterBullets.h"
#include "sandbox/SandboxScriptCommands.h"
#include "sandbox/SpawnCatalogueSetup.h"
#include "sandbox/models/NextbotFaces.h"
#include "sandbox/models/SpawnModels.h"
#include "sandbox/physgun/DragSetup.h"
#include "sandbox/spawn/SpawnCrowd.h"
#include "player/projectiles/ProjectileTemplates.h"
#include "player/weapons/Weapon.h"
#include "prophunt/PropHuntSetup.h"
#include "sandbox/upload/UploadSetup.h"
#include "services/ServicesSetup.h"
#include "services/ads/AdsSetup.h"
#include "vehicles/VehicleSetup.h"

namespace {

// The build steps of placeable kinds, per subsystem; the templates are made from them when
// the game scene's catalogue is loaded (SpawnCatalogueSetup).
void RegisterSpawnSteps() {
  RegisterSpawnModels();
  RegisterCharacterBehaviours();
  RegisterAnimalBehaviours();
  RegisterSyringeBehaviours();
  RegisterAutoSpawnMaps();
  RegisterNextbotBehaviours();
  RegisterNextbotContent();
  UseBulletsForCharacters();
  RegisterBombBehaviours();
  RegisterDragBehaviours();
  RegisterVehicleBehaviours();
}

// Screens that feature folders own and core opens by name.
void RegisterScreens() {
  RegisterSandboxScreens();
  RegisterUploadScreens();
  RegisterServicesScreens();
}

// The modes: their map behaviours, templates and screens, with what they borrow from the rest.
void RegisterModes() {
  PropHuntContent prophunt;
  prophunt.buildModel = [](eng::GameObject& root, SpawnItemType type) { BuildSpawnModel(root, type); };
  prophunt.bullet = [] { return ProjectileTemplates::Bullet(); };
  RegisterPropHunt(std::move(prophunt));
  BackroomContent backroom;
  backroom.buildNextbotModel = [](eng::GameObject& root, NextbotType kind) { return BuildNextbotModel(root, kind); };
  backroom.resetBody = [](eng::GameObject& body) {
    if (auto* look = body.GetComponentInChildren<CameraLook>(true)) look->ResetToBody();
    if (auto* motion = body.GetComponent<Movement>()) motion->ResetMotion();
  };
  RegisterBackroom(std::move(backroom));
}

// Each subsystem's commands and queries of scripted runs (the runner adds its built-ins itself).
void RegisterScriptCommands() {
  RegisterInputScriptCommands();
  RegisterRenderScriptCommands();
  RegisterWidgetScriptCommands();
  RegisterStateScriptCommands();
  RegisterLevelScriptCommands();
  RegisterPlayerScriptCommands();
  RegisterBattleScriptCommands();
  RegisterAnimalScriptCommands();
  RegisterScreenScriptCommands();
  RegisterSandboxScriptCommands();
  RegisterUploadScriptCommands();
  RegisterPropHuntScriptCommands();
  RegisterServicesScriptCommands();
  RegisterVehicleScriptCommands();
  RegisterSpawnScriptCommands();
  RegisterBackroomScriptCommands();
}

void BuildLoadingScene(eng::Scene& scene) {
  scene.CreateGameObject("LoadingScene")->AddComponent<LoadingScene>();
}

void BuildGameScene(eng::Scene& scene) {
  eng::UsePhysicsForParticles(scene);
  // Every manager of the scene is made here (Ins() finds them, it never makes one).
  scene.CreateGameObject("EventDispatcher")->AddComponent<EventDispatcher>();
  scene.CreateGameObject("DataManager")->AddComponent<DataManager>();
  scene.CreateGameObject("SpawnCatalogue")->AddComponent<SpawnCatalogueSetup>();
  AudioManager::Create(scene);
  LevelManager::Create(scene);
  BattleManager::Create(scene);
  SetupAds(scene);
  SetupServices(scene);
  scene.CreateGameObject("AudioListenerManager")->AddComponent<AudioListenerManager>();
  scene.CreateGameObject("PoolController")->AddComponent<PoolController>();
  SetupScreens(scene);
  SetupUploads(scene);
  eng::GameObject* gm = scene.CreateGameObject("GameManager");
  GameManager* manager = gm->AddComponent<GameManager>();

  eng::GameObject* light = scene.CreateGameObject("Directional Light");
  light->transform().SetRotation(eng::QuatFromEuler({50, -30, 0}));
  manager->directionalLight = light->AddComponent<eng::Light>();
  manager->m_Light = light;

  SetupLevels(scene);
  SetupPlayer(scene, AddBackroomPlayer, [](eng::GameObject& root) {
    eng::Handle<eng::GameObject> body(&root);
    return AddHuntPlayer(root, [body] {
      if (eng::GameObject* b = body.Get())
        for (Weapon* w : b->GetComponentsInChildren<Weapon>(true)) w->FillAmmunition(0);
    });
  });
  SetupPropPlayer(scene);
  SetupVehicles(scene);
  SetupBackroom(scene);
}

}  // namespace

void GameScenes::Register() {
  static bool once = false;
  if (!once) {
    once = true;
    RegisterSpawnSteps();
    RegisterScreens();
    RegisterModes();
    RegisterScriptCommands();
  }
  eng::SceneManager::RegisterScene("LoadingScene", BuildLoadingScene);
  eng::SceneManager::RegisterScene("GameScene", BuildGameScene);
}
