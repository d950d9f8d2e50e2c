#include "player/PlayerSetup.h"

#include "player/guns/WeaponSetup.h"

#include "core/game/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Rigs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "player/body/PlaceholderPlayer.h"
#include "player/body/Player.h"
#include "player/character/Character.h"
#include "player/character/Inventory.h"
#include "player/controls/PlayerInput.h"
#include "player/motion/CameraLook.h"
#include "player/motion/Movement.h"
#include "player/weapons/Weapon.h"

namespace {

constexpr float kHeight = 1.8f, kRadius = 0.35f, kEyeHeight = 1.6f;

/// Handling figures per weapon kind (the firing of each kind is the weapons' own business).

}  // namespace

eng::GameObject* BuildSandboxPlayer(eng::Scene& scene) {
  int fpLayer = eng::Layers::Define("FirstPerson");
  uint32_t fpBit = eng::Layers::Bit(fpLayer);

  // Every field is set before any behaviour of the body wakes.
  scene.BeginConstruction();
  eng::GameObject* root = scene.CreateGameObject("PlayerSandbox");
  root->SetTag("Player");
  auto* cc = root->AddComponent<eng::CharacterController>(kRadius, kHeight);
  cc->SetCenter(eng::Vec3(0, kHeight * 0.5f, 0));
  Player* player = root->AddComponent<Player>();
  player->hp = 100;
  player->party = CharacterParty::Ally;

  Movement* movement = root->AddComponent<Movement>();
  // Scene values: apex 1.2 units, a quick rise; the jetpack lifts at sqrt(0.5 × 2 × 20) ≈ 4.5.
  movement->jumpForce = 1.2f;
  movement->jumpGravity = 20.f;
  movement->crouchHeight = 1.f;
  movement->crouchOverlapsMask = eng::Layers::kAll & ~fpBit;

  eng::GameObject* pivot = scene.CreateGameObject("CameraPivot");
  pivot->transform().SetParent(&root->transform(), false);
  pivot->transform().SetLocalPosition(eng::Vec3(0, kEyeHeight, 0));

  eng::GameObject* worldCam = scene.CreateGameObject("Main Camera");
  worldCam->SetTag("MainCamera");
  worldCam->transform().SetParent(&pivot->transform(), false);
  auto* camWorld = worldCam->AddComponent<eng::Camera>();
  camWorld->fieldOfView = 100;
  camWorld->depth = 0;
  camWorld->cullingMask = eng::Layers::kAll & ~fpBit;

  eng::GameObject* weaponCam = scene.CreateGameObject("Weapon Camera");
  weaponCam->transform().SetParent(&pivot->transform(), false);
  auto* camDepth = weaponCam->AddComponent<eng::Camera>();
  camDepth->fieldOfView = 55;
  camDepth->depth = 1;
  camDepth->clearFlags = eng::CameraClear::DepthOnly;
  camDepth->cullingMask = fpBit;
  camDepth->nearClip = 0.01f;

  // The arms and the weapons, drawn by the weapon camera only.
  eng::GameObject* display = scene.CreateGameObject("CharacterDisplay");
  display->transform().SetParent(&pivot->transform(), false);
  eng::GameObject* arms = scene.CreateGameObject("Arms");
  arms->transform().SetParent(&display->transform(), false);
  eng::BuildArmsRig(*arms);
  eng::GameObject* knife = scene.CreateGameObject("Knife");
  knife->transform().SetParent(&display->transform(), false);

  eng::GameObject* invGo = scene.CreateGameObject("Inventory");
  invGo->transform().SetParent(&display->transform(), false);
  for (const auto& e : eng::EnumInfo<WeaponType>::entries) {
    eng::GameObject* wgo = scene.CreateGameObject(std::string(e.label));
    wgo->transform().SetParent(&invGo->transform(), false);
    AddPlayerWeapon(*wgo, e.value);
  }
  // Keys and events pick weapons by type; the spawn gun is held first.
  auto* inventory = invGo->AddComponent<Inventory>();
  display->SetLayerRecursively(fpLayer);

  (void)inventory;
  Character* character = display->AddComponent<Character>();
  character->weaponIndexEquippedAtStart = int(WeaponType::SpawnGun);
  character->cameraWorld = camWorld;
  character->cameraDepth = camDepth;
  character->knife = knife;
  character->characterMesh = arms;
  character->movement = movement;
  auto* animator = arms->AddComponent<eng::Animator>();
  animator->SetController(std::string("FirstPersonArms"));
  character->SetAnimator(animator);

  auto* look = root->AddComponent<CameraLook>();
  look->body = root;
  look->cameraPivot = pivot;
  root->AddComponent<PlayerInput>()->character = character;

  player->characterDisplay = display;
  scene.EndConstruction();
  return root;
}

void SetupPlayer(eng::Scene& scene) {
  eng::GameObject* sandbox = BuildSandboxPlayer(scene);
  auto shell = [&](const char* name) {
    eng::GameObject* go = scene.CreateGameObject(name);
    go->SetTag("Player");
    go->AddComponent<eng::CharacterController>(kRadius, kHeight)->SetCenter(eng::Vec3(0, kHeight * 0.5f, 0));
    go->AddComponent<PlaceholderPlayer>();
    go->SetActive(false);
    return go;
  };
  eng::GameObject* backroom = shell("PlayerBackroom");
  eng::GameObject* hunt = shell("PlayerHunt");
  eng::GameObject* prop = shell("PlayerProp");
  sandbox->SetActive(false);
  if (GameManager* gm = GameManager::Ins()) {
    gm->playerSandbox = sandbox;
    gm->playerBackroom = backroom;
    gm->playerHunt = hunt;
    gm->playerProp = prop;
  }
}
