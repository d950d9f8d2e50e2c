/*
 * Builds the screen and camera objects of the game scene, then takes the screens through start-up.
 * SetupScreens comes first, since the later steps find the manager through UIManager::Ins() and
 * skip their screen work without one. OpenStartupMenu puts a map behind the menu before it changes
 * the state and opens the menu.
 */
#include "core/ui/screens/ScreenSetup.h"

#include "core/camera/CameraManager.h"
#include "core/camera/CameraSelect.h"
#include "core/camera/DeathCameraAnimator.h"
#include "core/camera/FollowCamera.h"
#include "core/camera/SkyboxManager.h"
#include "core/camera/WorldCamera.h"
#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/ScreenNames.h"
#include "core/ui/screens/UIMainMenu.h"
#include "core/ui/screens/UIManager.h"
#include "core/ui/screens/UINotice.h"
#include "core/ui/screens/UISetting.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void SetupScreens(eng::Scene& scene) {
  eng::GameObject* uiRoot = scene.CreateGameObject("UIManager");
  auto* manager = uiRoot->AddComponent<UIManager>();
  UINotice::WatchStorage();
  eng::GameObject* canvasRoot = scene.CreateGameObject("Canvases", &uiRoot->transform());
  canvasRoot->AddComponent<eng::ui::RectTransform>()->SetStretch();
  manager->canvas = canvasRoot->AddComponent<eng::ui::Canvas>();
  // The same object serves as the root canvas and as the parent for screens.
  manager->CanvasParentTF = canvasRoot;

  eng::GameObject* mainCam = scene.CreateGameObject("Main Camera");
  mainCam->SetTag("MainCamera");
  mainCam->AddComponent<eng::Camera>();
  mainCam->AddComponent<WorldCamera>();

  eng::GameObject* cameras = scene.CreateGameObject("CameraSelect");
  auto* select = cameras->AddComponent<CameraSelect>();
  // The rocket and death views draw over the world camera while they are active.
  eng::GameObject* rocketCam = scene.CreateGameObject("RocketCamera", &cameras->transform());
  rocketCam->AddComponent<eng::Camera>()->depth = 5;
  select->rocketCameraFollow = rocketCam->AddComponent<FollowCamera>();
  // Both extra cameras start inactive, so the main camera's view stays uncovered until one of them
  // is switched on.
  rocketCam->SetActive(false);
  eng::GameObject* deathCam = scene.CreateGameObject("PlayerDeathCamera", &cameras->transform());
  deathCam->AddComponent<eng::Camera>()->depth = 5;
  select->playerDeathCameraAnimator = deathCam->AddComponent<DeathCameraAnimator>();
  select->playerDeathCamera = deathCam;
  deathCam->SetActive(false);

  auto* free = scene.CreateGameObject("CameraManager")->AddComponent<CameraManager>();
  // CameraManager has no camera of its own; it is pointed at the main one.
  free->targetCamera = mainCam;
  scene.CreateGameObject("SkyboxManager")->AddComponent<SkyboxManager>();
}

void PreloadStartupScreens() {
  // In start-up order. The upload screen follows the spawn menu: its preload adds every saved
  // picture to the menu's Nextbots tab.
  UIManager* ui = UIManager::Ins();
  if (!ui) return;  // a scene without screens (small test scenes)
  ui->PreloadUI(kSpawnMenuScreen);
  ui->PreloadUI(kUploadScreen);
  ui->PreloadUI<UIGameplay>();
  // These two HUDs are preloaded only if their screens have been registered; the screens above are
  // requested without that test.
  if (UIManager::IsScreenRegistered(kBackroomHudScreen)) ui->PreloadUI(kBackroomHudScreen);
  if (UIManager::IsScreenRegistered(kPropHuntHudScreen)) ui->PreloadUI(kPropHuntHudScreen);
}

void ShowMenuBackdrop() {
  eng::Scene* scene = eng::SceneManager::ActiveScene();
  LevelLoader* loader = scene ? scene->FindObjectOfType<LevelLoader>() : nullptr;
  // A map that is already live is left alone, so calling this again does not reload it.
  if (!loader || loader->CurrentMap()) return;
  auto it = loader->maps.find(MapType::BigCity);
  // The entry may exist with an empty template, so both are checked; failing either, the menu
  // opens with no map behind it.
  if (it != loader->maps.end() && it->second) loader->LoadLevel(MapType::BigCity, 0);
}

void OpenStartupMenu() {
  ShowMenuBackdrop();
  UIManager* ui = UIManager::Ins();  // none in small test scenes: the state still changes
  // Preloaded ahead of the menu, so the stored sound and music choices are applied before the menu
  // music starts.
  if (ui) ui->PreloadUI<UISetting>();
  // The state changes before the menu opens, so code that runs on opening already sees MainMenu.
  GameManager::ChangeState(GameState::MainMenu);
  if (ui) ui->OpenUI<UIMainMenu>();
}
