/*
 * Resolves one shot of the spawn gun from aim to placement. The outcome starts as NoHit and is
 * refined as the checks go on, so each early return already carries the right result. Creating the
 * object is left to the current level's loader.
 */
#include "sandbox/spawn/SpawnStep.h"

#include "core/level/LevelManager.h"
#include "core/types/IBattle.h"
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
  // A negative layer index never counts as ground, whatever the ray hit.
  bool onGround = hit.gameObject && ground >= 0 && hit.gameObject->Layer() == ground;
  // A missing template outranks a bad spot: a shot at a wall with nothing chosen reports
  // NoTemplate, not NotGround.
  if (!request.spawnItemTemplate) result.outcome = SpawnOutcome::NoTemplate;
  if (request.spawnItemTemplate && onGround) {
    LevelManager* levels = LevelManager::Ins();
    LevelLoader* loader = levels ? levels->Loader() : nullptr;
    eng::GameObject* go = loader ? loader->PlaceObject(*request.spawnItemTemplate, hit.point) : nullptr;
    if (go) {
      result.outcome = SpawnOutcome::Placed;
      result.placed = go;
      eng::Log::Debug("sandbox", "spawned " + go->Name());
    }
  }
  if (beam) beam->Fire();
  return result;
}
