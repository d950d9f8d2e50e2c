/*
 * Instantiates a template and enters the result in whichever registries apply to its components. A
 * character is initialised at once only during gameplay, and before it joins the battle. A missing
 * battle or level manager just skips that registration; the object is still returned.
 */
#include "sandbox/spawn/PlaceSpawned.h"

#include "characters/BattleManager.h"
#include "characters/ShooterCharacter.h"
#include "core/game/GameManager.h"
#include "core/level/LevelManager.h"
#include "core/types/ISpawnable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

eng::GameObject* PlaceSpawnedObject(eng::Scene& scene, const eng::Template& tpl, const eng::Vec3& position) {
  eng::GameObject* go = scene.Instantiate(tpl, position, eng::Quat(1, 0, 0, 0));
  if (!go) return nullptr;
  // Characters placed outside a battle stay still until the battle starts and initialises them.
  if (ShooterCharacter* c = go->GetComponent<ShooterCharacter>()) {
    if (GameManager::IsState(GameState::Gameplay)) c->InitCharacter();
    if (BattleManager* battle = BattleManager::Ins()) battle->AddCharacter(c);
  }
  if (ISpawnable* s = go->GetComponent<ISpawnable>())
    if (LevelManager* levels = LevelManager::Ins()) levels->AddSpawnedObject(s);
  return go;
}
