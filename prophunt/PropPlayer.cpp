#include "prophunt/PropPlayer.h"

#include "core/ui/screens/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "prophunt/HideChar.h"
#include "prophunt/UIPropHunt.h"

void PropPlayer::Awake() {
  if (!hideChar) hideChar = GetComponent<HideChar>();
}

void PropPlayer::OnEnable() {
  if (auto* c = cameraFollow.Get()) c->SetActive(true);
}

void PropPlayer::OnDisable() {
  if (auto* c = cameraFollow.Get()) c->SetActive(false);
}

void PropPlayer::OnInit(bool) {
  currentHp = hp;
  isDead = false;
  HideChar* h = hideChar.Get();
  if (h) h->TurnBackIntoCharacter();
  if (UIManager* ui = UIManager::Ins()) ui->ActivePlayerUI(false);  // the prop walks with its own panel
  if (UIPropHunt* hud = UIPropHunt::Live()) {
    // The body may have woken before the HUD existed (the map loads on the prop side): the
    // action panel is handed over again at every start.
    if (h) hud->RegisterObjectUI(*h);
    hud->UpdateHealthUI(hp);
  }
}

void PropPlayer::TakeDamage(int damage) {
  if (isDead) return;
  currentHp -= damage;
  eng::Log::Info(Name() + " take " + std::to_string(damage) + " damage! Hp left " + std::to_string(currentHp));
  if (currentHp <= 0) {
    currentHp = 0;
    isDead = true;
  }
  UIPropHunt* hud = UIPropHunt::Live();
  if (hud) hud->UpdateHealthUI(currentHp);
  if (isDead && hud) hud->OnPropPlayerDead();
}

eng::Vec3 PropPlayer::Position() const {
  HideChar* h = hideChar.Get();
  eng::GameObject* cur = h ? h->currentObject.Get() : nullptr;
  return cur ? cur->transform().Position() : transform().Position();
}
