#include "backroom/BackroomKey.h"

#include "backroom/BackroomManager.h"
#include "backroom/BackroomMapController.h"
#include "backroom/BackroomPlayerTrigger.h"
#include "core/game/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void BackroomKey::OnTriggerEnter(eng::Collider& other) { TryCollect(*other.gameObject()); }

bool BackroomKey::TryCollect(eng::GameObject& by) {
  // Only the backroom body takes keys, once each, and only while the round runs (not before
  // it starts, not after a win or a death).
  if (collected_ || !GameManager::IsState(GameState::Backroom)) return false;
  if (by.Tag() != "Player" || !by.GetComponent<BackroomPlayerTrigger>()) return false;
  collected_ = true;
  if (BackroomManager* m = BackroomManager::Exists() ? BackroomManager::Ins() : nullptr) m->OnKeyCollect();
  if (auto* map = gameObject()->GetComponentInParent<BackroomMapController>()) map->RemoveKey(gameObject());
  gameObject()->SetActive(false);
  return true;
}
