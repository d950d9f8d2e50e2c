#include "player/PlayerSetup.h"

#include "player/guns/WeaponSetup.h"
#include "player/weapons/WeaponViewModel.h"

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
#include "player/character/FootstepSounds.h"
#include "player/character/Inventory.h"
#include "player/character/PlaySoundCharacterBehaviour.h"
#include "player/character/WeaponAttachmentManager.h"
#include "player/character/WeaponScope.h"
#include "player/controls/PlayerControlsLayout.h"
#include "player/controls/PlayerInput.h"
#include "player/motion/CameraLook.h"
#include "player/motion/Movement.h"
#include "player/motion/view/ItemMotionData.h"
#include "player/motion/view/JumpMotion.h"
#include "player/motion/view/LandMotion.h"
#include "player/motion/view/LeaningMotion.h"
#include "player/motion/view/LoweredMotion.h"
#include "player/motion/view/MotionApplier.h"
#include "player/motion/view/OffsetMotion.h"
#include "player/motion/view/RecoilMotion.h"
#include "player/motion/view/SwayMotion.h"
#include "player/projectiles/ProjectileTemplates.h"
#include "sandbox/physgun/AttachPhysicsGun.h"
#include "sandbox/spawn/SpawnGunLook.h"
#include "player/weapons/Weapon.h"

namespace {

constexpr float kHeight = 1.8f, kRadius = 0.35f, kEyeHeight = 1.6f;

bool IsSniper(WeaponType t) {
  return t == WeaponType::Sniper01 || t == WeaponType::Sniper02 || t == WeaponType::Sniper03;
}

/// The view data and attachments of one weapon: how it sits and moves in view, and for the
/// rifles with optics a scope that narrows the view while aiming.
void AddViewParts(eng::GameObject& weapon, WeaponType type) {
  weapon.AddComponent<ItemMotionData>();
  auto* attachments = weapon.AddComponent<WeaponAttachmentManager>();
  if (!IsSniper(type)) return;
  auto* scope = weapon.AddComponent<WeaponScope>();
  scope->multiplierFieldOfView = 0.35f;
  scope->multiplierFieldOfViewWeapon = 0.8f;
  scope->multiplierSpread = 0.05f;
  scope->multiplierMouseSensitivity = 0.4f;
  scope->multiplierSway = 0.5f;
  scope->offsetAimingLocation = eng::Vec3(0, -0.01f, 0.03f);
  attachments->scope = scope;
}

/// The view motions of the body: the item ones move the arms and weapon, the camera ones the
/// world camera.
void AddViewMotions(eng::GameObject& display, eng::GameObject& worldCam) {
  display.AddComponent<OffsetMotion>();
  display.AddComponent<LeaningMotion>();
  display.AddComponent<LoweredMotion>();
  display.AddComponent<RecoilMotion>();
  display.AddComponent<SwayMotion>();
  display.AddComponent<JumpMotion>();
  display.AddComponent<LandMotion>();
  for (Motion* m : {static_cast<Motion*>(worldCam.AddComponent<LeaningMotion>()),
                    static_cast<Motion*>(worldCam.AddComponent<RecoilMotion>()),
                    static_cast<Motion*>(worldCam.AddComponent<JumpMotion>()),
                    static_cast<Motion*>(worldCam.AddComponent<LandMotion>())})
    m->motionType = MotionType::Camera;
  display.AddComponent<MotionApplier>()->motionType = MotionType::Item;
  worldCam.AddComponent<MotionApplier>()->motionType = MotionType::Camera;
}

}  // namespace

eng::GameObject* BuildSandboxPlayer(eng::Scene& scene) {
  FirstPersonBody body;
  body.name = "PlayerSandbox";
  body.addBody = [](eng::GameObject& root) -> BasePlayer* {
    Player* player = root.AddComponent<Player>();
    player->hp = 100;
    player->party = CharacterParty::Ally;
    return player;
  };
  return BuildFirstPersonBody(scene, body);
}

