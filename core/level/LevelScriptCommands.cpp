/*
 * Registers text queries that read level state without changing it. The map and registry queries
 * look the loader up at each call, because a kept pointer would not survive a scene change.
 */
#include "core/level/LevelSetup.h"
// Scripted-run queries of the level: the current map, the registry's size and the saved presets.
#include "core/level/LevelLoader.h"
#include "core/level/preset/PresetStore.h"
#include "core/script/ScriptRunner.h"
#include "engine/core/SceneManager.h"

namespace {
LevelLoader* Loader() {
  eng::Scene* s = eng::SceneManager::ActiveScene();
  return s ? s->FindObjectOfType<LevelLoader>() : nullptr;
}
}  // namespace

void RegisterLevelScriptCommands() {
  ScriptRunner::RegisterQuery("map", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    LevelLoader* l = Loader();
    if (!l) return std::nullopt;
    return eng::EnumName(l->CurrentLevelType());
  });
  ScriptRunner::RegisterQuery("registry", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    // Without a loader the answer is "0", whereas the map query gives no value.
    LevelLoader* l = Loader();
    return std::to_string(l ? l->SpawnedObjects().size() : 0);
  });
  ScriptRunner::RegisterQuery("presets", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    std::string out;
    // Two presets A and B give "A,B"; none gives an empty string.
    for (const std::string& name : PresetStore::Names()) out += (out.empty() ? "" : ",") + name;
    return out;
  });
}
