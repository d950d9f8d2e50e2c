#include "sandbox/spawn/SpawnStep.h"

#include "characters/BattleManager.h"
#include "characters/ShooterCharacter.h"
#include "core/game/GameManager.h"
#include "core/types/INextbot.h"
#include "core/level/LevelManager.h"
#include "core/types/ISpawnable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Camera.h"
#include "sandbox/spawn/LaserGun.h"

SpawnResult SpawnStep(const eng::Camera& camera, const SpawnRequest& request, LaserGun* beam) {
  SpawnResult result;
  eng::Scene* scene = camera.GetScene();
  if (!scene) return result;
  eng::Ray ray = camera.ScreenPointToRay(camera.ScreenCenter());
  eng::RaycastHit hit;
  if (!scene->System<eng::PhysicsWorld>().Raycast(ray.origin, ray.direction, &hit, request.rayLength,
                                                   request.spawnGunLayerMask))
    return result;
  result.point = hit.point;
  result.outcome = SpawnOutcome::NotGround;
  int ground = eng::Layers::NameToLayer("Ground");
  bool onGround = hit.gameObject && ground >= 0 && hit.gameObject->Layer() == ground;
  if (!request.spawnItemTemplate) result.outcome = SpawnOutcome::NoTemplate;
  if (request.spawnItemTemplate && onGround) {
    eng::GameObject* go = scene->Instantiate(*request.spawnItemTemplate, hit.point, eng::Quat(1, 0, 0, 0));
    if (go) {
      result.outcome = SpawnOutcome::Placed;
      result.placed = go;
      // Characters placed outside a battle stay still until the battle starts and initialises them.
      if (ShooterCharacter* c = go->GetComponent<ShooterCharacter>()) {
        if (auto* bot = go->GetComponent<INextbot>()) {
          if (request.nextbotType == NextbotType::CustomNextbot && request.uploadImageData)
            bot->CustomNextbot(*request.uploadImageData);
          else
            bot->InitNextbot(request.nextbotType);
        }
        if (GameManager::IsState(GameState::Gameplay)) c->InitCharacter();
        if (BattleManager* battle = BattleManager::Ins()) battle->AddCharacter(c);
      }
      if (ISpawnable* s = go->GetComponent<ISpawnable>())
        if (LevelManager* levels = LevelManager::Ins()) levels->AddSpawnedObject(s);
      eng::Log::Debug("sandbox", "spawned " + go->Name());
    }
  }
  if (beam) beam->Fire();
  return result;
}
