// Scripted-run queries of the physics gun.
#include "core/script/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "sandbox/SpawnCatalogueSetup.h"
#include "sandbox/physgun/ObjectMover.h"

void RegisterSandboxScriptCommands() {
  // The name of the object the player's physics gun holds, or "none".
  ScriptRunner::RegisterQuery("physgun.holding", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    eng::Scene* scene = eng::SceneManager::ActiveScene();
    if (!scene) return std::string("none");
    for (ObjectMover* m : scene->FindObjectsOfType<ObjectMover>())
      if (DragRigidbody* held = m->currentDragRb.Get(); held && m->isMovingObject) return held->gameObject()->Name();
    return std::string("none");
  });
}
