/*
 * Searches inactive children too, and leaves the scope null when none is found.
 */
#include "player/character/WeaponAttachmentManager.h"

#include "engine/core/GameObject.h"
#include "player/character/WeaponScope.h"

void WeaponAttachmentManager::Awake() {
  if (!scope) scope = gameObject()->GetComponentInChildren<WeaponScope>(true);
}
