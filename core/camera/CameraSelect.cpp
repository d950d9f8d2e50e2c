/*
 * Reacts to game events by switching objects on and off: a rocket in flight shows the follow
 * camera, a death shows the death camera in place of the sandbox body, and a revive turns that
 * camera off and a body back on. The handlers are reached through the events registered in Awake.
 * Camera and body handles that turn out empty are skipped, so a scene may leave them unset.
 */
#include "core/camera/CameraSelect.h"

#include "core/camera/DeathCameraAnimator.h"
#include "core/camera/FollowCamera.h"
#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/ui/hud/UIDead.h"
#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/UIManager.h"

void CameraSelect::Awake() {
  EventDispatcher* hub = EventDispatcher::Ins();
  hub->Listen<EventID::OnFiringRocket>(this, &CameraSelect::OnFiringRocket);
  hub->Listen<EventID::OnRocketExploded>(this, &CameraSelect::OnRocketExploded);
  hub->Listen<EventID::OnPlayerDead>(this, &CameraSelect::OnPlayerDead);
  hub->Listen<EventID::OnPlayerRevive>(this, &CameraSelect::OnPlayerRevive);
  hub->Listen<EventID::OnPlayerReviveAds>(this, &CameraSelect::OnPlayerReviveAds);
}

// The body set on this component wins; failing that the game manager's is used, and null comes
// back when neither exists, so callers test the result.
eng::GameObject* CameraSelect::Sandbox() const {
  if (eng::GameObject* go = sandboxPlayer.Get()) return go;
  return GameManager::Exists() ? GameManager::Ins()->playerSandbox.Get() : nullptr;
}

eng::GameObject* CameraSelect::Backroom() const {
  if (eng::GameObject* go = backroomPlayer.Get()) return go;
  return GameManager::Exists() ? GameManager::Ins()->playerBackroom.Get() : nullptr;
}

void CameraSelect::OnFiringRocket(eng::GameObject* rocket) {
  if (FollowCamera* f = rocketCameraFollow.Get()) {
    f->gameObject()->SetActive(true);
    // SetTarget jumps straight to the place behind the rocket, so the view does not glide over
    // from where the last one ended.
    f->SetTarget(rocket);
  }
}

void CameraSelect::OnRocketExploded() {
  if (FollowCamera* f = rocketCameraFollow.Get()) {
    f->gameObject()->SetActive(false);
    f->target.Reset();
  }
}

void CameraSelect::OnPlayerDead(PlayerDeathData data) {
  if (GameManager::IsState(GameState::MainMenu)) return;
  DeathCameraAnimator* anim = playerDeathCameraAnimator.Get();
  // Stops a fall still playing from an earlier death before the camera is placed anew.
  if (anim) {
    anim->ResetTrigger(DeathCameraAnimator::kNormalDeath);
    anim->ResetTrigger(DeathCameraAnimator::kCauldronDeath);
  }
  if (eng::GameObject* cam = playerDeathCamera.Get()) {
    cam->transform().SetPosition(data.position);
    cam->transform().SetRotation(eng::QuatFromEuler({data.rotation.x, 0, data.rotation.z}));
    if (eng::GameObject* body = Sandbox()) body->SetActive(false);
    cam->SetActive(true);
  }
  // Triggered after the placement, because the animation takes its starting position and rotation
  // from the transform when it begins.
  if (anim)
    anim->SetTrigger(data.deathType == DeathType::Cauldron ? DeathCameraAnimator::kCauldronDeath
                                                           : DeathCameraAnimator::kNormalDeath);
  // In the backroom both screens are left as they are.
  if (!GameManager::IsState(GameState::Backroom)) {
    UIManager* ui = UIManager::Ins();
    ui->OpenUI<UIDead>();
    ui->CloseUI<UIGameplay>();
  }
}

// A sandbox revive asks for SpawnGun and updates the HUD; any other mode brings back the backroom
// body and asks for Handgun01.
void CameraSelect::OnPlayerRevive(GameMode mode) {
  if (mode == GameMode::Sandbox) {
    if (eng::GameObject* body = Sandbox()) body->SetActive(true);
    Events::Post<EventID::OnChangeWeapon>(WeaponType::SpawnGun);
    if (UIGameplay* hud = UIManager::Ins()->Find<UIGameplay>()) hud->ActivePlayerUI();
  } else {
    if (eng::GameObject* body = Backroom()) body->SetActive(true);
    Events::Post<EventID::OnChangeWeapon>(WeaponType::Handgun01);
  }
  if (eng::GameObject* cam = playerDeathCamera.Get()) cam->SetActive(false);
}

// Unlike the plain revive, this one tells the level manager first, gives a sandbox player the
// Stinger through a claim, and posts no weapon event for the backroom.
void CameraSelect::OnPlayerReviveAds(GameMode mode) {
  LevelManager::Ins()->OnPlayerRevive(0);
  if (eng::GameObject* cam = playerDeathCamera.Get()) cam->SetActive(false);
  if (mode == GameMode::Sandbox) {
    if (eng::GameObject* body = Sandbox()) body->SetActive(true);
    // Claimed, so the launcher comes back loaded (the HUD already shows it as the main gun).
    Events::Post<EventID::OnClaimWeapon>(WeaponType::Stinger);
    if (UIGameplay* hud = UIManager::Ins()->Find<UIGameplay>()) hud->ActivePlayerUI();
  } else {
    if (eng::GameObject* body = Backroom()) body->SetActive(true);
  }
}
