/*
 * Carries the backroom body from one life to the next. OnInit restores health and switches the
 * controller, the display and the player controls on; TakeDamage lowers health and, when none is
 * left, announces the death through the dispatcher, where the round manager picks it up and opens
 * the dead screen. The isDead flag separates the two: once set, damage is dropped until OnInit
 * runs again.
 */
#include "backroom/BackroomPlayer.h"

#include <algorithm>

#include "backroom/BackroomSetup.h"
#include "backroom/UIBackroom.h"
#include "core/game/GameManager.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"

namespace {
// Looked up at each use and possibly null, so callers check it and health still changes without a
// HUD.
UIBackroom* Hud() {
  UIManager* ui = UIManager::Exists() ? UIManager::Ins() : nullptr;
  return ui ? ui->Find<UIBackroom>() : nullptr;
}
}  // namespace

void BackroomPlayer::Awake() {
  controller = gameObject()->GetComponent<eng::CharacterController>();
  if (EventDispatcher* hub = EventDispatcher::Exists() ? EventDispatcher::Ins() : nullptr)
    backToMenu_ = hub->Subscribe<EventID::OnBackToMainMenu>(this, &BackroomPlayer::OnBackToMainMenu);
}

void BackroomPlayer::OnBackToMainMenu() {
  // OnInit switches the controller on again for the next life.
  if (auto* cc = controller.Get()) cc->SetEnabled(false);
}

void BackroomPlayer::OnInit(bool isReviveWithAds) {
  currentHp = hp;
  isDead = false;
  if (auto* cc = controller.Get()) cc->SetEnabled(true);
  transform().SetEulerAngles(eng::Vec3(0));
  if (const auto& reset = Backroom().resetBody) reset(*gameObject());
  if (eng::GameObject* display = characterDisplay.Get()) display->SetActive(true);
  if (UIBackroom* hud = Hud()) hud->UpdateHealthUI(currentHp);
  if (UIManager* ui = UIManager::Exists() ? UIManager::Ins() : nullptr) ui->ActivePlayerUI(true);
  if (!isReviveWithAds)
    if (auto* hub = EventDispatcher::Exists() ? EventDispatcher::Ins() : nullptr)
      hub->Post<EventID::OnPlayerRevive>(GameMode::Backroom);
}

void BackroomPlayer::TakeDamage(int damage) {
  if (isDead) return;
  currentHp -= damage;
  eng::Log::Info(Name() + ": take " + std::to_string(damage) + " damage, hp left: " + std::to_string(currentHp));
  // With 20 points left, a hit of 30 makes currentHp -10: the log shows -10, the HUD 0, and the
  // field is set to 0 below.
  if (UIBackroom* hud = Hud()) hud->UpdateHealthUI(std::max(currentHp, 0));
  if (currentHp > 0) return;
  currentHp = 0;
  // Set before the events go out, so damage dealt in answer to them cannot start a second death.
  isDead = true;
  PlayerDeathData data;
  data.deathType = DeathType::Normal;
  eng::Camera* cam = GetScene() ? eng::Camera::Main(*GetScene()) : nullptr;
  // The position is the main camera's when there is one, otherwise the body's; the rotation is the
  // body's in both cases.
  data.position = cam ? cam->transform().Position() : transform().Position();
  data.rotation = transform().EulerAngles();
  if (auto* hub = EventDispatcher::Exists() ? EventDispatcher::Ins() : nullptr) {
    hub->Post<EventID::OnPlayerDead>(data);
    hub->Post<EventID::OnPlayerDeadBackroom>(static_cast<BasePlayer*>(this));
  }
  if (eng::GameObject* display = characterDisplay.Get()) display->SetActive(false);
}