eng::GameObject* BuildFirstPersonBody(eng::Scene& scene, const FirstPersonBody& body) {
  int fpLayer = eng::Layers::Define("FirstPerson");
  uint32_t fpBit = eng::Layers::Bit(fpLayer);

  // Every field is set before any behaviour of the body wakes.
  scene.BeginConstruction();
  eng::GameObject* root = scene.CreateGameObject(body.name);
  root->SetTag("Player");
  auto* cc = root->AddComponent<eng::CharacterController>(kRadius, kHeight);
  cc->SetCenter(eng::Vec3(0, kHeight * 0.5f, 0));
  BasePlayer* player = body.addBody(*root);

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
    // The spawn gun shows its beam while firing and takes the picked colour.
    if (e.value == WeaponType::SpawnGun) AttachSpawnGunLook(*wgo);
    AddViewParts(*wgo, e.value);
    AddWeaponViewModel(*wgo, e.value);
  }
  // Keys and events pick weapons by type; the spawn gun is held first.
  auto* inventory = invGo->AddComponent<Inventory>();
  display->SetLayerRecursively(fpLayer);

  (void)inventory;
  Character* character = display->AddComponent<Character>();
  character->weaponIndexEquippedAtStart = int(body.startWeapon);
  character->cameraWorld = camWorld;
  character->cameraDepth = camDepth;
  character->knife = knife;
  character->characterMesh = arms;
  character->movement = movement;
  auto* animator = arms->AddComponent<eng::Animator>();
  animator->SetController(std::string("FirstPersonArms"));
  character->SetAnimator(animator);
  // The thrown grenade is the projectiles' hand grenade (its fuse and blast are theirs).
  character->grenadeTemplate = ProjectileTemplates::Grenade();
  auto* sounds = arms->AddComponent<PlaySoundCharacterBehaviour>();
  sounds->entries = PlaySoundCharacterBehaviour::DefaultEntries();
  sounds->animator = animator;
  sounds->character = character;
  root->AddComponent<FootstepSounds>();
  AddViewMotions(*display, *worldCam);

  auto* look = root->AddComponent<CameraLook>();
  look->body = root;
  look->cameraPivot = pivot;
  auto* input = root->AddComponent<PlayerInput>();
  input->character = character;
  input->numberKeysSelectWeapons = body.numberKeysSelectWeapons;

  player->characterDisplay = display;
  // The physics gun: grabbing, its rope from the spawn gun's muzzle, and its move button.
  // The physics gun; the sandbox body's grab controller is switched off while a guided rocket is
  // steered.
  if (body.physicsGun) {
    eng::Component* mover = AttachPhysicsGun(*root);
    if (auto* sandboxBody = dynamic_cast<Player*>(player)) sandboxBody->mover = mover;
  }
  scene.EndConstruction();
  return root;
}

void SetupPlayer(eng::Scene& scene, PlayerBodyFactory backroomBody, PlayerBodyFactory huntBody) {
  eng::GameObject* sandbox = BuildSandboxPlayer(scene);
  CameraLook* sandboxLook = sandbox->GetComponent<CameraLook>();
  PlayerControlsLayout::Build(scene, sandboxLook);
  auto shell = [&](const char* name) {
    eng::GameObject* go = scene.CreateGameObject(name);
    go->SetTag("Player");
    go->AddComponent<eng::CharacterController>(kRadius, kHeight)->SetCenter(eng::Vec3(0, kHeight * 0.5f, 0));
    go->AddComponent<PlaceholderPlayer>();
    go->SetActive(false);
    return go;
  };
  // A mode's first-person body (no physics gun, weapons chosen by its HUD), or the plain shell
  // when the mode gives none. One set of touch controls: the look pad turns whichever is active.
  auto modeBody = [&](const char* name, const PlayerBodyFactory& factory, WeaponType weapon) {
    if (!factory) return shell(name);
    FirstPersonBody body;
    body.name = name;
    body.addBody = factory;
    body.startWeapon = weapon;
    body.physicsGun = false;
    body.numberKeysSelectWeapons = false;
    eng::GameObject* go = BuildFirstPersonBody(scene, body);
    if (auto* look = go->GetComponent<CameraLook>()) look->lookPad = sandboxLook->lookPad;
    go->SetActive(false);
    return go;
  };
  eng::GameObject* backroom = modeBody("PlayerBackroom", backroomBody, WeaponType::Handgun01);
  // The prop-hunt hunter carries a rifle.
  eng::GameObject* hunt = modeBody("PlayerHunt", huntBody, WeaponType::AR01);
  eng::GameObject* prop = shell("PlayerProp");
  sandbox->SetActive(false);
  if (GameManager* gm = GameManager::Ins()) {
    gm->playerSandbox = sandbox;
    gm->playerBackroom = backroom;
    gm->playerHunt = hunt;
    gm->playerProp = prop;
  }
}
