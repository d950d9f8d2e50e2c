#include "sandbox/spawn/SpawnStep.h"

#include "characters/BattleManager.h"
#include "characters/ShooterCharacter.h"
#include "core/game/GameManager.h"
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

eng::GameObject* PlaceSpawnTemplate(eng::Scene& scene, const eng::Template& tmpl, const eng::Vec3& point) {
  eng::GameObject* go = scene.Instantiate(tmpl, point, eng::Quat(1, 0, 0, 0));
  if (!go) return nullptr;
  // Characters placed outside a battle stay still until the battle starts and initialises them.
  if (ShooterCharacter* c = go->GetComponent<ShooterCharacter>()) {
    if (GameManager::IsState(GameState::Gameplay)) c->InitCharacter();
    if (BattleManager* battle = BattleManager::Ins()) battle->AddCharacter(c);
  }
  if (ISpawnable* s = go->GetComponent<ISpawnable>())
    if (LevelManager* levels = LevelManager::Ins()) levels->AddSpawnedObject(s);
  eng::Log::Debug("sandbox", "spawned " + go->Name());
  return go;
}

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
    if (eng::GameObject* go = PlaceSpawnTemplate(*scene, *request.spawnItemTemplate, hit.point)) {
      result.outcome = SpawnOutcome::Placed;
      result.placed = go;
    }
  }
  if (beam) beam->Fire();
  return result;
}
