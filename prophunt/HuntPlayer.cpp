/*
 * Keeps the hunter's body in step with the game: OnInit restores health, collider and weapon view,
 * undoing what the menu event and SetArmed(false) switched off, and shows the player UI.
 */
#include "prophunt/HuntPlayer.h"

#include "core/ui/screens/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"

void HuntPlayer::Awake() {
  controller = GetComponent<eng::CharacterController>();
  if (EventDispatcher* hub = EventDispatcher::Ins()) {
    onStart_ = hub->Subscribe<EventID::OnPropHuntGameStart>(this, &HuntPlayer::OnGameStart);
    onMenu_ = hub->Subscribe<EventID::OnBackToMainMenu>(this, &HuntPlayer::OnBackToMainMenu);
  }
}

void HuntPlayer::OnInit(bool) {
  currentHp = hp;
  isDead = false;
  if (auto* cc = controller.Get()) cc->SetEnabled(true);
  SetArmed(true);
  if (UIManager* ui = UIManager::Ins()) ui->ActivePlayerUI(true);
}

void HuntPlayer::SetArmed(bool armed) {
  if (auto* d = characterDisplay.Get()) d->SetActive(armed);
}

void HuntPlayer::OnGameStart() {
  // Empty until MakeHuntPlayer sets it, and calling an empty std::function would throw.
  if (refillAmmunition) refillAmmunition();
}

void HuntPlayer::OnBackToMainMenu() {
  if (auto* cc = controller.Get()) cc->SetEnabled(false);
}
