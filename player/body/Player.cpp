/*
 * Runs the life of the sandbox player body: start, damage, death, revival and the pauses while a
 * rocket is steered. Awake subscribes the body to the level, rocket and menu events that drive its
 * handlers. Damage and suicide both end in Die, which announces the death through events, and
 * OnInit or OnResurrection makes the body playable again. The isDead flag ties these together,
 * deciding whether damage, suicide and level loads have any effect.
 */
#include "player/body/Player.h"

#include <algorithm>
#include <string>

#include "core/events/EventDispatcher.h"
#include "core/game/GameManager.h"
#include "core/game/GameState.h"
#include "core/types/IBattle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "player/motion/CameraLook.h"
#include "player/body/SandboxHud.h"
#include "player/motion/Movement.h"

namespace {
}  // namespace

void Player::Awake() {
  controller_ = GetComponent<eng::CharacterController>();
  if (!controller_) eng::Log::Warning(Name() + " character controller component not found!");
  if (auto* hub = EventDispatcher::Ins()) {
    subscriptions_.push_back(hub->Subscribe<EventID::OnLoadLevel>(this, &Player::OnLoadLevel));
    subscriptions_.push_back(hub->Subscribe<EventID::OnFiringRocket>(this, &Player::OnFiringRocket));
    subscriptions_.push_back(hub->Subscribe<EventID::OnRocketExploded>(this, &Player::OnRocketExploded));
    subscriptions_.push_back(hub->Subscribe<EventID::OnBackToMainMenu>(this, &Player::OnBackToMainMenu));
  }
}

eng::CharacterController* Player::Controller() const { return controller_.Get(); }

void Player::AddToBattle() {
  // The battle lists hold the body from each start until its death (the lists drop it on
  // OnCharacterDead).
  if (IBattle* battle = IBattle::Current()) battle->AddCharacter(this);
}

void Player::ShowPlayerHud() { SandboxHud::OpenForPlayer(); }

void Player::ResetLookAndMotion() {
  if (auto* look = gameObject()->GetComponentInChildren<CameraLook>(true)) look->ResetToBody();
  if (auto* m = GetComponent<Movement>()) m->ResetMotion();
}

void Player::OnInit(bool isReviveWithAds) {
  isDead = false;
  currentHp = hp;
  transform().SetEulerAngles(eng::Vec3(0));
  ResetLookAndMotion();
  // Going back to the main menu disables the controller, so a new start has to enable it again.
  if (auto* cc = controller_.Get()) cc->SetEnabled(true);
  AddToBattle();
  ShowPlayerHud();
  SandboxHud::ShowHealth(currentHp);
  if (!isReviveWithAds) Events::Post<EventID::OnPlayerRevive>(GameMode::Sandbox);
}

void Player::TakeDamage(int damage) {
  if (isDead || isImmortality || GameManager::IsState(GameState::MainMenu)) return;
  currentHp -= damage;
  eng::Log::Info(Name() + ": take " + std::to_string(damage) + " damage, hp left: " + std::to_string(currentHp));
  // Health may drop below zero for a moment: 10 hp with 30 damage gives -20, which the log
  // reports, while the HUD shows 0 and the field is set to 0 before Die.
  SandboxHud::ShowHealth(std::max(currentHp, 0));
  if (currentHp > 0) return;
  currentHp = 0;
  Die(false);
}

void Player::OnSuicide(bool isCauldron) {
  if (isDead) return;
  currentHp = 0;
  // Suicide skips the immortality check that TakeDamage makes, and clears the flag so it does not
  // carry over into the next life.
  isImmortality = false;
  Die(isCauldron);
}

void Player::Die(bool isCauldron) {
  // Set before the events are posted, so a listener that damages the body again returns early and
  // cannot cause a second death.
  isDead = true;
  Events::Post<EventID::OnCharacterDead>(static_cast<ITargetable*>(this));
  PlayerDeathData data;
  data.deathType = isCauldron ? DeathType::Cauldron : DeathType::Normal;
  eng::Camera* cam = GetScene() ? eng::Camera::Main(*GetScene()) : nullptr;
  // Reports the view point when a main camera exists, otherwise the body's own position.
  data.position = cam ? cam->transform().Position() : transform().Position();
  data.rotation = transform().EulerAngles();
  Events::Post<EventID::OnPlayerDead>(data);
}

void Player::OnResurrection() {
  isDead = false;
  currentHp = hp;
  transform().SetEulerAngles(eng::Vec3(0));
  ResetLookAndMotion();
  AddToBattle();
  ShowPlayerHud();
  Events::Post<EventID::OnPlayerRevive>(GameMode::Sandbox);
}

void Player::OnLoadLevel() {
  // A dead body stays out of the battle lists on a level load; reviving adds it back.
  if (isDead) return;
  AddToBattle();
  currentHp = hp;
}

void Player::OnFiringRocket() {
  if (characterDisplay) characterDisplay->SetActive(false);
  // The mover is set only for bodies built with the physics gun, hence the null check.
  if (auto* m = mover.Get()) m->SetEnabled(false);
}

void Player::OnRocketExploded() {
  if (characterDisplay) characterDisplay->SetActive(true);
  if (auto* m = mover.Get()) m->SetEnabled(true);
}

void Player::OnBackToMainMenu() {
  if (auto* cc = controller_.Get()) cc->SetEnabled(false);
}
